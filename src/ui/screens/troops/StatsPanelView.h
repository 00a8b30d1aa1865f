#pragma once
/// A panel of stat rows: each row shows a stat's icon, title, value and, when the next level
/// improves it, the gain in green. The unit card and the research popup fill it from a list of
/// StatsView values; rows beyond the list are hidden, stats beyond the rows are not shown.
/// Row widths step down within each group of LayoutElements rows, so the panel reads as columns.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Fields.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/atlas/SpriteAtlasRegistry.h"
#include "ui/framework/widgets/CommonWidgets.h"
#include "values/BattleValues.h"

namespace Game::UI::Windows::Troops {

using Shared::Simulation::Entities::Targeting;

enum class StatType : std::int32_t {
    None = 0,
    Transport = 1,
    Health = 2,
    Damage = 3,
    AoeDamage = 4,
    HitSpeed = 5,
    Target = 6,
    Range = 7,
    Speed = 8,
    Cost = 9,
    Downtime = 10,
    Refill = 11,
    EnergyAmount = 12
};

/// One row, filled: what TroopStatItem::SetVisuals shows.
struct StatsFullData {
    std::string Title;
    Engine::SpritePtr Icon;
    std::string AmountText;
    std::string AdditionalText;
    /// The row's width.
    float Offset = 0;
    /// Show the gain.
    bool NextUpgrade = false;
};

class TroopStatItem final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "TroopStatItem"; }

    Engine::Ref<Engine::RectTransform> RectTransform;
    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::Label> Title;
    Engine::Ref<Engine::Label> Amount;
    Engine::Ref<Engine::Label> AdditionalAmount;

    /// Icon, title, value and gain; the gain shown only with NextUpgrade; the width set to Offset.
    void SetVisuals(const StatsFullData& viewData);
};

class StatsPanelView final : public Engine::Component {
public:
    /// One stat: its value now, the gain of the next level (0 for none) and, for Transport and
    /// Target, the categories that decide "Ground" or "Air".
    struct StatsView {
        StatType Type = StatType::None;
        double Amount = 0;
        double Additional = 0;
        Shared::Simulation::Entities::Targeting Targeting = Shared::Simulation::Entities::Targeting::None;
    };
    using StatsFullData = Troops::StatsFullData;

    [[nodiscard]] std::string_view TypeName() const override { return "StatsPanelView"; }
    void Construct(Atlas::SpriteAtlasRegistry& atlases) { _atlases = &atlases; }

    /// One row per stat, in order; spare rows hidden. Icons load without the caller waiting.
    void SetVisuals(std::span<const StatsView> statsViews);

    /// The width of row `index`: StartPosition − Offset × (index mod LayoutElements).
    [[nodiscard]] float RowWidth(std::size_t index) const;

    /// "Health", "Area Damage", "Max capacity", ...; empty for None and unknown values.
    [[nodiscard]] static std::string GetStatsTitle(StatType type);
    /// "Air"/"Ground" for Transport and Target (Air wins), "2s" for HitSpeed and Downtime,
    /// "3/sec" for Refill, the plain number otherwise.
    [[nodiscard]] static std::string GetAmountText(StatType type, double amount, Targeting targeting);
    /// "-0.5" for HitSpeed and Downtime (a shorter wait is better), "+0.5" for the rest. The
    /// row's gain label draws it green.
    [[nodiscard]] static std::string GetAdditionalAmountText(StatType type, double amount);
    /// The shortest decimal text that reads back as the value, at most 15 significant digits and
    /// no trailing zeros: 0.3, 1.5, 100, 0.25.
    [[nodiscard]] static std::string FormatNumber(double value);
    /// The icon's address: "stats_visuals" / "stats_Health".
    [[nodiscard]] static Atlas::AssetReferenceAddress IconAddress(StatType type);

    std::vector<Engine::Ref<TroopStatItem>> StatItems;
    float StartPosition = 770;
    float Offset = 65;
    std::int32_t LayoutElements = 4;

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;

private:
    Atlas::SpriteAtlasRegistry* _atlases = nullptr;
    /// Stats shown before the panel woke, whose icons wait for its services.
    std::vector<StatsView> _pending;
};

} // namespace Game::UI::Windows::Troops

template <>
inline constexpr auto mox::core::EnumMembers<Game::UI::Windows::Troops::StatType> = [] {
    using enum Game::UI::Windows::Troops::StatType;
    return std::array{EnumMember{None, "None"},
                      EnumMember{Transport, "Transport"},
                      EnumMember{Health, "Health"},
                      EnumMember{Damage, "Damage"},
                      EnumMember{AoeDamage, "AoeDamage"},
                      EnumMember{HitSpeed, "HitSpeed"},
                      EnumMember{Target, "Target"},
                      EnumMember{Range, "Range"},
                      EnumMember{Speed, "Speed"},
                      EnumMember{Cost, "Cost"},
                      EnumMember{Downtime, "Downtime"},
                      EnumMember{Refill, "Refill"},
                      EnumMember{EnergyAmount, "EnergyAmount"}};
}();
