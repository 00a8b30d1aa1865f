#pragma once
/// The numbers of coins, cups, gems and energy that the menu shows. They never jump: each shown
/// number counts towards the wallet's balance over CountSeconds. While a reward flies into the top
/// bar its currency is frozen, so the number stands still until the reward arrives; releasing it
/// lets the next frame count it up. The shown numbers live here, not in the views, and last as
/// long as the main scene (the map only grows).
///
/// Main thread only. The count tweens run on the frame loop's scaled time.
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "core/ReactiveValue.h"
#include "runtime/Container.h"
#include "runtime/FrameLoop.h"
#include "runtime/MessageBroker.h"
#include "runtime/Subscription.h"
#include "runtime/Tween.h"
#include "services/wallet/PlayerCurrencyService.h"

namespace Game::UI::Windows {

using Game::Currency::CurrencyType;

/// The shown number of one currency and its state.
struct CurrencyDisplayValue {
    explicit CurrencyDisplayValue(Currency::CurrencyType type) : CurrencyType(type) {}

    Currency::CurrencyType CurrencyType;
    /// What the views show; starts at 0.
    ReactiveValue<std::int64_t> Value;
    /// True while a reward of this currency is flying in.
    ReactiveValue<bool> DisplayFrozen;
    /// True while a count tween exists.
    ReactiveValue<bool> AnimatedNow;
    /// The running count; invalid when there is none.
    Runtime::Sequence Animation;
};

class CurrencyTweens final : public Runtime::IInitializable, public Runtime::ITickable {
public:
    /// How long one count takes, in seconds of scaled time.
    static constexpr double CountSeconds = 2.0;
    /// The currencies of the top bar and the home screen, in the order they are listed.
    static constexpr CurrencyType HudCurrencies[] = {CurrencyType::Coins, CurrencyType::Cups,
                                                     CurrencyType::Energy, CurrencyType::Gems};

    CurrencyTweens(Runtime::ISubscriber<Services::CurrencyChanged>& currencyChanged,
                   Services::PlayerCurrencyService& wallet, Runtime::FrameLoop& loop);
    CurrencyTweens(const CurrencyTweens&) = delete;
    CurrencyTweens& operator=(const CurrencyTweens&) = delete;
    ~CurrencyTweens() override;

    /// Subscribes to the wallet's changes.
    void Initialize() override;
    /// Kills the count of a frozen number (it jumps to the balance once) and starts a count for
    /// any number that is neither frozen nor counting and differs from its balance.
    void Tick() override;

    /// The shown number of `type`, made (0, not frozen, not counting) on first request. The
    /// reference stays valid for the life of this service.
    CurrencyDisplayValue& GetOrCreateDisplayValue(CurrencyType type);

    /// Every HUD currency's number jumps to its balance, ending any count.
    void ResetAllValues();
    /// The same for one currency.
    void ResetValues(CurrencyType type);

    /// Holds (true) or releases (false) the shown number of `type`.
    void FreezeDisplayValue(CurrencyType currencyType, bool state);
    /// Releases every frozen number: what a flow that ends early calls so that no number stays
    /// held for ever.
    void ReleaseAll();
    /// The currencies whose numbers are frozen now, in the order of their type.
    [[nodiscard]] std::vector<CurrencyType> FrozenCurrencies() const;

    /// Kills the running count of `type` (the number jumps to the balance), then counts from the
    /// number shown to `valueTo` in CountSeconds.
    void AnimateDisplayValue(CurrencyType type, std::int64_t valueTo);

    /// Appends each HUD currency (in HudCurrencies order) whose balance differs from its shown
    /// number; true when `currencies` is not empty afterwards.
    bool GetChangedHudCurrencies(std::vector<CurrencyType>& currencies) const;

private:
    void OnCurrencyChanged(const Services::CurrencyChanged& changed);
    /// Ends the count of `value`, if any: it is forgotten and the number jumps to the balance.
    void FinishCount(CurrencyDisplayValue& value);
    void KillCount(CurrencyDisplayValue& value);
    [[nodiscard]] const CurrencyDisplayValue* Find(CurrencyType type) const;

    Runtime::ISubscriber<Services::CurrencyChanged>& _currencyChangedSubscriber;
    Services::PlayerCurrencyService& _playerCurrencyService;
    Runtime::Tweens _tweens;
    std::map<CurrencyType, CurrencyDisplayValue> _tweenEntities;
    Runtime::Subscription _currencyChanged;
};

} // namespace Game::UI::Windows
