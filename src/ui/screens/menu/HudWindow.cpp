/*
 * Keeps the menu's top bar in step with the player's currencies and turns taps on the counters
 * into section switches. Awake subscribes one Counter per label to the shown values in
 * CurrencyTweens, so later changes reach the labels without the window taking part; the destructor
 * ends those subscriptions. Construct must run before Awake, which throws otherwise. The
 * coin-change label works apart from this: a coroutine shows it, waits, and hides it once no newer
 * change is pending.
 */
#include "ui/screens/menu/HudWindow.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "ui/framework/widgets/UiExtensions.h"
#include "ui/screens/menu/CurrencyTweens.h"

namespace Game::UI::Windows {

using Currency::CurrencyType;
using Services::Messages::SectionType;
using Services::Messages::ShopGroupItem;

/// Writes a shown number into its label on every change.
class HudWindow::Counter final : public mox::core::IObserver<std::int64_t> {
public:
    explicit Counter(Engine::Ref<Engine::Label> label) : _label(label) {}
    void OnNext(const std::int64_t& value) override { Render(value); }
    void OnError(std::exception_ptr) override {}
    void OnCompleted() override {}
    void Render(std::int64_t value) const { TrySetText(_label, std::to_string(value)); }

private:
    Engine::Ref<Engine::Label> _label;
};

HudWindow::HudWindow() = default;
// The subscriptions sit on values that CurrencyTweens hands out, so they are ended here rather
// than left writing to the labels of a window that is gone.
HudWindow::~HudWindow() {
    for (auto& counter : _counters)
        counter.Dispose();
}

void HudWindow::Construct(CurrencyTweens& currencyTweens,
                          Runtime::IAsyncPublisher<Services::Messages::ToggleSection>& sectionPublisher,
                          Services::PlayerData::PlayerDataStore& playerData, Runtime::FrameLoop& loop) {
    _currencyTweens = &currencyTweens;
    _sectionPublisher = &sectionPublisher;
    _playerData = &playerData;
    _loop = &loop;
}

void HudWindow::Awake() {
    if (!_currencyTweens) throw std::logic_error("HudWindow woke before it was injected");
    const std::pair<CurrencyType, Engine::Ref<Engine::Label>> counters[] = {
        {CurrencyType::Coins, _coins}, {CurrencyType::Cups, _cups}, {CurrencyType::Gems, _gems}};
    for (const auto& [type, label] : counters) {
        ReactiveValue<std::int64_t>& shown = _currencyTweens->GetOrCreateDisplayValue(type).Value;
        auto counter = std::make_shared<Counter>(label);
        _counters.push_back(shown.Subscribe(counter));
        // Draws the current number at once, so the label does not keep its scene text until the
        // first change.
        counter->Render(shown.Value());
    }
    // The counters open the screens where more of their currency comes from.
    if (_cupsButton)
        _cupsButton->OnClick().AddPermanent([this] {
            Publish({.Section = SectionType::Base, .OpenSummon = false, .OpenAchievement = true});
        });
    if (_coinsButton)
        _coinsButton->OnClick().AddPermanent(
            [this] { Publish({.Section = SectionType::Shop, .ShopFocus = ShopGroupItem::Coins}); });
    if (_gemsButton)
        _gemsButton->OnClick().AddPermanent(
            [this] { Publish({.Section = SectionType::Shop, .ShopFocus = ShopGroupItem::Gems}); });
    // Runs after the counters have subscribed, so a value that the reset changes is drawn too.
    _currencyTweens->ResetAllValues();
    TrySetActive(
        _coinChangedAmount ? Engine::Ref<Engine::SceneObject>(&_coinChangedAmount->Owner()) : nullptr, false);
    // The record, its identity and the name can each be missing; an empty name is then written.
    const auto& record = _playerData->PlayerData();
    SetAvatarData(record && record->Identity && record->Identity->Name ? *record->Identity->Name : "");
}

void HudWindow::Publish(Services::Messages::ToggleSection toggle) { _sectionPublisher->Publish(toggle); }

void HudWindow::OnSectionToggled(SectionType sectionType) {
    TrySetActive(_menuButton ? Engine::Ref<Engine::SceneObject>(&_menuButton->Owner()) : nullptr,
                 sectionType != SectionType::Shop);
}

// The label carries the latest amount: 50 gives "+50", 0 gives "+0" and -20 gives "-20". Calls may
// overlap. With one at 0 s and one at 1 s the count reaches 2; the first wakes at 2 s and leaves
// 1, so the label stays, and the second wakes at 3 s, leaves 0 and hides it.
Runtime::Task<> HudWindow::CoinChangeAnimation(int amount) {
    if (!_loop) throw std::logic_error("HudWindow was used before it was injected");
    // Taken into locals because the window can be destroyed during the wait; afterwards its
    // members are reached only through `self`, once that has been tested.
    Runtime::FrameLoop& loop = *_loop;
    Engine::Ref<Engine::Label> label = _coinChangedAmount;
    Engine::Ref<HudWindow> self = this;
    TrySetText(label, (amount >= 0 ? "+" : "") + std::to_string(amount));
    if (label) TrySetActive(&label->Owner(), true);
    ++_coinChangeShown;
    co_await loop.DelayMilliseconds(CoinChangeMilliseconds, Runtime::TimeKind::Scaled);
    // A later change that is still showing keeps the label up.
    if (!self || --self->_coinChangeShown > 0) co_return;
    if (label) TrySetActive(&label->Owner(), false);
}

void HudWindow::SetActive(bool active) { Owner().SetActive(active); }

void HudWindow::SetAvatarData(std::string_view name) { TrySetText(_playerName, name); }

// A null result, for another currency or for an icon the scene does not bind, makes
// UIAnimationView skip the fly-in with a warning.
Engine::Ref<Engine::RectTransform> HudWindow::CurrencyIcon(CurrencyType type) const {
    switch (type) {
    case CurrencyType::Coins:
        return _coinsIcon;
    case CurrencyType::Cups:
        return _cupsIcon;
    case CurrencyType::Gems:
        return _gemsIcon;
    default:
        return nullptr;
    }
}

// The strings are the names that scene data binds by, so a change to one here needs the same
// change in the scenes.
void HudWindow::Register(Engine::ComponentRegistry& registry) {
    registry.Register<HudWindow>("HudWindow", [](Engine::FieldList<HudWindow>& f) {
        f.Add("coins", &HudWindow::_coins);
        f.Add("cups", &HudWindow::_cups);
        f.Add("gems", &HudWindow::_gems);
        f.Add("coinsButton", &HudWindow::_coinsButton);
        f.Add("cupsButton", &HudWindow::_cupsButton);
        f.Add("gemsButton", &HudWindow::_gemsButton);
        f.Add("coinChangedAmount", &HudWindow::_coinChangedAmount);
        f.Add("menuButton", &HudWindow::_menuButton);
        f.Add("playerName", &HudWindow::_playerName);
        f.Add("coinsIcon", &HudWindow::_coinsIcon);
        f.Add("cupsIcon", &HudWindow::_cupsIcon);
        f.Add("gemsIcon", &HudWindow::_gemsIcon);
    });
}

} // namespace Game::UI::Windows
