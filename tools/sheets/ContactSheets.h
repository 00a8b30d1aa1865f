#pragma once
/// Contact sheets of the battle's art, for a person to lay beside the style pictures: what a
/// player sees of every rig and every chapter, drawn by the engine from the built content.
///
/// A rig's sheet has one row per state of its animator. Each row shows the state's clip at six
/// moments, enlarged, over a strip of ground whose marks slide back at the unit's running speed
/// (a planted foot keeps pace with them, a sliding one does not), and the same six moments at the
/// size the battle shows them at its closest zoom. The attack row runs on into the follow-through
/// and marks the frame the battle lands the shot or blow on.
///
/// The effects' sheets (one for the player's side, one for the robots, one for the bosses) show
/// every rig that attacks with its own attack and hit, enlarged at three moments of each, and
/// both at battle size, so that two rigs can be told apart by their blows.
///
/// A chapter's sheets show its scenery on a 1280 x 640 window at the closest and the widest zoom,
/// at the player's end of the lane and half way along it, bare and with a line-up of its robots,
/// forts and the player's troops standing where the battle puts them.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Tools::Sheets {

struct SheetOptions {
    std::filesystem::path Out;
    /// The built content; empty: found as the game finds it.
    std::string Assets;
    /// Only rigs and chapters whose name holds this text; empty: all.
    std::string Only;
    /// Only this state's row on a rig's sheet (the sheet is then named <Rig>-<State>); empty: all.
    std::string State;
    /// Moments shown of a looping or one-off clip (the attack always shows its six).
    int Frames = 6;
    bool Rigs = true;
    bool Effects = true;
    bool Sceneries = true;
};

/// Lane units a second, by rig template path, read from the balance sources; a rig with no
/// running unit (a fort, a general) is missing.
std::map<std::string, float> ReadRunningSpeeds(const std::filesystem::path& sourceRoot,
                                               const std::map<std::string, std::string>& addresses);

/// Writes the sheets under `options.Out` (rigs/<Rig>.png, effects/<side>.png,
/// sceneries/<chapter>-<view>.png) and
/// returns the files written. Throws on content it cannot read.
std::vector<std::filesystem::path> WriteSheets(const SheetOptions& options);

} // namespace Tools::Sheets
