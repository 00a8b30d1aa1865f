#pragma once
/// The general's tower on the base screen: the current deck's general stands idle in a studio of
/// its own, and the base screen shows the picture behind its buildings. A scene window (holder
/// `HeroTowerScene`); the base screen activates it while the base is shown and the deck's general
/// is a general, and deactivates it (releasing the picture) when the base is hidden or the summon
/// popup opens.
#include <cstdint>
#include <string_view>

#include "ui/screens/summon/RigStudio.h"

namespace Game::UI::Windows {

class HeroTowerScene final : public RigStudio {
public:
    /// The animator trigger that returns the general to rest.
    static constexpr std::string_view idle = "idle";
    /// Where a general's rig has its feet, when they are not at its origin.
    static constexpr std::string_view StandChild = "Rig/Stand";

    [[nodiscard]] std::string_view TypeName() const override { return "HeroTowerScene"; }

    /// The menu model address of the general `unitId`: "general_player_1_<id>".
    [[nodiscard]] static std::string GeneralAddress(std::int32_t unitId);

    /// Shows the general `unitId`. The same general again only returns it to idle; another one
    /// replaces the model. `GeneralLoaded` is set before the model loads, so two overlapping calls
    /// for one general make one model. A general without a model shows nothing.
    Runtime::Task<> Set(std::int32_t unitId);
    /// Sets the trigger "idle" when there is a model with an animator.
    void TryResetIdle();
    /// The general last asked for; -1 before the first.
    [[nodiscard]] std::int32_t GeneralLoaded() const noexcept { return _generalLoaded; }

    static void Register(Engine::ComponentRegistry& registry);

private:
    std::int32_t _generalLoaded = -1;
};

} // namespace Game::UI::Windows
