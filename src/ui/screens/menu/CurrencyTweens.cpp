/*
 * Moves the shown numbers towards the wallet in two ways: a change message starts a count at once,
 * and Tick compares each entry with its balance and starts or kills counts to match. Both work on
 * the same map of entries, whose addresses the running counts hold. Completed and killed counts
 * both end in FinishCount, which reads the wallet afresh. Change messages arrive only after
 * Initialize; Tick works without them.
 */
#include "ui/screens/menu/CurrencyTweens.h"

#include <cmath>

namespace Game::UI::Windows {

CurrencyTweens::CurrencyTweens(Runtime::ISubscriber<Services::CurrencyChanged>& currencyChanged,
                               Services::PlayerCurrencyService& wallet, Runtime::FrameLoop& loop)
    : _currencyChangedSubscriber(currencyChanged), _playerCurrencyService(wallet), _tweens(loop) {}

CurrencyTweens::~CurrencyTweens() {
    // The counts call back into the map; end them before it goes.
    _tweens.KillAll();
}

void CurrencyTweens::Initialize() {
    _currencyChanged = _currencyChangedSubscriber.Subscribe(
        [this](const Services::CurrencyChanged& changed) { OnCurrencyChanged(changed); });
}

CurrencyDisplayValue& CurrencyTweens::GetOrCreateDisplayValue(CurrencyType type) {
    // An existing entry is left as it is, so a repeated request keeps its number and flags. Map
    // nodes do not move when others are added, which the pointers captured by the counts rely on.
    return _tweenEntities.try_emplace(type, type).first->second;
}

const CurrencyDisplayValue* CurrencyTweens::Find(CurrencyType type) const {
    const auto found = _tweenEntities.find(type);
    return found == _tweenEntities.end() ? nullptr : &found->second;
}

void CurrencyTweens::ResetAllValues() {
    for (CurrencyType type : HudCurrencies)
        ResetValues(type);
}

void CurrencyTweens::ResetValues(CurrencyType type) {
    CurrencyDisplayValue& value = GetOrCreateDisplayValue(type);
    // A count still running would carry the number off the balance again on its next frame.
    KillCount(value);
    value.Value.Set(_playerCurrencyService.GetCount(type));
}

// Sets the flag and nothing else: a count already running goes on until the next Tick kills it.
void CurrencyTweens::FreezeDisplayValue(CurrencyType currencyType, bool state) {
    GetOrCreateDisplayValue(currencyType).DisplayFrozen.Set(state);
}

void CurrencyTweens::ReleaseAll() {
    for (auto& [type, value] : _tweenEntities)
        value.DisplayFrozen.Set(false);
}

std::vector<CurrencyType> CurrencyTweens::FrozenCurrencies() const {
    std::vector<CurrencyType> frozen;
    for (const auto& [type, value] : _tweenEntities)
        if (value.DisplayFrozen.Value()) frozen.push_back(type);
    return frozen;
}

void CurrencyTweens::FinishCount(CurrencyDisplayValue& value) {
    if (value.Animation.IsValid()) {
        value.Animation = {};
        value.AnimatedNow.Set(false);
    }
    value.Value.Set(_playerCurrencyService.GetCount(value.CurrencyType));
}

// Without a running count the number stays where it is, which is how a frozen number keeps its old
// value.
void CurrencyTweens::KillCount(CurrencyDisplayValue& value) {
    if (!value.Animation.IsValid()) return;
    value.Animation.Kill();
    FinishCount(value);
}

void CurrencyTweens::AnimateDisplayValue(CurrencyType type, std::int64_t valueTo) {
    CurrencyDisplayValue& value = GetOrCreateDisplayValue(type);
    KillCount(value);
    value.AnimatedNow.Set(true);
    CurrencyDisplayValue* target = &value;
    // The count runs in single precision, as the number is shown: a balance beyond 2^24 counts in
    // steps, and the end puts the exact balance back.
    Runtime::Tween count = _tweens.FromTo<float>(
        static_cast<float>(value.Value.Value()), static_cast<float>(valueTo), CountSeconds,
        [target](const float& shown) { target->Value.Set(static_cast<std::int64_t>(std::trunc(shown))); });
    Runtime::Sequence sequence = _tweens.CreateSequence();
    sequence.AppendInterval(0).Append(count);
    // For a valueTo of 16,777,217 the float target is 16,777,216; FinishCount then sets the
    // wallet's own integer.
    sequence.OnComplete([this, target] { FinishCount(*target); });
    value.Animation = sequence;
}

bool CurrencyTweens::GetChangedHudCurrencies(std::vector<CurrencyType>& currencies) const {
    for (CurrencyType type : HudCurrencies) {
        const CurrencyDisplayValue* value = Find(type);
        // A currency without an entry counts as showing 0, and none is created: a balance of 50 is
        // listed, a balance of 0 is not.
        const std::int64_t shown = value ? value->Value.Value() : 0;
        if (_playerCurrencyService.GetCount(type) != shown) currencies.push_back(type);
    }
    return !currencies.empty();
}

void CurrencyTweens::OnCurrencyChanged(const Services::CurrencyChanged& changed) {
    const CurrencyType type = changed.Operation.Currency.Type;
    // This creates the entry even for types the switch ignores, and from then on Tick counts those
    // too.
    CurrencyDisplayValue& value = GetOrCreateDisplayValue(type);
    switch (type) {
    case CurrencyType::Coins:
    case CurrencyType::Cups:
    case CurrencyType::Gems:
    case CurrencyType::Energy:
        if (!value.DisplayFrozen.Value()) AnimateDisplayValue(type, _playerCurrencyService.GetCount(type));
        break;
    default:
        break;
    }
}

void CurrencyTweens::Tick() {
    for (auto& [type, value] : _tweenEntities) {
        const bool counting = value.Animation.IsValid();
        if (value.DisplayFrozen.Value()) {
            if (counting) KillCount(value);
        } else if (!counting) {
            const std::int64_t balance = _playerCurrencyService.GetCount(type);
            // Picks up what was skipped during a freeze: a number frozen at 100 while the balance
            // rises to 150 stays at 100, and the first Tick after the release counts from 100 to
            // 150.
            if (balance != value.Value.Value()) AnimateDisplayValue(type, balance);
        }
    }
}

} // namespace Game::UI::Windows
