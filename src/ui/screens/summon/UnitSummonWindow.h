#pragma once
/// The summon portal's popup: a random troop for regular tickets (or gems) or for a special ticket
/// (or gems). The base screen opens it and calls SetState. A summon that is paid plays its reveal
/// on the animation queue with the screen blocked: the troop drops onto the summoning stage, whose
/// picture fills the popup's stage frame, and a new troop's unit card then opens (a duplicate
/// only shows its troop). A summon that cannot be paid, or finds no configuration, changes
/// nothing. The rules of a summon (costs, the sequence, the grant) are the summon service's.
///
/// Made once on first use and reused; its subscription to currency changes lasts as long as it.
#include <cstdint>
#include <string_view>

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "runtime/MessageBroker.h"
#include "runtime/Subscription.h"
#include "runtime/Task.h"
#include "services/summon/SummonService.h"
#include "services/wallet/PlayerCurrencyService.h"
#include "ui/framework/widgets/CommonWidgets.h"
#include "ui/framework/widgets/CustomButton.h"
#include "ui/framework/widgets/IUiSounds.h"

namespace Game::Services {
class TutorialService;
class NotificationBubbleService;
class DeckService;
class IPopupCommandListener;
} // namespace Game::Services

namespace Game::UI::Queue {
class AnimationQueueService;
}

namespace Game::UI::Handlers {
class TroopsHandler;
}

namespace Game::UI::Windows {
class UiRoot;
}

namespace Game::UI::Windows::Summon {

class UnitSummonWindow final : public Engine::Component {
public:
    using SummonResult = Services::SummonResult;
    using UnitData = Shared::Entities::PlayerData::UnitData;

    /// The sounds of a troop landing on the stage: a fanfare for a new one, bells for a duplicate.
    static constexpr std::string_view NewTroopSound = "BattleWon";
    static constexpr std::string_view DuplicateSound = "Purchase";
    /// Seconds the summoned troop is shown on the stage before its card opens.
    static constexpr float RevealSeconds = 1;
    /// Balances from this amount up are grouped with ",".
    static constexpr std::int64_t GroupingThreshold = 1000;

    [[nodiscard]] std::string_view TypeName() const override { return "UnitSummonWindow"; }

    void Construct(Services::PlayerCurrencyService& playerCurrencyService,
                   Runtime::ISubscriber<Services::CurrencyChanged>& currencyChangedSubscriber,
                   Services::SummonService& summonService, UiRoot& uiRoot,
                   Queue::AnimationQueueService& animationQueueService,
                   Services::TutorialService& tutorialService, Handlers::TroopsHandler& troopsHandler,
                   Services::NotificationBubbleService& notificationBubbleService,
                   Services::IPopupCommandListener& popupCommandListener, Services::DeckService& deckService,
                   Runtime::FrameLoop& loop, IUiSounds& sounds);

    /// Every balance and both prices with their active or grey looks.
    void SetState();
    void SetGemText();
    void SetRegularSummonText();
    void SetSpecialSummonText();
    void HandleCurrencyChange(const Services::CurrencyChanged& change);

    void SummonRegular();
    void SummonSpecial();
    /// Queues the reveal of `summonedUnit` (and, for a new troop, its card) on the animation queue.
    void ShowSummonClaim(bool special, SummonResult result, UnitData summonedUnit);
    /// The troop arriving on the stage, shown in the stage frame.
    Runtime::Task<> ShowSummonAnimation(bool special, SummonResult result, UnitData unitData);
    /// Hides the popup, clears the stage and gives the base screen its general back.
    void Close();

    /// Tutorial targets: the regular summon button and the close button.
    Engine::Ref<Engine::RectTransform> TutorialSummonRegular;
    Engine::Ref<Engine::RectTransform> TutorialCloseSummon;

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;

private:
    /// One kind's ticket balance, and its price with the active look when the price can be paid.
    void SetSummonText(const Currency::PlayerCurrency& cost, Currency::CurrencyType tickets,
                       Engine::Ref<Engine::Label> balance, Engine::Ref<Engine::SceneObject> active,
                       Engine::Ref<Engine::SceneObject> gray, Engine::Ref<Common::SimpleCurrencyItem> price);
    Runtime::Task<> CloseAsync();
    Runtime::Task<> ClaimFlow(bool special, SummonResult result, UnitData unit);
    void ShowVerdict(SummonResult result);

    Engine::Ref<Engine::Label> _gems;
    Engine::Ref<Engine::Label> _regularSummonCurrency;
    Engine::Ref<Engine::Label> _specialSummonCurrency;
    Engine::Ref<Common::SimpleCurrencyItem> _regularSummonPrice;
    Engine::Ref<Common::SimpleCurrencyItem> _specialSummonPrice;
    Engine::Ref<CustomButton> _closeButton;
    Engine::Ref<CustomButton> _regularSummonButton;
    Engine::Ref<CustomButton> _specialSummonButton;
    Engine::Ref<Engine::SceneObject> _activeRegularSummon;
    Engine::Ref<Engine::SceneObject> _grayRegularSummon;
    Engine::Ref<Engine::SceneObject> _activeSpecialSummon;
    Engine::Ref<Engine::SceneObject> _graySpecialSummon;
    /// The image that shows the summoning stage; hidden until the first summon.
    Engine::Ref<Engine::Image> _renderTexture;
    /// What the stage frame shows before the first summon (optional).
    Engine::Ref<Engine::SceneObject> _stageIdle;
    /// "New troop!" or "Duplicate" over the stage during a reveal (optional).
    Engine::Ref<Engine::SceneObject> _newBanner;
    Engine::Ref<Engine::SceneObject> _duplicateBanner;

    Services::PlayerCurrencyService* _playerCurrencyService = nullptr;
    Runtime::ISubscriber<Services::CurrencyChanged>* _currencyChangedSubscriber = nullptr;
    Services::SummonService* _summonService = nullptr;
    Services::TutorialService* _tutorialService = nullptr;
    UiRoot* _uiRoot = nullptr;
    Queue::AnimationQueueService* _animationQueueService = nullptr;
    Handlers::TroopsHandler* _troopsHandler = nullptr;
    Services::NotificationBubbleService* _notificationBubbleService = nullptr;
    Services::IPopupCommandListener* _popupCommandListener = nullptr;
    Services::DeckService* _deckService = nullptr;
    Runtime::FrameLoop* _loop = nullptr;
    IUiSounds* _sounds = nullptr;
    Runtime::Subscription _currencySubscription;
};

} // namespace Game::UI::Windows::Summon
