#pragma once
/// The shop's popups, each made on first use and then reused:
///   PurchaseSuccess      what a purchase gave, one currency widget per product;
///   OutOfBulletsWindow   the out-of-energy offer: 50 energy for 50 gems, or an ad (which only
///                        closes it, there being no rewarded ads);
///   OutOfCoinsWindow     short of coins: a way to the shop's coin packs.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"
#include "runtime/MessageBroker.h"
#include "runtime/Task.h"
#include "services/messages/MenuMessages.h"
#include "ui/flows/IPopupCommandListener.h"
#include "ui/framework/widgets/CommonWidgets.h"
#include "ui/framework/widgets/CustomButton.h"
#include "values/Currency.h"

namespace Game::UI::Handlers {
class OutOfOffersHandler;
}

namespace Game::UI::Windows {

class UiRoot;

class PurchaseSuccess final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "PurchaseSuccess"; }
    void Construct(Services::IPopupCommandListener& popupCommandListener) {
        _popupCommandListener = &popupCommandListener;
    }

    /// Widget i shows reward i (rewards beyond the widgets are not shown, widgets beyond the
    /// rewards are hidden); then the popup opens.
    void ShowPurchases(const std::vector<Currency::PlayerCurrency>& rewards);

    Engine::Ref<CustomButton> CloseButton;
    std::vector<Engine::Ref<Common::SimpleCurrencyItem>> Rewards;

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;

private:
    Services::IPopupCommandListener* _popupCommandListener = nullptr;
};

} // namespace Game::UI::Windows

namespace Game::UI::Windows::Offers {

class OutOfBulletsWindow final : public Engine::Component {
public:
    /// The offer the popup shows.
    struct Data {
        Currency::PlayerCurrency Cost;
        Currency::PlayerCurrency PurchaseReward;
        Currency::PlayerCurrency AdReward;
    };

    [[nodiscard]] std::string_view TypeName() const override { return "OutOfBulletsWindow"; }
    void Construct(Handlers::OutOfOffersHandler& outOfOffersHandler) {
        _outOfOffersHandler = &outOfOffersHandler;
    }

    void SetUp(const Data& data);
    /// Buys the offer and closes on success; a refused purchase (the handler has said why)
    /// leaves the popup open.
    void OnPurchase();
    void OnWatchAd();
    /// Hides the popup directly: no sound, no close event.
    void ClosePopup();

    Engine::Ref<Engine::Label> PurchaseRewardAmount;
    Engine::Ref<Engine::Label> PurchaseCost;
    Engine::Ref<Engine::Label> AdRewardAmount;
    Engine::Ref<CustomButton> CloseBtn;
    Engine::Ref<CustomButton> PurchaseBtn;
    Engine::Ref<CustomButton> WatchAdBtn;

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;

private:
    Handlers::OutOfOffersHandler* _outOfOffersHandler = nullptr;
};

class OutOfCoinsWindow final : public Engine::Component {
public:
    using ToggleSection = Services::Messages::ToggleSection;

    [[nodiscard]] std::string_view TypeName() const override { return "OutOfCoinsWindow"; }
    void Construct(Runtime::IAsyncPublisher<ToggleSection>& togglePublisher, UiRoot& uiRoot,
                   Services::IPopupCommandListener& popupCommandListener) {
        _togglePublisher = &togglePublisher;
        _uiRoot = &uiRoot;
        _popupCommandListener = &popupCommandListener;
    }

    void ClosePopup();
    /// Closes the troop card under it (when open) and this popup, then switches the menu to the
    /// shop at its start, where the coin packs are.
    Runtime::Task<> CloseAll();

    Engine::Ref<CustomButton> CloseBtn;
    Engine::Ref<CustomButton> ToShopButton;

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;

private:
    Runtime::IAsyncPublisher<ToggleSection>* _togglePublisher = nullptr;
    UiRoot* _uiRoot = nullptr;
    Services::IPopupCommandListener* _popupCommandListener = nullptr;
};

} // namespace Game::UI::Windows::Offers
