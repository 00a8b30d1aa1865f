#pragma once
/// The configuration's source: YAML files under content/config/, compiled into the image by the
/// build (varnox-config). Each file maps table names to lists of rows; a row is a map by field
/// name (fields left out keep their defaults) or a list in field order:
///
///     unit_config:
///       - {Type: Troop, Id: 1, EnergyCost: 3, Title: Spearman, Rarity: Common,
///          TargetSelf: Ground, TargetAttack: Ground | Troops}
///     level_reward_config:
///       - {Chapter: 1, Level: 1, Outcome: Win, Rewards: [[Coins, 50], [Unit, 1, 3]]}
///
/// Enumerations are written by member name (or number; flags joined with |). Before the image is
/// built the rows are checked against what the game expects of its data, and every problem names
/// its file, line and reason.
#include "config/DatabaseBuilder.h"
#include "config/MemoryDatabase.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Config {

/// One problem in the content, "file:line: reason".
struct ContentProblem {
    std::string File;
    int Line = 0;
    std::string Reason;
    [[nodiscard]] std::string ToString() const { return File + ":" + std::to_string(Line) + ": " + Reason; }
};

/// Raised for content that cannot be read or that breaks the data's rules; what() lists them all.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(std::vector<ContentProblem> problems);
    [[nodiscard]] const std::vector<ContentProblem>& Problems() const { return _problems; }

private:
    std::vector<ContentProblem> _problems;
};

class ContentCompiler {
public:
    ContentCompiler();
    ~ContentCompiler();
    ContentCompiler(const ContentCompiler&) = delete;
    ContentCompiler& operator=(const ContentCompiler&) = delete;

    /// Reads one YAML file; a ContentError for text that is not YAML, an unknown table or field, or
    /// a value that does not fit its field.
    void AddFile(const std::filesystem::path& path);
    /// The same for text, named `fileName` in messages.
    void AddText(std::string_view text, const std::string& fileName);

    /// Every rule the rows break, in file order; empty when the content is sound.
    [[nodiscard]] std::vector<ContentProblem> Check() const;
    /// The image of all rows read; a ContentError when Check finds anything.
    [[nodiscard]] std::vector<std::uint8_t> BuildImage() const;

private:
    struct Rows;
    std::unique_ptr<Rows> _rows;
};

/// The database as YAML in the form ContentCompiler reads: compiling it gives the same image.
std::string DumpYaml(const MemoryDatabase& database);

} // namespace Game::Config
