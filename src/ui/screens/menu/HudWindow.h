#pragma once
/// The top bar of the main menu: the player's portrait and name, the coins, cups and gems, and
/// the menu button. The numbers are the count-up service's shown values, re-rendered on each
/// change; tapping coins or gems opens the shop at their packs, tapping the cups opens the base
/// section's achievement road. The menu button hides while the shop is shown.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/ReactiveValue.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "playerdata/PlayerDataStore.h"
#include "runtime/FrameLoop.h"
#include "runtime/MessageBroker.h"
#include "runtime/Task.h"
#include "services/messages/MenuMessages.h"
#include "ui/framework/widgets/CustomButton.h"
#include "values/Currency.h"

namespace Game::UI::Windows {

class CurrencyTweens;

class HudWindow final : public Engine::Component {
public:
    /// How long the gained amount stays beside the coins, in milliseconds of scaled time.
    static constexpr std::int64_t CoinChangeMilliseconds = 2000;

    [[nodiscard]] std::string_view TypeName() const override { return "HudWindow"; }
    void Construct(CurrencyTweens& currencyTweens,
                   Runtime::IAsyncPublisher<Services::Messages::ToggleSection>& sectionPublisher,
                   Services::PlayerData::PlayerDataStore& playerData, Runtime::FrameLoop& loop);
    HudWindow();
    ~HudWindow() override;
    HudWindow(const HudWindow&) = delete;
    HudWindow& operator=(const HudWindow&) = delete;

    /// The menu button is shown in every section but the shop.
    void OnSectionToggled(Services::Messages::SectionType sectionType);
    /// Shows "+amount" (or the negative amount as it is) beside the coins for two seconds.
    Runtime::Task<> CoinChangeAnimation(int amount);
    /// Shows or hides the whole top bar.
    void SetActive(bool active);
    /// The player's name beside the portrait.
    void SetAvatarData(std::string_view name);

    /// The button that opens the settings; what it opens is wired by the settings screen.
    [[nodiscard]] Engine::Ref<CustomButton> MenuButton() const noexcept { return _menuButton; }
    /// Where a reward of `type` flies to: the coins, cups or gems icon; null for the others.
    [[nodiscard]] Engine::Ref<Engine::RectTransform> CurrencyIcon(Currency::CurrencyType type) const;

    /// The scene fields: labels `coins`, `cups`, `gems`, `coinChangedAmount`, `playerName`;
    /// buttons `coinsButton`, `cupsButton`, `gemsButton`, `menuButton`; icons `coinsIcon`,
    /// `cupsIcon`, `gemsIcon`.
    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;

private:
    class Counter;
    void Publish(Services::Messages::ToggleSection toggle);

    Engine::Ref<Engine::Label> _coins;
    Engine::Ref<Engine::Label> _cups;
    Engine::Ref<Engine::Label> _gems;
    Engine::Ref<CustomButton> _coinsButton;
    Engine::Ref<CustomButton> _gemsButton;
    Engine::Ref<CustomButton> _cupsButton;
    Engine::Ref<Engine::Label> _coinChangedAmount;
    Engine::Ref<CustomButton> _menuButton;
    Engine::Ref<Engine::Label> _playerName;
    Engine::Ref<Engine::RectTransform> _coinsIcon;
    Engine::Ref<Engine::RectTransform> _cupsIcon;
    Engine::Ref<Engine::RectTransform> _gemsIcon;

    CurrencyTweens* _currencyTweens = nullptr;
    Runtime::IAsyncPublisher<Services::Messages::ToggleSection>* _sectionPublisher = nullptr;
    Services::PlayerData::PlayerDataStore* _playerData = nullptr;
    Runtime::FrameLoop* _loop = nullptr;
    std::vector<ReactiveValue<std::int64_t>::Unsubscriber> _counters;
    /// Counts the coin-change labels in flight, so that only the last one hides the label.
    int _coinChangeShown = 0;
};

} // namespace Game::UI::Windows
