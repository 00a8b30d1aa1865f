#pragma once
/// The shop section of the main menu: four groups of offers along one horizontal scroll (coin
/// packs, gem packs, ammo packs and resources, the two summon tickets) under a bar of four tabs.
/// The tab of the group in the middle of the view is lit as the player scrolls, and tapping a tab
/// scrolls to its group; the top bar's counters and other screens ask for a group through the
/// section switch (ShopFocusOn). The offers come from the shop handler and are drawn again when
/// the store reports that it is ready, so store prices replace their loading marks.
///
/// Pieces, each set up by the one above it:
///   ShopWindow        the section: the groups, the tabs and the scroll;
///   ShopScrollView    the scroll and the anchors of the groups in it;
///   ShopButtonGroup   one group: its title and its row of product buttons (slots);
///   ShopButton        one offer: amount, picture, background by currency, price;
///   ShopButtonBackground  one background variant of a product button, for one currency;
///   ShopPriceGroup    a price: the store's text (or its loading mark), or an in-game cost;
///   ShopMenuButton    one tab, drawn chosen or not.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "runtime/MessageBroker.h"
#include "runtime/Subscription.h"
#include "services/store/StoreCommerce.h"
#include "ui/framework/atlas/SpriteAtlasRegistry.h"
#include "ui/framework/widgets/CustomButton.h"
#include "ui/handlers/SectionHandler.h"
#include "ui/handlers/ShopHandler.h"
#include "values/Commerce.h"
#include "values/Currency.h"

namespace Game::Services::Audio {
class AudioHandler;
}

namespace Game::UI::Windows::Shop {

using ShopGroupItem = Services::Messages::ShopGroupItem;

/// The atlas of the product pictures: "<currency word>_<offer's Target>", e.g. "gem_2".
inline constexpr std::string_view ShopCurrencyAtlas = "shop_currency";
[[nodiscard]] Atlas::AssetReferenceAddress ProductIconAddress(Currency::CurrencyType type,
                                                              std::int32_t target);

class ShopPriceGroup final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "ShopPriceGroup"; }
    void Construct(Atlas::SpriteAtlasRegistry& atlases) { _atlases = &atlases; }

    /// A store offer (no in-game currency) shows its price text, or its loading mark while the
    /// store has not answered; any other shows its in-game cost with the currency's icon.
    void SetVisuals(const Handlers::PriceViewData& priceData);

    Engine::Ref<Engine::Label> Price;
    Engine::Ref<Engine::SceneObject> PriceLoading;
    Engine::Ref<Engine::Label> CurrencyCost;
    Engine::Ref<Engine::Image> CurrencyIcon;
    Engine::Ref<Engine::SceneObject> PricePanel;
    Engine::Ref<Engine::SceneObject> CurrencyPanel;

    static void Register(Engine::ComponentRegistry& registry);

private:
    Atlas::SpriteAtlasRegistry* _atlases = nullptr;
};

class ShopButtonBackground final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "ShopButtonBackground"; }
    /// The currency whose offers this background belongs to.
    Currency::CurrencyType Type = Currency::CurrencyType::None;
    static void Register(Engine::ComponentRegistry& registry);
};

class ShopButton final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "ShopButton"; }
    void Construct(Atlas::SpriteAtlasRegistry& atlases) { _atlases = &atlases; }

    /// Called with the offer shown when the button is tapped.
    std::function<void(const Commerce::CommerceTarget&)> TargetAction;

    /// Amount ("Loading" for 0), picture, background and price of the offer; the button's gate
    /// name becomes "shop_<group>_<Target>" (e.g. "shop_gems_2").
    void SetVisuals(const Handlers::ShopButtonData& shopData);
    void OnClick();
    [[nodiscard]] const Commerce::CommerceTarget& Target() const noexcept { return _target; }

    std::vector<Engine::Ref<ShopButtonBackground>> Backgrounds;
    Engine::Ref<CustomButton> Button;
    Engine::Ref<Engine::Label> Amount;
    Engine::Ref<Engine::Label> Title;
    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<ShopPriceGroup> PriceGroup;

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;

private:
    Atlas::SpriteAtlasRegistry* _atlases = nullptr;
    Commerce::CommerceTarget _target;
};

class ShopButtonGroup final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "ShopButtonGroup"; }
    void Construct(Handlers::ShopHandler& shopHandler, Services::Audio::AudioHandler& audioHandler) {
        _shopHandler = &shopHandler;
        _audioHandler = &audioHandler;
    }

    /// The title, and slot i shows offer i; slots beyond the offers are hidden.
    void SetVisuals(const std::vector<Handlers::ShopButtonData>& shopData, std::string_view title);
    /// A tap on an offer: "Click", then the purchase, not awaited.
    void OnItemPurchase(const Commerce::CommerceTarget& target);

    std::vector<Engine::Ref<ShopButton>> ShopButtons;
    Engine::Ref<Engine::Label> Title;

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;

private:
    void FitToShownSlots();

    Handlers::ShopHandler* _shopHandler = nullptr;
    Services::Audio::AudioHandler* _audioHandler = nullptr;
};

class ShopMenuButton final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "ShopMenuButton"; }

    void SetVisuals(std::string_view title, bool selected);
    [[nodiscard]] bool IsSelected() const;

    Engine::Ref<Engine::Label> TitleSelected;
    Engine::Ref<Engine::Label> TitleUnselected;
    Engine::Ref<Engine::SceneObject> SelectedObject;
    Engine::Ref<Engine::SceneObject> UnselectedObject;
    Engine::Ref<CustomButton> Button;

    static void Register(Engine::ComponentRegistry& registry);
};

class ShopScrollView final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "ShopScrollView"; }

    /// Stops the scroll and puts the group's anchor in the middle of the view (as far as the
    /// content allows).
    void Focus(ShopGroupItem group);
    /// The content's horizontal position that centres the group's anchor, within the content's
    /// travel; 0 for None and for a group whose anchor is hidden.
    [[nodiscard]] float GetPosition(ShopGroupItem group) const;
    /// The content's horizontal position: 0 at the start, negative further on.
    [[nodiscard]] float ContentPosition() const;

    Engine::Ref<Engine::ScrollView> Scroll;
    Engine::Ref<Engine::RectTransform> Content;
    Engine::Ref<Engine::RectTransform> RectTransform;
    Engine::Ref<Engine::RectTransform> Coins;
    Engine::Ref<Engine::RectTransform> Energy;
    Engine::Ref<Engine::RectTransform> Summons;
    Engine::Ref<Engine::RectTransform> Gems;

    static void Register(Engine::ComponentRegistry& registry);
};

class ShopWindow final : public Engine::Component {
public:
    using ShopFocusOn = Handlers::SectionHandler::ShopFocusOn;

    static constexpr std::string_view CoinTitle = "Coin Packs";
    static constexpr std::string_view GemTitle = "Gem Packs";
    static constexpr std::string_view AmmoTitle = "Ammo Packs";
    static constexpr std::string_view ResourcesTitle = "Resources";

    [[nodiscard]] std::string_view TypeName() const override { return "ShopWindow"; }
    void Construct(Handlers::ShopHandler& shopHandler,
                   Runtime::ISubscriber<InAppsInitializedSignal>& inAppsInitialized,
                   Runtime::ISubscriber<ShopFocusOn>& shopFocus) {
        _shopHandler = &shopHandler;
        _inAppsInitialized = &inAppsInitialized;
        _shopFocus = &shopFocus;
    }

    /// Fills the four groups from the catalogue; a group without offers is hidden, its tab kept.
    void SetPurchaseVisuals();
    void OnShopFocus(const ShopFocusOn& focus);
    void OnShopMenuClicked(ShopGroupItem group);
    /// Lights the tab of the group: coins for None, gems, ammo for Energy, resources for Summons
    /// (Coins lights none).
    void SetShopMenuButtons(ShopGroupItem group);
    /// Lights the tab of the group the scroll has reached.
    void OnScrollValueChanged(float position);
    [[nodiscard]] ShopGroupItem SelectedGroup() const noexcept { return _selectedGroup; }

    Engine::Ref<ShopScrollView> ShopScroll;
    Engine::Ref<ShopButtonGroup> CoinGroup;
    Engine::Ref<ShopButtonGroup> GemGroup;
    Engine::Ref<ShopButtonGroup> AmmoGroup;
    Engine::Ref<ShopButtonGroup> ResourcesGroup;
    Engine::Ref<ShopMenuButton> CoinMenuButtons;
    Engine::Ref<ShopMenuButton> GemMenuButtons;
    Engine::Ref<ShopMenuButton> AmmoMenuButtons;
    Engine::Ref<ShopMenuButton> ResourcesMenuButtons;

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void FillGroup(Engine::Ref<ShopButtonGroup> group, std::initializer_list<Commerce::ProductType> types,
                   std::string_view title);

    Handlers::ShopHandler* _shopHandler = nullptr;
    Runtime::ISubscriber<InAppsInitializedSignal>* _inAppsInitialized = nullptr;
    Runtime::ISubscriber<ShopFocusOn>* _shopFocus = nullptr;
    Runtime::Subscription _inAppsSubscription;
    Runtime::Subscription _focusSubscription;
    std::vector<Handlers::ShopButtonData> _buffer;
    ShopGroupItem _selectedGroup = ShopGroupItem::None;
    float _lastPosition = 0;
};

} // namespace Game::UI::Windows::Shop
