#pragma once
/// The popup that shows what an achievement tier paid. Its claim button closes it and flies the
/// reward into the top bar, whose number for that currency is released a second later. It is
/// made once and filled again for every claim.
#include <string_view>

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "runtime/FrameLoop.h"
#include "runtime/Task.h"
#include "ui/framework/atlas/SpriteAtlasRegistry.h"
#include "ui/framework/widgets/CustomButton.h"
#include "values/Currency.h"

namespace Game::Services {
class IPopupCommandListener;
}

namespace Game::UI::Windows {

class UiRoot;
class CurrencyTweens;

class RewardWindow final : public Engine::Component {
public:
    static constexpr double FlyInMilliseconds = 1000;

    [[nodiscard]] std::string_view TypeName() const override { return "RewardWindow"; }
    void Construct(UiRoot& uiRoot, CurrencyTweens& currencyTweens,
                   Services::IPopupCommandListener& popupCommandListener, Atlas::SpriteAtlasRegistry& atlases,
                   Runtime::FrameLoop& loop);

    /// Shows the reward: its picture (when it comes) and its count in plain digits.
    void SetUp(Currency::PlayerCurrency reward);
    /// Sends the reward into the top bar and closes the popup.
    void Close();

    [[nodiscard]] const Currency::PlayerCurrency& Reward() const noexcept { return _reward; }

    /// Scene fields.
    Engine::Ref<CustomButton> ClaimButton;
    Engine::Ref<Engine::Image> RewardImage;
    Engine::Ref<Engine::Label> RewardAmount;

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;

private:
    Runtime::Task<> SetSprite(Currency::CurrencyType type);
    Runtime::Task<> TryAnimateReward(Currency::CurrencyType type);

    Currency::PlayerCurrency _reward;
    UiRoot* _uiRoot = nullptr;
    CurrencyTweens* _currencyTweens = nullptr;
    Services::IPopupCommandListener* _popupCommandListener = nullptr;
    Atlas::SpriteAtlasRegistry* _atlases = nullptr;
    Runtime::FrameLoop* _loop = nullptr;
};

} // namespace Game::UI::Windows
