/*
 * Fills the shop's groups with offers, turns clicks into purchases and keeps the tabs in step with
 * a horizontal scroll. Data flows down: ShopWindow collects the offers for a group,
 * ShopButtonGroup spreads them over its slots, and each ShopButton draws one and remembers its
 * product id. A click flows back up through TargetAction, which the group sets in Awake, to the
 * shop handler. Tabs and scroll work both ways: a tab click or focus message moves ShopScrollView,
 * and LateUpdate turns the player's scrolling into a lit tab, with _lastPosition telling the two
 * apart.
 */
#include "ui/screens/shop/ShopWindow.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "core/Fields.h"
#include "engine/ui/Layout.h"
#include "services/audio/AudioHandler.h"
#include "ui/framework/atlas/CurrencyIcons.h"
#include "ui/framework/widgets/CommonWidgets.h"
#include "ui/framework/widgets/UiExtensions.h"

namespace Game::UI::Windows::Shop {

using Commerce::ProductType;
using Currency::CurrencyType;

namespace {

/// "shop_gems_2": the group's name with a small first letter and the offer's number.
std::string OfferButtonName(const Commerce::CommerceTarget& target) {
    // A type without a name gives "none", as in "shop_none_2". Only the first letter is lowered;
    // capitals further in stay.
    std::string group(mox::core::EnumName(target.Type).value_or("none"));
    if (!group.empty()) group[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(group[0])));
    return "shop_" + group + "_" + std::to_string(target.Target);
}

} // namespace

// The offer's number is part of the address, so offers in one currency can each have their own
// picture: number 2 adds "_2" to the currency's address.
Atlas::AssetReferenceAddress ProductIconAddress(CurrencyType type, std::int32_t target) {
    return {std::string(ShopCurrencyAtlas),
            std::string(Currency::CurrencyAddress(type)) + "_" + std::to_string(target)};
}

// ---- A price

void ShopPriceGroup::SetVisuals(const Handlers::PriceViewData& priceData) {
    // An empty currency marks a price paid through the store, which comes as ready text; anything
    // else is a price in game currency, shown as a count and an icon. Exactly one of the two
    // panels is switched on.
    const bool store = priceData.Currency.IsEmpty();
    TrySetActive(PricePanel, store);
    TrySetActive(CurrencyPanel, !store);
    if (store) {
        TrySetText(Price, priceData.Price);
        // While the price loads, the label gives way to the loading object; its text is set all
        // the same.
        if (Price) TrySetActive(&Price->Owner(), !priceData.IsLoading);
        TrySetActive(PriceLoading, priceData.IsLoading);
        // The currency label and icon keep their old contents, which is harmless to the display
        // because their panel is off.
        return;
    }
    TrySetText(CurrencyCost, std::to_string(priceData.Currency.Count));
    Common::ShowSpriteWhenLoaded(_atlases, CurrencyIcon,
                                 Atlas::CurrencyIconAddress(priceData.Currency.Type, 1));
}

void ShopPriceGroup::Register(Engine::ComponentRegistry& registry) {
    registry.Register<ShopPriceGroup>("ShopPriceGroup", [](Engine::FieldList<ShopPriceGroup>& f) {
        f.Add("price", &ShopPriceGroup::Price);
        f.Add("priceLoading", &ShopPriceGroup::PriceLoading);
        f.Add("currencyCost", &ShopPriceGroup::CurrencyCost);
        f.Add("currencyIcon", &ShopPriceGroup::CurrencyIcon);
        f.Add("pricePanel", &ShopPriceGroup::PricePanel);
        f.Add("currencyPanel", &ShopPriceGroup::CurrencyPanel);
    });
}

void ShopButtonBackground::Register(Engine::ComponentRegistry& registry) {
    // The type set in the scene is what ShopButton::SetVisuals compares with the product's
    // currency to pick a background.
    registry.Register<ShopButtonBackground>(
        "ShopButtonBackground",
        [](Engine::FieldList<ShopButtonBackground>& f) { f.Add("type", &ShopButtonBackground::Type); });
}

// ---- One offer

void ShopButton::Awake() {
    if (Button) Button->OnClick().AddPermanent([this] { OnClick(); });
}

void ShopButton::OnClick() {
    // Sends the id stored by the latest SetVisuals, so a slot that is refilled buys what it now
    // shows. Without an action, as for a button outside a group, the click does nothing.
    if (TargetAction) TargetAction(_target);
}

void ShopButton::SetVisuals(const Handlers::ShopButtonData& shopData) {
    const Currency::PlayerCurrency& product = shopData.Currency;
    // A count of zero stands for an amount that is not known yet, so "0" is not displayed.
    TrySetText(Amount, product.Count == 0 ? std::string("Loading") : std::to_string(product.Count));
    TrySetText(Title, shopData.Title);
    if (PriceGroup) PriceGroup->SetVisuals(shopData.PriceData);
    // Stored before the button name and the icon address, which are both built from it.
    _target = shopData.ProductId;
    if (Button) Button->SetButtonName(OfferButtonName(_target));
    Common::ShowSpriteWhenLoaded(_atlases, Icon, ProductIconAddress(product.Type, _target.Target));
    // Shows the backgrounds whose type matches the product's currency and hides the others; with
    // no match the offer has none.
    for (const Engine::Ref<ShopButtonBackground>& background : Backgrounds)
        if (background) TrySetActive(&background->Owner(), background->Type == product.Type);
}

void ShopButton::Register(Engine::ComponentRegistry& registry) {
    registry.Register<ShopButton>("ShopButton", [](Engine::FieldList<ShopButton>& f) {
        f.Add("backgrounds", &ShopButton::Backgrounds);
        f.Add("button", &ShopButton::Button);
        f.Add("amount", &ShopButton::Amount);
        f.Add("title", &ShopButton::Title);
        f.Add("icon", &ShopButton::Icon);
        f.Add("priceGroup", &ShopButton::PriceGroup);
    });
}

// ---- One group

void ShopButtonGroup::Awake() {
    // Slots know nothing of the shop handler; they call back with their product id. The lambda
    // holds a plain pointer to this group, so the group must outlive its slots' clicks.
    for (const Engine::Ref<ShopButton>& slot : ShopButtons)
        if (slot)
            slot->TargetAction = [this](const Commerce::CommerceTarget& target) { OnItemPurchase(target); };
}

void ShopButtonGroup::OnItemPurchase(const Commerce::CommerceTarget& target) {
    if (!_shopHandler) throw std::logic_error("ShopButtonGroup was used before it was injected");
    // Sound is optional, the shop handler is not: without it the click throws before anything is
    // played.
    if (_audioHandler) _audioHandler->PlaySound("Click");
    Runtime::Forget(_shopHandler->PurchaseItem(target));
}

void ShopButtonGroup::SetVisuals(const std::vector<Handlers::ShopButtonData>& shopData,
                                 std::string_view title) {
    TrySetText(Title, title);
    // The slots set the limit: with six slots, four offers hide the last two, and a seventh offer
    // would not be shown. An unset slot still uses up its offer's index.
    for (std::size_t i = 0; i < ShopButtons.size(); ++i) {
        ShopButton* slot = ShopButtons[i].Get();
        if (!slot) continue;
        const bool shown = i < shopData.size();
        TrySetActive(&slot->Owner(), shown);
        if (shown) slot->SetVisuals(shopData[i]);
    }
    // Has to come after the loop, since the width is worked out from the slots that are switched
    // on.
    FitToShownSlots();
}

void ShopButtonGroup::FitToShownSlots() {
    // The scroll lays the groups out by their own widths, so a group is as wide as the slots it
    // shows (and at least as wide as its title): the next group follows right after it.
    float width = Title ? Engine::RectTransform::On(Title->Owner()).SizeDelta.x : 0;
    float slots = 0;
    int shown = 0;
    const Engine::LayoutGroup* row = nullptr;
    for (const Engine::Ref<ShopButton>& slot : ShopButtons) {
        // Asks for the slot's own flag, not that of its parents, so the width also comes out right
        // while the whole group is hidden.
        if (!slot || !slot->Owner().ActiveSelf()) continue;
        slots += Engine::RectTransform::On(slot->Owner()).SizeDelta.x;
        ++shown;
        // The spacing comes from the first layout group found on a shown slot's parent; the slots
        // are taken to share one row. With none found, no spacing is added.
        if (!row && slot->Owner().Parent()) row = slot->Owner().Parent()->GetComponent<Engine::LayoutGroup>();
    }
    // Gaps lie between slots, one fewer than the slots: three of 200 with a spacing of 20 make 600
    // + 40 = 640.
    if (row && shown > 1) slots += row->Spacing * static_cast<float>(shown - 1);
    // One slot of 200 under a title of 300 gives 300. With no slot shown the title's width
    // remains, or 0 without a title.
    width = std::max(width, slots);
    Engine::RectTransform& rect = Engine::RectTransform::On(Owner());
    rect.SetSizeDelta({width, rect.SizeDelta.y});
}

void ShopButtonGroup::Register(Engine::ComponentRegistry& registry) {
    registry.Register<ShopButtonGroup>("ShopButtonGroup", [](Engine::FieldList<ShopButtonGroup>& f) {
        f.Add("shopButtons", &ShopButtonGroup::ShopButtons);
        f.Add("title", &ShopButtonGroup::Title);
    });
}

// ---- One tab

void ShopMenuButton::SetVisuals(std::string_view title, bool selected) {
    // Both labels get the title, so changing the selection is just a matter of which object is on.
    TrySetText(TitleSelected, title);
    TrySetText(TitleUnselected, title);
    TrySetActive(SelectedObject, selected);
    TrySetActive(UnselectedObject, !selected);
}

// Read back from the scene object, so there is no separate flag to keep in step; a tab without
// that object counts as unselected.
bool ShopMenuButton::IsSelected() const { return SelectedObject && SelectedObject->ActiveSelf(); }

void ShopMenuButton::Register(Engine::ComponentRegistry& registry) {
    registry.Register<ShopMenuButton>("ShopMenuButton", [](Engine::FieldList<ShopMenuButton>& f) {
        f.Add("titleSelected", &ShopMenuButton::TitleSelected);
        f.Add("titleUnselected", &ShopMenuButton::TitleUnselected);
        f.Add("selectedObject", &ShopMenuButton::SelectedObject);
        f.Add("unselectedObject", &ShopMenuButton::UnselectedObject);
        f.Add("button", &ShopMenuButton::Button);
    });
}

// ---- The scroll

float ShopScrollView::ContentPosition() const {
    const Engine::RectTransform* content = Content.Get();
    return content ? content->AnchoredPosition.x : 0;
}

// Gives the x the content must have for the group's anchor to sit in the middle of the view. The
// result is 0 at the start and negative further along. None, a missing reference and a hidden
// group also give 0, which OnScrollValueChanged relies on to leave such groups out.
float ShopScrollView::GetPosition(ShopGroupItem group) const {
    Engine::Ref<Engine::RectTransform> anchor;
    switch (group) {
    case ShopGroupItem::Coins:
        anchor = Coins;
        break;
    case ShopGroupItem::Energy:
        anchor = Energy;
        break;
    case ShopGroupItem::Summons:
        anchor = Summons;
        break;
    case ShopGroupItem::Gems:
        anchor = Gems;
        break;
    case ShopGroupItem::None:
        return 0;
    }
    const Engine::RectTransform* content = Content.Get();
    const Engine::RectTransform* view = RectTransform.Get();
    if (!anchor || !content || !view || !anchor->Owner().ActiveInHierarchy()) return 0;
    // The anchor's centre, measured from the content's left edge.
    const Engine::Box box = anchor->LocalBox();
    // The centre starts in the anchor's parent space; adding each parent's position up to the
    // content brings it into the content's own space.
    float centre = anchor->Owner().LocalPosition().x + (box.Min.x + box.Max.x) / 2;
    for (const Engine::SceneObject* parent = anchor->Owner().Parent(); parent && parent != &content->Owner();
         parent = parent->Parent())
        centre += parent->LocalPosition().x;
    // From the content's origin to its left edge: a centre at 200 in a content that begins at
    // -1000 lies 1200 from the edge.
    centre -= content->LocalBox().Min.x;
    // Travel stops where the content's end meets the view's, as a drag would.
    const float travel = std::max(0.0f, content->Size().x - view->Size().x);
    // With a view of 800 and a content of 2000 the travel is 1200. A centre at 1200 gives 400 -
    // 1200 = -800; one at 300 gives 100 and is held at 0; one at 1900 gives -1500 and is held at
    // -1200. The maximum above keeps the travel from going negative, which would put the clamp's
    // bounds in the wrong order.
    return std::clamp(view->Size().x / 2 - centre, -travel, 0.0f);
}

void ShopScrollView::Focus(ShopGroupItem group) {
    Engine::RectTransform* content = Content.Get();
    if (!content) return;
    // A wheel step of nothing is how the scroll is told to stop coasting.
    if (Engine::ScrollView* scroll = Scroll.Get()) scroll->OnScroll(0);
    const float x = GetPosition(group);
    // Taken before the anchored position is overwritten, because the object's local position is
    // moved by the same amount below: going from -300 to -800 shifts both by -500.
    const float delta = x - content->AnchoredPosition.x;
    content->SetAnchoredPosition({x, content->AnchoredPosition.y});
    content->Owner().SetLocalPosition(content->Owner().LocalPosition() + glm::vec2(delta, 0));
}

void ShopScrollView::Register(Engine::ComponentRegistry& registry) {
    registry.Register<ShopScrollView>("ShopScrollView", [](Engine::FieldList<ShopScrollView>& f) {
        f.Add("scroll", &ShopScrollView::Scroll);
        f.Add("content", &ShopScrollView::Content);
        f.Add("rectTransform", &ShopScrollView::RectTransform);
        f.Add("coins", &ShopScrollView::Coins);
        f.Add("energy", &ShopScrollView::Energy);
        f.Add("summons", &ShopScrollView::Summons);
        f.Add("gems", &ShopScrollView::Gems);
    });
}

// ---- The section

void ShopWindow::Awake() {
    // Prices can arrive after the shop was first drawn, so the signal fills all groups again. Both
    // message sources are optional.
    if (_inAppsInitialized)
        _inAppsSubscription =
            _inAppsInitialized->Subscribe([this](const InAppsInitializedSignal&) { SetPurchaseVisuals(); });
    if (_shopFocus)
        _focusSubscription = _shopFocus->Subscribe([this](const ShopFocusOn& focus) { OnShopFocus(focus); });
    SetShopMenuButtons(ShopGroupItem::None);
    // The coin tab stands for None, not Coins: its jump goes to position 0, the start of the
    // strip. SetShopMenuButtons uses the same pairing, so the two must change together.
    const std::pair<Engine::Ref<ShopMenuButton>, ShopGroupItem> tabs[] = {
        {CoinMenuButtons, ShopGroupItem::None},
        {GemMenuButtons, ShopGroupItem::Gems},
        {AmmoMenuButtons, ShopGroupItem::Energy},
        {ResourcesMenuButtons, ShopGroupItem::Summons}};
    // The group is copied into the lambda, since the array it comes from is gone once Awake
    // returns.
    for (const auto& [tab, group] : tabs)
        if (tab && tab->Button)
            tab->Button->OnClick().AddPermanent([this, g = group] { OnShopMenuClicked(g); });
}

// Draws the shop without waiting for the in-app signal, which redraws it if it comes later.
void ShopWindow::Start() { SetPurchaseVisuals(); }

void ShopWindow::LateUpdate() {
    if (!ShopScroll) return;
    const float position = ShopScroll->ContentPosition();
    // Exact comparison is fine here, as the stored value is an unchanged copy of an earlier
    // reading. A jump stores its end position itself and so does not count as scrolling.
    if (position == _lastPosition) return;
    _lastPosition = position;
    OnScrollValueChanged(position);
}

void ShopWindow::FillGroup(Engine::Ref<ShopButtonGroup> group, std::initializer_list<ProductType> types,
                           std::string_view title) {
    // The buffer is shared by all groups and cleared before and after use, so no offers leak from
    // one group into the next while its memory is reused.
    _buffer.clear();
    if (_shopHandler)
        for (ProductType type : types)
            _shopHandler->FillShopData(_buffer, type);
    if (group) {
        // A group without offers is hidden, as is each group when there is no shop handler.
        // GetPosition then returns 0 for an anchor inside it, and scrolling passes its tab over.
        TrySetActive(&group->Owner(), !_buffer.empty());
        group->SetVisuals(_buffer, title);
    }
    _buffer.clear();
}

void ShopWindow::SetPurchaseVisuals() {
    FillGroup(CoinGroup, {ProductType::Coins}, CoinTitle);
    FillGroup(GemGroup, {ProductType::Gems}, GemTitle);
    FillGroup(AmmoGroup, {ProductType::Energy}, AmmoTitle);
    // Both summon types share one group, filled in the order given here.
    FillGroup(ResourcesGroup, {ProductType::SummonRegular, ProductType::SummonSpecial}, ResourcesTitle);
}

void ShopWindow::OnShopFocus(const ShopFocusOn& focus) {
    if (ShopScroll) ShopScroll->Focus(focus.ShopFocus);
    SetShopMenuButtons(focus.ShopFocus);
    // The jump is no scroll of the player's: the tabs stay as the focus drew them.
    _lastPosition = ShopScroll ? ShopScroll->ContentPosition() : 0;
}

void ShopWindow::OnShopMenuClicked(ShopGroupItem group) {
    _selectedGroup = group;
    if (ShopScroll) ShopScroll->Focus(group);
    SetShopMenuButtons(group);
    // Read after the jump, so LateUpdate does not take it for a scroll. If Energy and Summons both
    // end at -1200, a click on Energy would otherwise light Summons a moment later.
    _lastPosition = ShopScroll ? ShopScroll->ContentPosition() : 0;
}

// Only redraws the tabs; the scroll and the remembered selection are left to the callers.
void ShopWindow::SetShopMenuButtons(ShopGroupItem group) {
    if (CoinMenuButtons) CoinMenuButtons->SetVisuals(CoinTitle, group == ShopGroupItem::None);
    if (GemMenuButtons) GemMenuButtons->SetVisuals(GemTitle, group == ShopGroupItem::Gems);
    if (AmmoMenuButtons) AmmoMenuButtons->SetVisuals(AmmoTitle, group == ShopGroupItem::Energy);
    if (ResourcesMenuButtons)
        ResourcesMenuButtons->SetVisuals(ResourcesTitle, group == ShopGroupItem::Summons);
}

void ShopWindow::OnScrollValueChanged(float position) {
    if (!ShopScroll) return;
    // The tab of the group whose jump position is nearest: the group in the middle of the view.
    // Groups that share the end of the travel go to the last one, which only the end shows whole;
    // a group that a jump cannot move to (hidden, or at the very start) is never lit by scrolling.
    ShopGroupItem group = ShopGroupItem::None;
    // Starts as the distance to 0, the coin tab's place. With Gems at -600, Energy at -1000 and
    // Summons at -1200, position -250 stays with coins (250 against 350) and -700 goes to Gems
    // (100).
    float nearest = std::abs(position);
    // The order matters, as "<=" hands a tie to the later group: at -1100 Energy and Summons are
    // both 100 away and Summons wins.
    for (ShopGroupItem candidate : {ShopGroupItem::Gems, ShopGroupItem::Energy, ShopGroupItem::Summons}) {
        const float at = ShopScroll->GetPosition(candidate);
        // A group at 0 would tie with the coin tab and, through "<=", take its place.
        if (at == 0) continue;
        if (const float distance = std::abs(position - at); distance <= nearest) {
            nearest = distance;
            group = candidate;
        }
    }
    // Most scroll steps stay within one group, and those leave the tabs alone.
    if (group == _selectedGroup) return;
    _selectedGroup = group;
    SetShopMenuButtons(group);
}

void ShopWindow::Register(Engine::ComponentRegistry& registry) {
    registry.Register<ShopWindow>("ShopWindow", [](Engine::FieldList<ShopWindow>& f) {
        // Here the field name and the member differ: "shopScrollView" fills ShopScroll.
        f.Add("shopScrollView", &ShopWindow::ShopScroll);
        f.Add("coinGroup", &ShopWindow::CoinGroup);
        f.Add("gemGroup", &ShopWindow::GemGroup);
        f.Add("ammoGroup", &ShopWindow::AmmoGroup);
        f.Add("resourcesGroup", &ShopWindow::ResourcesGroup);
        f.Add("coinMenuButtons", &ShopWindow::CoinMenuButtons);
        f.Add("gemMenuButtons", &ShopWindow::GemMenuButtons);
        f.Add("ammoMenuButtons", &ShopWindow::AmmoMenuButtons);
        f.Add("resourcesMenuButtons", &ShopWindow::ResourcesMenuButtons);
    });
}

} // namespace Game::UI::Windows::Shop
