/*
 * Turns a list of stats into filled rows: SetVisuals pairs stat i with row i, builds its texts
 * with the static helpers and hands the row one StatsFullData. The texts need no service, but the
 * icons need the atlas registry from Construct, so a list given before that is also kept in
 * _pending and Awake draws it again. The static helpers hold no state and can be called without a
 * panel.
 */
#include "ui/screens/troops/StatsPanelView.h"

#include <array>
#include <cstdio>

#include "core/Fields.h"
#include "engine/scene/SceneObject.h"
#include "ui/framework/widgets/UiExtensions.h"

namespace Game::UI::Windows::Troops {

namespace {

// True when the two sets share a bit, so a unit with both Air and Ground answers yes to either.
bool Has(Targeting set, Targeting bit) { return (set & bit) != Targeting::None; }

} // namespace

void TroopStatItem::SetVisuals(const StatsFullData& viewData) {
    TrySetSprite(Icon, viewData.Icon);
    TrySetText(Title, viewData.Title);
    TrySetText(Amount, viewData.AmountText);
    TrySetMarkup(AdditionalAmount, viewData.AdditionalText);
    // Owner() is called on the label itself, so the label has to exist before its object can be
    // shown or hidden.
    if (AdditionalAmount)
        TrySetActive(Engine::Ref<Engine::SceneObject>(&AdditionalAmount->Owner()), viewData.NextUpgrade);
    // Only the width changes; the row keeps the height it already has.
    if (RectTransform) RectTransform->SetSizeDelta({viewData.Offset, RectTransform->SizeDelta.y});
}

float StatsPanelView::RowWidth(std::size_t index) const {
    // With 770, 65 and 4, row 3 is 770 - 195 = 575 wide and row 4 starts again at 770. A
    // LayoutElements of 0 cannot be a divisor, so the plain index is used then and the rows keep
    // narrowing.
    const std::size_t k = LayoutElements > 0 ? index % static_cast<std::size_t>(LayoutElements) : index;
    return StartPosition - Offset * static_cast<float>(k);
}

void StatsPanelView::Awake() {
    if (_pending.empty()) return;
    // The list moves to a local first, because SetVisuals may assign to _pending and must not read
    // its input from the vector it is overwriting.
    const std::vector<StatsView> pending = std::move(_pending);
    _pending.clear();
    SetVisuals(pending);
}

void StatsPanelView::SetVisuals(std::span<const StatsView> statsViews) {
    // Each early call replaces the kept list, so Awake repeats only the last one.
    if (!_atlases) _pending.assign(statsViews.begin(), statsViews.end());
    for (std::size_t i = 0; i < StatItems.size(); ++i) {
        const Engine::Ref<TroopStatItem>& row = StatItems[i];
        // A missing row still uses up its index: its stat is not shown, and the later stats keep
        // their own rows.
        if (!row) continue;
        if (i >= statsViews.size()) {
            TrySetActive(Engine::Ref<Engine::SceneObject>(&row->Owner()), false);
            continue;
        }
        const StatsView& stat = statsViews[i];
        // A gain of 0 or less leaves NextUpgrade false, so the gain text that is built anyway
        // stays hidden.
        StatsFullData full{.Title = GetStatsTitle(stat.Type),
                           .Icon = nullptr,
                           .AmountText = GetAmountText(stat.Type, stat.Amount, stat.Targeting),
                           .AdditionalText = GetAdditionalAmountText(stat.Type, stat.Additional),
                           .Offset = RowWidth(i),
                           .NextUpgrade = stat.Additional > 0};
        // The texts show at once; the icon follows when its atlas is in.
        row->SetVisuals(full);
        TrySetActive(Engine::Ref<Engine::SceneObject>(&row->Owner()), true);
        Common::ShowSpriteWhenLoaded(_atlases, row->Icon, IconAddress(stat.Type));
    }
}

std::string StatsPanelView::GetStatsTitle(StatType type) {
    switch (type) {
    case StatType::Transport:
        return "Transport";
    case StatType::Health:
        return "Health";
    case StatType::Damage:
        return "Damage";
    case StatType::AoeDamage:
        return "Area Damage";
    case StatType::HitSpeed:
        return "Hit Speed";
    case StatType::Target:
        return "Target";
    case StatType::Range:
        return "Range";
    case StatType::Speed:
        return "Speed";
    case StatType::Cost:
        return "Cost";
    case StatType::Downtime:
        return "Downtime";
    case StatType::Refill:
        return "Refill";
    case StatType::EnergyAmount:
        return "Max capacity";
    case StatType::None:
        break;
    }
    return "";
}

std::string StatsPanelView::FormatNumber(double value) {
    // Fifteen significant digits absorb the error of a difference such as 1.2 - 0.9.
    std::array<char, 32> buffer{};
    // A sign, 15 digits, a point and a three-digit exponent come to about 22 characters, so 32 are
    // enough.
    std::snprintf(buffer.data(), buffer.size(), "%.15g", value);
    std::string text(buffer.data());
    // Negative zero prints with its sign, which would look odd in a row.
    if (text == "-0") text = "0";
    return text;
}

std::string StatsPanelView::GetAmountText(StatType type, double amount, Targeting targeting) {
    switch (type) {
    case StatType::Transport:
    case StatType::Target:
        // A unit moves one way, but may shoot at both.
        if (type == StatType::Target && Has(targeting, Targeting::Air) && Has(targeting, Targeting::Ground))
            return "Ground & Air";
        // Transport with both bits ends here as "Air"; Target with both has already returned.
        if (Has(targeting, Targeting::Air)) return "Air";
        if (Has(targeting, Targeting::Ground)) return "Ground";
        return "";
    case StatType::HitSpeed:
    case StatType::Downtime:
        return FormatNumber(amount) + "s";
    case StatType::Refill:
        return FormatNumber(amount) + "/sec";
    default:
        return FormatNumber(amount);
    }
}

std::string StatsPanelView::GetAdditionalAmountText(StatType type, double amount) {
    // The sign is put in front of the number, so the amount is passed as a plain size: 0.2 gives
    // "-0.2" for HitSpeed and "+0.2" for Range.
    const char sign = type == StatType::Downtime || type == StatType::HitSpeed ? '-' : '+';
    return "<color=#3F9A32>" + std::string(1, sign) + FormatNumber(amount) + "</color>";
}

Atlas::AssetReferenceAddress StatsPanelView::IconAddress(StatType type) {
    // A value that has no name in EnumMembers asks for "stats_None".
    return {"stats_visuals", "stats_" + std::string(mox::core::EnumName(type).value_or("None"))};
}

// Covers the row type as well, since TroopStatItem has no Register of its own.
void StatsPanelView::Register(Engine::ComponentRegistry& registry) {
    registry.Register<TroopStatItem>("TroopStatItem", [](Engine::FieldList<TroopStatItem>& f) {
        f.Add("rectTransform", &TroopStatItem::RectTransform);
        f.Add("icon", &TroopStatItem::Icon);
        f.Add("title", &TroopStatItem::Title);
        f.Add("amount", &TroopStatItem::Amount);
        f.Add("additionalAmount", &TroopStatItem::AdditionalAmount);
    });
    registry.Register<StatsPanelView>("StatsPanelView", [](Engine::FieldList<StatsPanelView>& f) {
        f.Add("statItems", &StatsPanelView::StatItems);
        f.Add("startPosition", &StatsPanelView::StartPosition);
        f.Add("offset", &StatsPanelView::Offset);
        f.Add("layoutElements", &StatsPanelView::LayoutElements);
    });
}

} // namespace Game::UI::Windows::Troops
