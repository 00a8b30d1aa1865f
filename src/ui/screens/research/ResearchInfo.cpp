/*
 * Fills the research popup from the player's record, the coin balance and the research service,
 * and wires its buttons. The handlers that change the level call SetUpData afterwards, which keeps
 * the texts, price and button states in step with the record. ResearchPopupView drives the window
 * from outside: Obtain must finish before SetUpAndOpen can show anything.
 */
#include "ui/screens/research/ResearchInfo.h"

#include <string>
#include <vector>

#include "services/wallet/PlayerCurrencyService.h"
#include "ui/flows/IPopupCommandListener.h"
#include "ui/framework/widgets/UiExtensions.h"
#include "ui/handlers/TroopsHandler.h"
#include "ui/screens/UiRoot.h"
#include "ui/screens/home/HomeTexts.h"

namespace Game::UI::Windows::Troops {

namespace {
constexpr std::string_view LevelKey = "base_level";
}

void ResearchInfo::Construct(Services::PlayerCurrencyService& playerCurrencyService,
                             Services::IPopupCommandListener& popupCommandListener,
                             Services::ResearchService& researchService,
                             Services::PlayerData::PlayerDataStore& playerDataStore,
                             Handlers::TroopsHandler& troopsHandler, ILocalization& localization) {
    // Only plain pointers are kept, so these objects must outlive the popup's use of them.
    _playerCurrencyService = &playerCurrencyService;
    _popupCommandListener = &popupCommandListener;
    _researchService = &researchService;
    _playerDataStore = &playerDataStore;
    _troopsHandler = &troopsHandler;
    _localization = &localization;
}

void ResearchInfo::Awake() {
    // Each button is optional. The handlers capture `this`, so none may be clicked once the window
    // is gone.
    if (UpgradeButton)
        UpgradeButton->OnClick().AddPermanent([this] {
            // When the purchase is refused, the popup is left as it stands.
            if (Upgrade()) SetUpData();
        });
    if (DowngradeButton)
        DowngradeButton->OnClick().AddPermanent([this] {
            Downgrade();
            SetUpData();
        });
    if (DebugUpgradeButton)
        DebugUpgradeButton->OnClick().AddPermanent([this] {
            DebugUpgrade();
            SetUpData();
        });
    if (CloseButton) CloseButton->OnClick().AddPermanent([this] { ClosePopup(); });
}

void ResearchInfo::SetUpData() {
    // The conditional yields a temporary, and binding it to a const reference keeps it alive to
    // the end of the function.
    const auto& record = _playerDataStore ? _playerDataStore->PlayerData() : nullptr;
    if (!record || !_researchService || !_playerCurrencyService) return;
    const std::int32_t level = record->ResearchLevel;
    const std::int64_t coins = _playerCurrencyService->GetCount(Currency::CurrencyType::Coins);
    TrySetText(Coins, std::to_string(coins));
    TrySetText(Level, HomeTexts::Get(_localization, LevelKey, {std::to_string(level)}));
    // Coins are compared in 64 bits: a balance past two billion still affords the price.
    const std::int64_t cost = _researchService->GetUpgradeCost(level);
    TrySetText(UpgradeCost, std::to_string(cost));
    // CanUpgrade decides whether the button is shown, while the balance changes only its sprite. A
    // player short of coins can therefore still press it, and Upgrade returns false. A balance
    // equal to the price counts as enough.
    TrySetActive(UpgradeBtn, _researchService->CanUpgrade(level));
    if (Common::ActiveInactiveSpriteSetter* setter = UpgradeSpriteSetter.Get())
        setter->TrySetState(coins >= cost);

    std::vector<StatsPanelView::StatsView> rows;
    const Services::EnergyBaseConfigs configs = _researchService->GetEnergyBaseConfigs(level);
    if (configs.Current && configs.Current->EnergyMaxCount > 0) {
        // The gain is the difference to the next level: 20 now and 25 next gives 5. Without a next
        // level it is 0.
        const double gain = configs.Next ? configs.Next->EnergyMaxCount - configs.Current->EnergyMaxCount : 0;
        rows.push_back({.Type = StatType::EnergyAmount,
                        .Amount = static_cast<double>(configs.Current->EnergyMaxCount),
                        .Additional = gain});
    }
    // The list is passed on even when it is empty, as happens when this level has no config or no
    // capacity.
    if (StatsPanelView* stats = Stats.Get()) stats->SetVisuals(rows);

    // The flag is read at each fill, so switching it shows only after the next SetUpData.
    const bool debug = _troopsHandler && _troopsHandler->DebugUnitUpgrade;
    TrySetActive(DowngradeBtn, debug);
    TrySetActive(DebugUpgradeBtn, debug);
}

void ResearchInfo::ClosePopup() {
    if (_popupCommandListener) _popupCommandListener->ClosePopup(this);
}

bool ResearchInfo::Upgrade() { return _researchService && _researchService->Upgrade(); }

// Writes the record directly, past the research service, and goes to level 1 from any level, not
// one step down.
void ResearchInfo::Downgrade() {
    if (const auto& record = _playerDataStore ? _playerDataStore->PlayerData() : nullptr)
        record->ResearchLevel = 1;
}

// This can take the level past the last one, so readers of the record must not assume that a
// config exists for it.
void ResearchInfo::DebugUpgrade() {
    const auto& record = _playerDataStore ? _playerDataStore->PlayerData() : nullptr;
    // The developer's shortcut skips the last-level check, but not the integer's end.
    if (record && record->ResearchLevel < std::numeric_limits<std::int32_t>::max())
        record->ResearchLevel += 1;
}

void ResearchInfo::Register(Engine::ComponentRegistry& registry) {
    registry.Register<ResearchInfo>("ResearchInfo", [](Engine::FieldList<ResearchInfo>& f) {
        f.Add("coins", &ResearchInfo::Coins);
        f.Add("level", &ResearchInfo::Level);
        f.Add("stats", &ResearchInfo::Stats);
        // `upgrade` is the clickable widget, while `upgradeBtn` below is the scene object that
        // gets shown or hidden; the other two pairs work alike.
        f.Add("upgradeCost", &ResearchInfo::UpgradeCost);
        f.Add("upgrade", &ResearchInfo::UpgradeButton);
        f.Add("downgrade", &ResearchInfo::DowngradeButton);
        f.Add("debugUpgrade", &ResearchInfo::DebugUpgradeButton);
        f.Add("upgradeSpriteSetter", &ResearchInfo::UpgradeSpriteSetter);
        f.Add("close", &ResearchInfo::CloseButton);
        f.Add("upgradeBtn", &ResearchInfo::UpgradeBtn);
        f.Add("downgradeBtn", &ResearchInfo::DowngradeBtn);
        f.Add("debugUpgradeBtn", &ResearchInfo::DebugUpgradeBtn);
        f.Add("tutorialUpgrade", &ResearchInfo::TutorialUpgrade);
    });
}

Runtime::Task<> ResearchPopupView::Obtain() { _window = co_await _uiRoot.ResearchInfo.GetAsync(); }

// Opens nothing when the reference is empty, as it is before Obtain has completed.
void ResearchPopupView::SetUpAndOpen() {
    ResearchInfo* window = _window.Get();
    if (!window) return;
    // A loaded window gets its services when it is first shown, so it is shown before it is filled.
    _popupCommandListener.OpenPopup(_window);
    window->SetUpData();
}

} // namespace Game::UI::Windows::Troops
