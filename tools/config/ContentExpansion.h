#pragma once
/// Shorthand for the balance files, expanded into plain rows before the configuration compiler reads
/// them, so that 49 levels and 180 upgrade steps are written as a few curves instead of pasted rows.
///
///     definitions:                      # ignored: a place to hold anchors
///       tinhead: &tinhead {UnitType: Troop, MaxHealth: "=round(60 * hp)", Damage: "=9 * atk"}
///     series:
///       - For: {L: [1, 8]}              # one pass per whole number, both ends included
///         Let: {T: "=9 + L", hp: "=1.06 ^ T", atk: "=1.05 ^ T", units: [*tinhead]}
///         Rows:
///           level_config: [[2, "=L", false, 5, "=30 + L", 4, 7, "=10 * T"]]
///           level_bot_config:
///             - {Chapter: 2, Level: "=L", Units: $units, Building: {<<: *fort, MaxHealth: "=900 * hp"}}
///
/// - `<<` in a map merges another map (or a list of maps) under it; the map's own keys win.
/// - A text that starts with '=' is arithmetic over the pass's variables: + - * / % ^, comparisons
///   (1 or 0), parentheses and round(x), round(x, step), floor, ceil, min, max, clamp(x, lo, hi),
///   if(c, a, b). Whole results are written as integers.
/// - "$name" stands for a `Let` value that is not arithmetic (a list or a map), expanded in the pass.
/// - Let values are taken in order, so a later one may use an earlier one. A row (or any map) may
///   have a Let of its own, which holds inside it: `{Let: {hp: "=hp * 1.2"}, Units: $units}`.
/// Rows made by a series are appended to the file's own rows of the same table.
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Game::Config {

/// A shorthand that cannot be expanded; what() names the file, line and reason.
class ExpansionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Evaluates one arithmetic text (without its leading '=') over `variables`.
[[nodiscard]] double EvaluateExpression(std::string_view text,
                                        const std::map<std::string, double>& variables);

/// The YAML text with every shorthand expanded; text without shorthand comes back equivalent.
[[nodiscard]] std::string ExpandContent(std::string_view text, const std::string& fileName);

/// True when the text uses a shorthand (a series, a merge or arithmetic), so that callers can keep
/// the original text, and its line numbers, for the files that need none.
[[nodiscard]] bool UsesShorthand(std::string_view text);

} // namespace Game::Config
