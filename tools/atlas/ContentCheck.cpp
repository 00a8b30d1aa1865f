// varnox-content-check --source ROOT --config IMAGE --stamp FILE --content DIR[=PREFIX]...
//
// Fails the content build on a name that leads nowhere: every sprite, template, animator controller,
// clip state, sound and catalogue address that the templates and scenes (the --content folders),
// the configuration image and the game's C++ code (ROOT/src) ask for must exist in the sources
// the build turns into the built assets. Each problem is one line "file:line: what is missing";
// the exit status is 1 when there is any, and the stamp is written only when there is none.
//
// What the code builds at run time from parts ("chapter_" + chapter + "_level_" + level) cannot be
// read off its literals: those names are listed below in CodeNames, each with the file and the
// literal pieces that build it, and expanded over the rows of the configuration that feed them. An
// entry whose pieces are no longer in its file fails the check too, so the list follows the code.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "config/ConfigTables.h"
#include "config/MemoryDatabase.h"
#include "core/Fields.h"
#include "values/Currency.h"

namespace fs = std::filesystem;

namespace {

using Game::Config::MemoryDatabase;

// A file that cannot be opened gives an empty string and no error. ReadConfig relies on that to
// tell a missing image. Binary mode keeps the bytes as they are, which the image needs.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Lower(std::string text) {
    // The parameter is an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes above 127.
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

/// Everything the sources will build: documents by the path the game loads them by, atlases with
/// their sprites, sounds by their path.
struct Content {
    struct Document {
        std::string File; // relative to the source root, for messages
        YAML::Node Root;
    };
    // Keys carry the folder's prefix and no ".yaml". The transparent comparison lets a string_view
    // be looked up without building a string.
    std::map<std::string, Document, std::less<>> Documents;
    // An atlas is named by the folder that holds its pictures, a sprite by its file name without
    // ".svg".
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> Atlases;
    std::set<std::string, std::less<>> Sounds;

    // A controller is known by its shape, a map with "states", and not by where it lies. The IsMap
    // test has to come first, because yaml-cpp throws when a scalar is indexed by a key.
    [[nodiscard]] bool IsController(std::string_view path) const {
        auto it = Documents.find(path);
        return it != Documents.end() && it->second.Root.IsMap() && it->second.Root["states"];
    }
    [[nodiscard]] bool HasSprite(std::string_view atlas, std::string_view sprite) const {
        auto it = Atlases.find(atlas);
        return it != Atlases.end() && it->second.contains(sprite);
    }
    /// The states of a controller and its trigger table.
    [[nodiscard]] std::set<std::string> States(std::string_view controller) const {
        // An unknown controller gives an empty set, so callers that want a separate message for it
        // ask IsController first. A state without a name cannot be referred to and is left out.
        std::set<std::string> names;
        auto it = Documents.find(controller);
        if (it == Documents.end()) return names;
        for (const auto& state : it->second.Root["states"])
            if (state["name"]) names.insert(state["name"].as<std::string>());
        return names;
    }
    [[nodiscard]] std::map<std::string, std::string> Triggers(std::string_view controller) const {
        // The result maps a trigger's name to the state it leads to. A controller without a
        // trigger table gives an empty map, which CheckTriggers reads as lacking every trigger.
        std::map<std::string, std::string> triggers;
        auto it = Documents.find(controller);
        if (it == Documents.end() || !it->second.Root["triggers"].IsMap()) return triggers;
        for (const auto& entry : it->second.Root["triggers"])
            triggers[entry.first.as<std::string>()] = entry.second.as<std::string>();
        return triggers;
    }
    // Empty when the controller is absent or names no default. CheckTriggers compares the result
    // only with a non-empty state name, so an empty one never stands in for a trigger.
    [[nodiscard]] std::string DefaultState(std::string_view controller) const {
        auto it = Documents.find(controller);
        if (it == Documents.end() || !it->second.Root["default"]) return {};
        return it->second.Root["default"].as<std::string>();
    }
    /// A catalogue's addresses and the templates they name.
    [[nodiscard]] std::map<std::string, std::string> Catalogue(std::string_view path) const {
        std::map<std::string, std::string> addresses;
        auto it = Documents.find(path);
        // A missing catalogue looks like one without addresses, so each address that is asked of
        // it is then reported by itself.
        if (it == Documents.end()) return addresses;
        for (const auto& entry : it->second.Root["addresses"])
            addresses[entry.first.as<std::string>()] = entry.second.as<std::string>();
        return addresses;
    }
};

class Report {
public:
    void Error(const std::string& file, int line, const std::string& what) {
        _lines.insert(file + ":" + std::to_string(line) + ": " + what);
    }
    // For problems that belong to a file as a whole, or whose line is not known.
    void Error(const std::string& file, const std::string& what) { _lines.insert(file + ": " + what); }
    [[nodiscard]] bool Empty() const { return _lines.empty(); }
    void Print() const {
        for (const std::string& line : _lines)
            std::cerr << line << '\n';
        // The number is of distinct messages, since repeats were dropped when they were added.
        std::cerr << _lines.size() << " missing name(s) in the content build\n";
    }

private:
    std::set<std::string> _lines;
};

// Adds one content folder to the documents and atlases. A document's key is the prefix joined with
// its path below the folder, while its File keeps the real place for messages. With folder "ui"
// and prefix "Prefabs", ui/menu/Popup.yaml becomes the document "Prefabs/menu/Popup" with the File
// "ui/menu/Popup.yaml".
void ReadContentFolder(Content& content, Report& report, const fs::path& root, const std::string& folder,
                       const std::string& prefix) {
    const fs::path base = root / folder;
    if (!fs::is_directory(base)) {
        // Reported and not thrown, so that the other folders are still read and checked.
        report.Error(folder, "the content folder does not exist");
        return;
    }
    for (const auto& entry : fs::recursive_directory_iterator(base)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), base);
        const std::string first = relative.begin()->string();
        // Only a top-level "atlases" folder counts. In it atlases/avatar/avatar_3.svg becomes the
        // sprite avatar_3 of the atlas avatar; the folder right above the picture gives the name,
        // however deep it lies. Everything else there, YAML files included, is passed over, and
        // the prefix plays no part.
        if (first == "atlases") {
            if (entry.path().extension() == ".svg")
                content.Atlases[entry.path().parent_path().filename().string()].insert(
                    entry.path().stem().string());
            continue;
        }
        if (entry.path().extension() != ".yaml") continue;
        std::string path = (prefix.empty() ? fs::path() : fs::path(prefix)) / relative;
        path.resize(path.size() - 5); // without ".yaml"
        const std::string file = (fs::path(folder) / relative).string();
        try {
            // When two folders yield the same path, the one read later replaces the earlier, so
            // the order of the --content options matters.
            content.Documents[path] = {file, YAML::LoadFile(entry.path().string())};
        } catch (const YAML::Exception& error) {
            // yaml-cpp counts lines from 0 and the messages count from 1. The same + 1 stands
            // wherever a Mark is read below.
            report.Error(file, error.mark.line + 1, error.msg);
        }
    }
}

// Scores and recipes fill one set of names, so scores/Battle.abc and recipes/Battle.txt would both
// be "Audio/Battle". Each folder counts only its own extension and is not searched in depth. A
// missing folder is no problem here; the sounds that should have come from it are reported when
// something asks for them.
void ReadSounds(Content& content, const fs::path& root) {
    for (const auto& [folder, extension] : {std::pair{"scores", ".abc"}, std::pair{"recipes", ".txt"}}) {
        const fs::path dir = root / "content/sound" / folder;
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == extension)
                content.Sounds.insert("Audio/" + entry.path().stem().string());
    }
}

// ---- Templates, scenes, controllers and catalogues

std::optional<std::pair<std::string, std::string>> SplitAddress(const std::string& text) {
    // Takes exactly one slash, and the atlas part must start with a small letter. So
    // "avatar/avatar_3" splits in two, while "Prefabs/Popup" and "Audio/Click" do not and stay
    // with the checks for paths and sounds. The expression is static because compiling it for each
    // text would be slow.
    static const std::regex address(R"(^([a-z][a-z0-9_]*)/([A-Za-z0-9_()]+)$)");
    std::smatch match;
    if (!std::regex_match(text, match, address)) return std::nullopt;
    return std::pair{match[1].str(), match[2].str()};
}

// Checks the references inside YAML documents. It keeps references to the content, the sound table
// and the report, so all three must outlive it. Check sets the file that the messages name, and
// the other methods rely on that.
class DocumentCheck {
public:
    DocumentCheck(const Content& content, const std::map<std::string, std::string>& soundTable,
                  Report& report)
        : _content(content), _soundTable(soundTable), _report(report) {}

    void Check(const Content::Document& document) {
        _file = document.File;
        const YAML::Node& root = document.Root;
        // The shape of the document picks the check. A controller or a catalogue is not walked as
        // well, so its keys are not taken for the template fields of the same name: a state's
        // "clip", for one, names an entry of its own controller and not a path.
        if (root.IsMap() && root["states"]) {
            CheckController(root);
            return;
        }
        if (root.IsMap() && root["addresses"]) {
            CheckCatalogue(root);
            return;
        }
        Walk(root, "");
    }

    /// A clip named by its controller and state ("Animations/Popup#Show").
    void CheckClip(const std::string& value, int line) {
        // Without a '#' the position is npos and substr takes the whole value, so just the
        // controller is checked. "Animations/Popup#Show" gives the controller "Animations/Popup"
        // and the state "Show".
        const auto hash = value.find('#');
        const std::string controller = value.substr(0, hash);
        if (!_content.IsController(controller)) {
            _report.Error(_file, line, "no animator controller " + controller);
            return;
        }
        if (hash != std::string::npos && !_content.States(controller).contains(value.substr(hash + 1)))
            _report.Error(_file, line,
                          "the controller " + controller + " has no state " + value.substr(hash + 1));
    }

    void CheckSprite(const std::string& atlas, const std::string& sprite, int line) {
        // A missing atlas gets its own message, since reporting the sprite alone would hide that
        // the whole folder is absent.
        if (!_content.Atlases.contains(atlas))
            _report.Error(_file, line,
                          "no atlas " + atlas + " (for the sprite " + atlas + "/" + sprite + ")");
        else if (!_content.HasSprite(atlas, sprite))
            _report.Error(_file, line, "the atlas " + atlas + " has no sprite " + sprite);
    }

private:
    // Goes down through the whole document and hands each scalar the key it stands under. Items of
    // a list keep the list's key, so both entries of "sprite: [a/b, a/c]" are checked as sprites.
    // A scalar in a list at the top of the document has an empty key.
    void Walk(const YAML::Node& node, const std::string& key) {
        if (node.IsMap()) {
            for (const auto& entry : node)
                Walk(entry.second, entry.first.as<std::string>());
            return;
        }
        if (node.IsSequence()) {
            for (const auto& item : node)
                Walk(item, key);
            return;
        }
        // Null nodes, such as a key with nothing after it, end here and count as not set.
        if (!node.IsScalar()) return;
        const std::string& value = node.Scalar();
        const int line = node.Mark().line + 1;
        // Each key with a fixed meaning returns when it is done, so its value is not tried as a
        // sprite address afterwards.
        if (key == "template") {
            if (!_content.Documents.contains(value)) _report.Error(_file, line, "no template " + value);
            return;
        }
        if (key == "controller") {
            if (!_content.IsController(value)) _report.Error(_file, line, "no animator controller " + value);
            return;
        }
        if (key == "clip") {
            // The key "clip" serves sounds and animations alike, and the "Audio/" prefix tells
            // them apart.
            if (value.starts_with("Audio/")) {
                if (!_content.Sounds.contains(value)) _report.Error(_file, line, "no sound " + value);
            } else {
                CheckClip(value, line);
            }
            return;
        }
        // A button's click sound, by its name in the sound table.
        if (key == "sound") {
            // An empty name is accepted as having no sound.
            if (!value.empty() && !_soundTable.contains(value))
                _report.Error(_file, line, "the sound table has no sound " + value);
            return;
        }
        // A sprite field (sprite, pressedSprite, ...) or any text that starts with an atlas's name.
        const auto address = SplitAddress(value);
        // Either sign is enough. Under "pressedSprite" an address with an unknown atlas is
        // reported, because the key says it must be a sprite. Under any other key the same text
        // may be plain wording, so it is checked only when its first part is a known atlas. Lower
        // lets "sprite" and "pressedSprite" match alike.
        if (address && (_content.Atlases.contains(address->first) || Lower(key).ends_with("sprite")))
            CheckSprite(address->first, address->second, line);
    }

    // Checks that a controller agrees with itself. All clip and state names are collected before
    // any reference is tested, because a state's "next" may name a state that comes later in the
    // file.
    void CheckController(const YAML::Node& root) {
        std::set<std::string> clips, states;
        for (const auto& clip : root["clips"])
            clips.insert(clip.first.as<std::string>());
        for (const auto& state : root["states"])
            if (state["name"]) states.insert(state["name"].as<std::string>());
        for (const auto& state : root["states"]) {
            const int line = state.Mark().line + 1;
            // Both "clip" and "next" may be left out; they are tested only where they are given.
            if (state["clip"] && !clips.contains(state["clip"].as<std::string>()))
                _report.Error(_file, line, "no clip " + state["clip"].as<std::string>());
            if (state["next"] && !states.contains(state["next"].as<std::string>()))
                _report.Error(_file, line, "no state " + state["next"].as<std::string>());
        }
        if (root["default"] && !states.contains(root["default"].as<std::string>()))
            _report.Error(_file, root["default"].Mark().line + 1,
                          "no state " + root["default"].as<std::string>());
        // Without a trigger table the loop has nothing to visit, as yaml-cpp iterates an undefined
        // node as empty.
        for (const auto& trigger : root["triggers"])
            if (!states.contains(trigger.second.as<std::string>()))
                _report.Error(_file, trigger.second.Mark().line + 1,
                              "the trigger " + trigger.first.as<std::string>() + " leads to no state " +
                                  trigger.second.as<std::string>());
    }

    void CheckCatalogue(const YAML::Node& root) {
        // Both sections map an address to a template's path and follow the same rule. A catalogue
        // without "effects" passes, since the absent section yields no entries.
        for (const char* section : {"addresses", "effects"})
            for (const auto& entry : root[section]) {
                const std::string path = entry.second.as<std::string>();
                if (!_content.Documents.contains(path))
                    _report.Error(_file, entry.second.Mark().line + 1,
                                  "the address " + entry.first.as<std::string>() + " names no template " +
                                      path);
            }
    }

    const Content& _content;
    const std::map<std::string, std::string>& _soundTable;
    Report& _report;
    // The file under check, set anew by each call of Check.
    std::string _file;
};

// ---- The configuration

constexpr std::string_view UnitCatalogue = "Units/Catalogue";
// The catalogue names are keys into Documents, so they match only when the --content folders and
// prefixes lead to these very paths.
constexpr std::string_view LevelCatalogue = "Levels/Catalogue";

/// The values the configuration feeds into the code's names.
struct ConfigFacts {
    // May hold the same place twice; the names built from it then give the same message, which
    // Report keeps once.
    std::vector<std::pair<int, int>> Locations; // campaign levels and arena locations
    std::set<int> Troops, Generals, Avatars;
    std::set<std::string> Abilities;                    // the generals' abilities, in small letters
    std::map<std::string, std::string> VisualAddresses; // address -> what asks for it
    std::map<std::string, std::string> Sounds;          // sound type -> path
};

// Reads from the built image every row that ends up in a name. A missing image is thrown and not
// reported, because without the rows most of the later checks would have nothing to work on.
ConfigFacts ReadConfig(const fs::path& image) {
    const std::string bytes = ReadText(image);
    if (bytes.empty()) throw std::runtime_error(image.string() + ": the configuration image is missing");
    // The database is given a view of the bytes. They are declared before it and so are destroyed
    // after it.
    const MemoryDatabase database(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    namespace c = Game::Config;
    ConfigFacts facts;
    for (const c::LevelConfig& level : database.Get<c::LevelConfigTable>().All())
        facts.Locations.emplace_back(level.Chapter, level.Level);
    // A row without an address asks for nothing. When several rows share an address, emplace keeps
    // the first, so the message names the first row that wants it.
    const auto visual = [&](const c::EnemyUnitData& unit, const std::string& where) {
        if (!unit.VisualAddress.empty()) facts.VisualAddresses.emplace(unit.VisualAddress, where);
    };
    for (const c::LevelBotConfig& bot : database.Get<c::LevelBotConfigTable>().All()) {
        const std::string where =
            "level_bot_config chapter " + std::to_string(bot.Chapter) + " level " + std::to_string(bot.Level);
        visual(bot.Building, where);
        for (const c::EnemyUnitData& unit : bot.Units)
            visual(unit, where);
    }
    for (const c::FakePvpConfig& pvp : database.Get<c::FakePvpConfigTable>().All()) {
        const std::string where = "fake_pvp_config " + std::to_string(pvp.Id);
        // These places join the campaign levels, because both lead to the same form of name,
        // "chapter_<n>_level_<n>".
        facts.Locations.emplace_back(pvp.LocationId.Chapter, pvp.LocationId.Level);
        visual(pvp.Building, where);
        visual(pvp.General, where);
        for (const c::EnemyUnitData& unit : pvp.Units)
            visual(unit, where);
    }
    using Shared::Entities::Game::UnitType;
    for (const c::UnitConfig& unit : database.Get<c::UnitConfigTable>().All()) {
        if (unit.Type == UnitType::Troop) facts.Troops.insert(unit.Id);
        // Units that are neither troops nor generals feed no name and are passed over. An ability
        // goes in by its enumerator's name in small letters. One that is None, or that has no
        // name, adds nothing.
        if (unit.Type == UnitType::General) {
            facts.Generals.insert(unit.Id);
            if (auto name = mox::core::EnumName(unit.Ability); name && *name != "None")
                facts.Abilities.insert(Lower(std::string(*name)));
        }
    }
    for (const c::FakePlayersConfig& player : database.Get<c::FakePlayersConfigTable>().All())
        facts.Avatars.insert(player.AvatarId);
    for (const c::SoundConfig& sound : database.Get<c::SoundConfigTable>().All())
        facts.Sounds.emplace(sound.SoundType, sound.Path);
    return facts;
}

/// The configuration files, for naming where a row came from.
std::string ConfigFileOf(const fs::path& root, const std::string& needle) {
    // A plain text search over the YAML files, made only once there is something to report. The
    // first file that holds the text is taken, and directory order is not specified, so with
    // several matches it may be any of them. With no match the message falls back to the folder.
    for (const auto& entry : fs::directory_iterator(root / "content/config"))
        if (entry.path().extension() == ".yaml" && ReadText(entry.path()).find(needle) != std::string::npos)
            return fs::relative(entry.path(), root).string();
    return "content/config";
}

// ---- The code

struct Literal {
    // The text without quotes. An escape loses its backslash and keeps the next character as it
    // stands, so a backslash and n become a plain n.
    std::string Text;
    int Line;
    std::size_t Offset; // in the file's text with comments blanked
};

/// The file with its comments blanked out (lines kept), and its string literals.
struct SourceFile {
    std::string Path; // relative to the source root
    std::string Text;
    std::vector<Literal> Literals;

    [[nodiscard]] int LineAt(std::size_t offset) const {
        // Counts the line breaks before the offset. This gives the true line because ReadSource
        // overwrites comments in place, leaving both the length of the text and its line breaks as
        // they were.
        return 1 + static_cast<int>(
                       std::count(Text.begin(), Text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
    }
};

// One pass over the file that blanks comments and collects ordinary string literals. It has to
// know comments, characters and strings at once: a "//" inside a string is no comment, and a quote
// inside a comment opens no string. The strings stay in Text, since later searches match them
// together with the code around them.
SourceFile ReadSource(const fs::path& file, const std::string& relative) {
    SourceFile source{relative, ReadText(file), {}};
    std::string& text = source.Text;
    int line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n')
                text[i++] = ' ';
            // The inner loop stopped on the line break. Stepping back lets the outer loop meet it
            // and count the line.
            --i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            while (i + 1 < text.size() && !(text[i] == '*' && text[i + 1] == '/')) {
                // Line breaks inside the comment are counted here, because the outer loop does not
                // see them again, and are not blanked, so that LineAt stays right.
                if (text[i] == '\n')
                    ++line;
                else
                    text[i] = ' ';
                ++i;
            }
            if (i + 1 < text.size()) text[i] = text[i + 1] = ' ';
            // Leaves the index on the comment's last character, from which the outer loop moves
            // on.
            ++i;
        } else if (c == '\'') {
            // A character literal, perhaps '"' or '\''.
            std::size_t end = i + 1;
            // A backslash takes the next character with it, so an escaped quote does not end the
            // literal. Without this branch a quote character written as '"' would open a string
            // and swallow the code after it.
            while (end < text.size() && text[end] != '\'' && text[end] != '\n')
                end += text[end] == '\\' ? 2 : 1;
            i = end;
        } else if (c == 'R' && i + 1 < text.size() && text[i + 1] == '"' &&
                   (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1])))) {
            // The text between the quote and the bracket is the raw string's delimiter: one that
            // opens with R"re( ends only at )re". Raw strings are skipped and not collected, so
            // regular expressions are not taken for names.
            const std::size_t open = text.find('(', i);
            const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = text.find(close, open);
            // With no proper end the rest cannot be told apart, so the scan stops and keeps what
            // it has found.
            if (open == std::string::npos || end == std::string::npos) break;
            // The jump to the end passes over the line breaks inside the string, so they are added
            // here.
            line += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(i),
                                                text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
            i = end + close.size() - 1;
        } else if (c == '"') {
            std::string value;
            std::size_t end = i + 1;
            for (; end < text.size() && text[end] != '"' && text[end] != '\n'; ++end) {
                if (text[end] == '\\' && end + 1 < text.size()) ++end;
                value += text[end];
            }
            // The line and the offset are those of the opening quote.
            source.Literals.push_back({value, line, i});
            i = end;
        }
    }
    return source;
}

/// String constants of the code, by name: `constexpr std::string_view Name = "text";` and members
/// with a text default (`std::string Sound = "Click";`). A name defined twice with different texts
/// keeps both.
std::multimap<std::string, std::string> ReadConstants(const std::vector<SourceFile>& sources) {
    // The text must be followed directly by ';' or '}', so a value put together with '+' is not
    // taken for a constant. The name is stored without its class or namespace, which is why
    // unrelated members can share one key. Constants in comments are not found, as the comments
    // are blank by now.
    static const std::regex constant(
        R"((?:std::string_view|std::string|const char\s*\*)\s+(\w+)\s*(?:=\s*|\{\s*)\"([^\"]*)\"\s*[;}])");
    std::multimap<std::string, std::string> constants;
    for (const SourceFile& source : sources)
        for (auto it = std::sregex_iterator(source.Text.begin(), source.Text.end(), constant);
             it != std::sregex_iterator(); ++it)
            constants.emplace((*it)[1].str(), (*it)[2].str());
    return constants;
}

/// The texts an argument can stand for: a literal, a constant, or either side of `c ? a : b`.
std::vector<std::string> Resolve(std::string argument,
                                 const std::multimap<std::string, std::string>& constants) {
    std::vector<std::string> values;
    const auto question = argument.find('?');
    // A choice is split at the first '?' and the next ':', and each side is resolved in turn, so a
    // choice nested in the second side works too: won ? "Win" : "Lose" gives both texts. If that
    // colon starts a "::", the argument is not split.
    if (question != std::string::npos) {
        const auto colon = argument.find(':', question);
        if (colon != std::string::npos && argument[colon + 1] != ':') {
            for (std::string part :
                 {argument.substr(question + 1, colon - question - 1), argument.substr(colon + 1)})
                for (std::string& value : Resolve(part, constants))
                    values.push_back(std::move(value));
            return values;
        }
    }
    static const std::regex literal(R"(^\s*\"([^\"]*)\"\s*$)");
    // Qualifiers are dropped, so Sounds::Click is looked up as Click, the form in which
    // ReadConstants stores it.
    static const std::regex name(R"(^\s*(?:\w+::)*(\w+)\s*$)");
    std::smatch match;
    if (std::regex_match(argument, match, literal)) return {match[1].str()};
    if (std::regex_match(argument, match, name)) {
        // All texts under the name are returned, and each of them then has to exist.
        auto [from, to] = constants.equal_range(match[1].str());
        for (auto it = from; it != to; ++it)
            values.push_back(it->second);
    }
    // Empty for a parameter, a variable or an expression. Callers loop over the result, so a value
    // known only at run time is not checked and causes no message.
    return values;
}

/// The arguments of every call `function(...)` in the file, with their lines.
std::vector<std::pair<std::vector<std::string>, int>> CallsOf(const SourceFile& source,
                                                              const std::string& function) {
    std::vector<std::pair<std::vector<std::string>, int>> calls;
    // The word boundary keeps a longer name out: a search for "Trigger" does not find
    // "SetTrigger(". The match ends on the opening bracket, so the arguments start right after it.
    const std::regex call("\\b" + function + R"(\s*\()");
    for (auto it = std::sregex_iterator(source.Text.begin(), source.Text.end(), call);
         it != std::sregex_iterator(); ++it) {
        std::size_t i = static_cast<std::size_t>(it->position() + it->length());
        // A declaration or definition ("void PlaySound(std::string_view ...") is no call.
        const std::size_t lineStart = source.Text.rfind('\n', static_cast<std::size_t>(it->position())) + 1;
        const std::string before =
            source.Text.substr(lineStart, static_cast<std::size_t>(it->position()) - lineStart);
        if (std::regex_search(before, std::regex(R"((void|bool|auto|Task<[^>]*>)\s+(\w+::)*$)"))) continue;
        // Starts with one empty argument, so front() is valid even for a call without arguments.
        std::vector<std::string> arguments(1);
        int depth = 0;
        // Splits at commas outside nested brackets. Trigger(rig, Pick(a, b), "x") gives three
        // arguments, because the comma inside Pick is met at depth 1.
        for (; i < source.Text.size(); ++i) {
            const char c = source.Text[i];
            // A string is copied whole, quotes included, so that a comma or bracket in it is not
            // read as code and Resolve can still recognise the literal.
            if (c == '"') {
                const std::size_t end = source.Text.find('"', i + 1);
                arguments.back() += source.Text.substr(i, end - i + 1);
                i = end;
                continue;
            }
            if (c == '(' || c == '{' || c == '[') ++depth;
            if (c == ')' || c == '}' || c == ']') {
                // A closing bracket at depth 0 belongs to the call itself and ends its arguments.
                if (depth == 0) break;
                --depth;
            }
            if (c == ',' && depth == 0) {
                arguments.emplace_back();
                continue;
            }
            arguments.back() += c;
        }
        calls.emplace_back(std::move(arguments), source.LineAt(static_cast<std::size_t>(it->position())));
    }
    return calls;
}

/// A name the code builds from parts, with the configuration rows that feed it.
struct CodeName {
    // Must be spelled as SourceFile::Path is, since Find compares the whole string.
    std::string File;                // where the code builds it
    // Each piece must equal a whole literal of the file; being part of a longer one does not
    // count. There must be at least one, because the first gives the line for the messages.
    std::vector<std::string> Pieces; // literals that must stay in that file
    // Each entry sets either the atlas or the catalogue, and CheckCodeNames looks at the atlas
    // first.
    std::string Atlas;               // a sprite of this atlas, or (empty) an address of Catalogue
    std::string Catalogue;
    std::function<std::vector<std::string>(const ConfigFacts&)> Expand;
    /// The field a template must wire for the code to ask at all (the code skips the sprite otherwise).
    std::string OnlyWithField;
};

/// "prefix<id>" for each id.
std::vector<std::string> Numbered(const std::set<int>& ids, const std::string& prefix) {
    // The ids 1 and 4 with the prefix "unit_" give "unit_1" and "unit_4", in rising order because
    // the set is sorted.
    std::vector<std::string> names;
    for (int id : ids)
        names.push_back(prefix + std::to_string(id));
    return names;
}

// The table of names put together at run time. When such a name changes in the code, its entry
// must change with it: a changed piece is noticed, but a new way of joining the same pieces is
// not. Expand has to build the name exactly as the code does.
std::vector<CodeName> CodeNames() {
    return {
        {.File = "src/battle/presentation/Warfray.cpp",
         .Pieces = {"chapter_", "_level_"},
         .Catalogue = std::string(LevelCatalogue),
         .Expand =
             [](const ConfigFacts& facts) {
                 // Chapter 2 and level 5 give "chapter_2_level_5".
                 std::vector<std::string> names;
                 for (auto [chapter, level] : facts.Locations)
                     names.push_back("chapter_" + std::to_string(chapter) + "_level_" +
                                     std::to_string(level));
                 return names;
             }},
        {.File = "src/battle/presentation/Warfray.cpp",
         .Pieces = {"general_", "_bot"},
         .Catalogue = std::string(UnitCatalogue),
         .Expand =
             [](const ConfigFacts& facts) {
                 std::vector<std::string> names;
                 // Each ability needs two addresses, the plain one and the one that ends in
                 // "_bot".
                 for (const std::string& ability : facts.Abilities) {
                     names.push_back("general_" + ability);
                     names.push_back("general_" + ability + "_bot");
                 }
                 return names;
             }},
        // The battle's player side is visual set 1 (BattleSetup).
        {.File = "src/battle/presentation/WarfrayAddressableHolder.cpp",
         .Pieces = {"_player_", "troop", "general"},
         .Catalogue = std::string(UnitCatalogue),
         .Expand =
             [](const ConfigFacts& facts) {
                 std::vector<std::string> names = Numbered(facts.Troops, "troop_player_1_");
                 for (std::string& name : Numbered(facts.Generals, "general_player_1_"))
                     names.push_back(std::move(name));
                 return names;
             }},
        {.File = "src/ui/screens/summon/SummoningScene.cpp",
         .Pieces = {"troop_player_1_"},
         .Catalogue = std::string(UnitCatalogue),
         .Expand = [](const ConfigFacts& facts) { return Numbered(facts.Troops, "troop_player_1_"); }},
        {.File = "src/ui/screens/base/HeroTowerScene.cpp",
         .Pieces = {"general_player_1_"},
         .Catalogue = std::string(UnitCatalogue),
         .Expand = [](const ConfigFacts& facts) { return Numbered(facts.Generals, "general_player_1_"); }},
        {.File = "src/ui/screens/troops/TroopsWindow.cpp",
         .Pieces = {"warfray_unit_purchase", "general_", "unit_"},
         .Atlas = "warfray_unit_purchase",
         .Expand =
             [](const ConfigFacts& facts) {
                 // Troops and generals share this atlas and differ by prefix, so a troop and a
                 // general with the same id still have separate sprites.
                 std::vector<std::string> names = Numbered(facts.Troops, "unit_");
                 for (std::string& name : Numbered(facts.Generals, "general_"))
                     names.push_back(std::move(name));
                 return names;
             }},
        {.File = "src/battle/presentation/hud/TroopPurchaseWindow.cpp",
         .Pieces = {"warfray_unit_purchase", "unit_"},
         .Atlas = "warfray_unit_purchase",
         .Expand = [](const ConfigFacts& facts) { return Numbered(facts.Troops, "unit_"); }},
        {.File = "src/ui/screens/troops/TroopsWindow.cpp",
         .Pieces = {"battle_unit_weapons_ui", "weapon_"},
         .Atlas = "battle_unit_weapons_ui",
         .Expand = [](const ConfigFacts& facts) { return Numbered(facts.Troops, "weapon_"); },
         .OnlyWithField = "weaponImage"},
        {.File = "src/battle/presentation/hud/TroopPurchaseWindow.cpp",
         .Pieces = {"battle_unit_weapons_ui", "weapon_"},
         .Atlas = "battle_unit_weapons_ui",
         .Expand = [](const ConfigFacts& facts) { return Numbered(facts.Troops, "weapon_"); },
         .OnlyWithField = "weaponImage"},
        {.File = "src/battle/presentation/hud/WarfrayHud.cpp",
         .Pieces = {"avatar", "avatar_"},
         .Atlas = "avatar",
         .Expand = [](const ConfigFacts& facts) { return Numbered(facts.Avatars, "avatar_"); }},
        {.File = "src/battle/presentation/hud/OutcomeScreen.cpp",
         .Pieces = {"avatar", "avatar_"},
         .Atlas = "avatar",
         .Expand = [](const ConfigFacts& facts) { return Numbered(facts.Avatars, "avatar_"); }},
    };
}

/// Which rigs a piece of code drives with animator triggers, and what it falls back on.
struct TriggerUser {
    std::string File;
    // Matched as a whole word by CallsOf, whatever object the call is made on.
    std::string Function; // the call whose arguments are triggers
    std::size_t Argument; // which argument is the trigger; the next one, when given, its fallback
    std::function<std::set<std::string>(const Content&, const ConfigFacts&)> Rigs; // controller paths
    /// A rig studio plays a controller's default state when it has neither the trigger nor its
    /// fallback (RigStudio::Trigger): the state that stands in for the trigger there, or empty when
    /// a missing trigger is a fault.
    std::string DefaultStateStandsIn;
};

// Follows each address from the unit catalogue to its template, and from there to the controllers
// of the Animator components listed at the template's root. A broken step is skipped without a
// message, because the catalogue check reports a template that does not exist. Units that share a
// controller add it once.
std::set<std::string> ControllersOf(const Content& content, const std::vector<std::string>& addresses) {
    std::set<std::string> controllers;
    const auto catalogue = content.Catalogue(UnitCatalogue);
    for (const std::string& address : addresses) {
        auto it = catalogue.find(address);
        if (it == catalogue.end()) continue;
        auto document = content.Documents.find(it->second);
        if (document == content.Documents.end()) continue;
        for (const auto& component : document->second.Root["components"])
            if (component["Animator"] && component["Animator"]["controller"])
                controllers.insert(component["Animator"]["controller"].as<std::string>());
    }
    return controllers;
}

// The table of code that sets triggers. The argument index differs because the battle view's calls
// carry something before the trigger, while the two scenes pass the trigger first.
std::vector<TriggerUser> TriggerUsers() {
    return {
        // Every unit of the battle: the catalogue's rigs but the generals' sceneries.
        {.File = "src/battle/presentation/BattleUnitView.cpp",
         .Function = "Trigger",
         .Argument = 1,
         .Rigs =
             [](const Content& content, const ConfigFacts&) {
                 std::vector<std::string> addresses;
                 // This drops the addresses that CodeNames builds from abilities, such as
                 // "general_<ability>_bot", and keeps "general_player_1_3" along with everything
                 // that does not start with "general_".
                 for (const auto& [address, path] : content.Catalogue(UnitCatalogue))
                     if (!address.starts_with("general_") || address.starts_with("general_player_"))
                         addresses.push_back(address);
                 return ControllersOf(content, addresses);
             }},
        {.File = "src/ui/screens/summon/SummoningScene.cpp",
         .Function = "Trigger",
         .Argument = 0,
         .Rigs =
             [](const Content& content, const ConfigFacts& facts) {
                 return ControllersOf(content, Numbered(facts.Troops, "troop_player_1_"));
             }},
        {.File = "src/ui/screens/base/HeroTowerScene.cpp",
         .Function = "Trigger",
         .Argument = 0,
         .Rigs =
             [](const Content& content, const ConfigFacts& facts) {
                 return ControllersOf(content, Numbered(facts.Generals, "general_player_1_"));
             },
         // "idle" returns the general to rest, which is where a controller starts.
         .DefaultStateStandsIn = "Idle"},
    };
}

// Checks the names that the C++ sources ask for. It owns the scanned sources and the constants
// found in them, and only refers to the content, the facts and the report, which must outlive it.
class CodeCheck {
public:
    CodeCheck(fs::path root, const Content& content, const ConfigFacts& facts, Report& report,
              std::vector<SourceFile> sources)
        : _root(std::move(root)),
          _content(content),
          _facts(facts),
          _report(report),
          _sources(std::move(sources)),
          _constants(ReadConstants(_sources)) {}

    void Run() {
        // These two checks read names straight from the text of each file. The two after the loop
        // work from the tables CodeNames and TriggerUsers instead.
        for (const SourceFile& source : _sources) {
            CheckLiterals(source);
            CheckSounds(source);
        }
        CheckCodeNames();
        CheckTriggers();
    }

private:
    // Null when no scanned file has that path. The pointer stays valid because the sources do not
    // change after construction.
    [[nodiscard]] const SourceFile* Find(const std::string& path) const {
        for (const SourceFile& source : _sources)
            if (source.Path == path) return &source;
        return nullptr;
    }

    void CheckSprite(const SourceFile& source, int line, const std::string& atlas,
                     const std::string& sprite) {
        if (!_content.Atlases.contains(atlas))
            _report.Error(source.Path, line, "no atlas " + atlas + " (for the sprite " + sprite + ")");
        else if (!_content.HasSprite(atlas, sprite))
            _report.Error(source.Path, line, "the atlas " + atlas + " has no sprite " + sprite);
    }

    void CheckPath(const SourceFile& source, int line, const std::string& value) {
        // Three forms are told apart: "Scenes/Map.yaml" is looked up without its ending, as the
        // document keys have none; "Animations/Popup#Show" needs both the controller and the
        // state; anything else must be a document as it stands.
        if (value.ends_with(".yaml")) {
            if (!_content.Documents.contains(value.substr(0, value.size() - 5)))
                _report.Error(source.Path, line, "no content file " + value);
        } else if (value.find('#') != std::string::npos) {
            const auto hash = value.find('#');
            const std::string controller = value.substr(0, hash);
            if (!_content.IsController(controller))
                _report.Error(source.Path, line, "no animator controller " + controller);
            else if (!_content.States(controller).contains(value.substr(hash + 1)))
                _report.Error(source.Path, line,
                              "the controller " + controller + " has no state " + value.substr(hash + 1));
        } else if (!_content.Documents.contains(value)) {
            _report.Error(source.Path, line, "no template " + value);
        }
    }

    void CheckLiterals(const SourceFile& source) {
        static const std::regex path(
            R"(^(Prefabs|Units|Levels|Scenes|Animations)/[A-Za-z0-9_/]*[A-Za-z0-9_](\.yaml|#\w+)?$)");
        // The path expression must match the whole literal and does not allow a slash at the end,
        // so a folder constant such as "Prefabs/" is not reported as a missing template. It is
        // checked further down, joined with the name that follows it.
        for (const Literal& literal : source.Literals) {
            if (std::regex_match(literal.Text, path)) {
                CheckPath(source, literal.Line, literal.Text);
                // A literal that is a path is done with and is not tried as a sprite address.
                continue;
            }
            // Code holds many texts of the form a/b, so here only a known atlas marks one as a
            // sprite.
            if (auto address = SplitAddress(literal.Text);
                address && _content.Atlases.contains(address->first))
                CheckSprite(source, literal.Line, address->first, address->second);
        }
        // An address written as its two parts: {"atlas", "sprite"} or ("atlas", "sprite").
        static const std::regex pair(R"re([{(]\s*"([a-z][a-z0-9_]*)"\s*,\s*"([A-Za-z0-9_]+)"\s*[})])re");
        // Runs over the text and not the literals, because only the brackets and the comma show
        // that two strings belong together. The closing bracket must follow the second string, so
        // longer lists do not match.
        for (auto it = std::sregex_iterator(source.Text.begin(), source.Text.end(), pair);
             it != std::sregex_iterator(); ++it)
            if (_content.Atlases.contains((*it)[1].str()))
                CheckSprite(source, source.LineAt(static_cast<std::size_t>(it->position())), (*it)[1].str(),
                            (*it)[2].str());
        // A folder constant and a name: std::string(WindowsFolder) + "Map".
        static const std::regex joined(R"re((\w+)\)?\s*\+\s*"([A-Za-z0-9_]+)")re");
        // The optional bracket in the expression covers a constant wrapped in std::string(...).
        // With a constant Folder of "Prefabs/", both Folder + "Map" and std::string(Folder) +
        // "Map" lead to "Prefabs/Map".
        for (auto it = std::sregex_iterator(source.Text.begin(), source.Text.end(), joined);
             it != std::sregex_iterator(); ++it) {
            auto [from, to] = _constants.equal_range((*it)[1].str());
            for (auto constant = from; constant != to; ++constant) {
                const std::string value = constant->second + (*it)[2].str();
                // The constant must end in a slash, so that the literal is the whole last part of
                // the path. A constant ending inside a name may have more pieces added behind it,
                // and the join would be just a fragment.
                if (std::regex_match(value, path) && constant->second.ends_with("/"))
                    CheckPath(source, source.LineAt(static_cast<std::size_t>(it->position())), value);
            }
        }
    }

    void CheckSounds(const SourceFile& source) {
        // In all three calls the first argument is the sound type. It is looked up in the
        // configuration's table here; whether the type's path leads to a real sound is checked in
        // CheckCodeNames.
        for (const char* function : {"PlaySound", "PlayTheme", "StopSound"})
            for (const auto& [arguments, line] : CallsOf(source, function))
                for (const std::string& type : Resolve(arguments.front(), _constants))
                    if (!_facts.Sounds.contains(type))
                        _report.Error(source.Path, line, "the sound table has no sound " + type);
    }

    void CheckCodeNames() {
        // The fields the templates wire, for the code that asks for a sprite only when one is.
        std::set<std::string> wired;
        for (const auto& [path, document] : _content.Documents)
            CollectKeys(document.Root, wired);
        for (const CodeName& name : CodeNames()) {
            const SourceFile* source = Find(name.File);
            if (!source) {
                _report.Error(name.File,
                              "the file that builds these names is gone; update CodeNames in tools/atlas");
                // Without the file there are no literals to compare and no line to point to, so
                // the entry is not expanded.
                continue;
            }
            for (const std::string& piece : name.Pieces) {
                const bool present =
                    std::ranges::any_of(source->Literals, [&](const Literal& l) { return l.Text == piece; });
                if (!present)
                    _report.Error(name.File, "no longer builds names from \"" + piece +
                                                 "\"; update CodeNames in tools/atlas");
            }
            // Stands after the test of the pieces, so an outdated entry is reported even when no
            // template wires the field.
            if (!name.OnlyWithField.empty() && !wired.contains(name.OnlyWithField)) continue;
            const int line = LineOf(*source, name.Pieces.front());
            for (const std::string& value : name.Expand(_facts)) {
                if (!name.Atlas.empty()) {
                    CheckSprite(*source, line, name.Atlas, value);
                } else if (!_content.Catalogue(name.Catalogue).contains(value)) {
                    _report.Error(name.File, line,
                                  std::string(name.Catalogue) + ".yaml has no address " + value);
                }
            }
        }
        // Every currency's icon, as the code names it (the menus show version 1).
        for (const auto& member : mox::core::EnumMembers<Game::Currency::CurrencyType>) {
            // The count plays no part in finding the icon, so 0 will do. Types without an icon
            // give an empty name and are skipped. SummonRegular, for one, asks for
            // "icon_common_1".
            const std::string sprite = Game::Currency::CurrencySpriteName({member.Value, 0}, 1);
            const std::string atlas(Game::Currency::CurrencyAtlas);
            if (!sprite.empty() && !_content.HasSprite(atlas, sprite))
                _report.Error("src/values/Currency.cpp", "the atlas " + atlas + " has no sprite " + sprite +
                                                             " for " + std::string(member.Name));
        }
        // Addresses the configuration's rows give the battle.
        const auto units = _content.Catalogue(UnitCatalogue);
        // The fault lies with a configuration row here, so the message names the configuration
        // file and the row that asked, not a source file.
        for (const auto& [address, where] : _facts.VisualAddresses)
            if (!units.contains(address))
                _report.Error(ConfigFileOf(_root, address), std::string(UnitCatalogue) +
                                                                ".yaml has no address " + address + " (" +
                                                                where + ")");
        // Completes the chain from code to sound: CheckSounds makes sure that the type is in the
        // table, and this makes sure that its path is built from a score or a recipe. The search
        // text "SoundType: " with the type finds the file that defines the row.
        for (const auto& [type, path] : _facts.Sounds)
            if (!_content.Sounds.contains(path))
                _report.Error(ConfigFileOf(_root, "SoundType: " + type),
                              "the sound " + type + " plays " + path + ", which no score or recipe makes");
    }

    // Takes the keys of maps at every depth, also inside lists. Scalars add nothing, so a field's
    // name counts only as a key and not when it appears as a value.
    static void CollectKeys(const YAML::Node& node, std::set<std::string>& keys) {
        if (node.IsMap())
            for (const auto& entry : node) {
                keys.insert(entry.first.as<std::string>());
                CollectKeys(entry.second, keys);
            }
        else if (node.IsSequence())
            for (const auto& item : node)
                CollectKeys(item, keys);
    }

    static int LineOf(const SourceFile& source, const std::string& piece) {
        for (const Literal& literal : source.Literals)
            if (literal.Text == piece) return literal.Line;
        return 1;
    }

    // Requires that each trigger a call may set is known to every controller the code may drive,
    // through the trigger itself, its fallback, or the default state where the entry allows that.
    // One call can meet many rigs, so a single controller that lacks all of these is enough for a
    // message.
    void CheckTriggers() {
        for (const TriggerUser& user : TriggerUsers()) {
            const SourceFile* source = Find(user.File);
            if (!source) {
                _report.Error(
                    user.File,
                    "the file that sets these triggers is gone; update TriggerUsers in tools/atlas");
                continue;
            }
            const std::set<std::string> controllers = user.Rigs(_content, _facts);
            // With no controllers the loops below would find nothing lacking and pass, so the
            // empty set is reported by itself.
            if (controllers.empty()) _report.Error(user.File, "drives no rig the catalogue names");
            const auto calls = CallsOf(*source, user.Function);
            // Likewise, a renamed function would leave nothing to check, and the entry would go
            // stale unnoticed.
            if (calls.empty())
                _report.Error(user.File, "sets no trigger through " + user.Function +
                                             "; update TriggerUsers in tools/atlas");
            for (const auto& [arguments, line] : calls) {
                // A call too short to reach the trigger's position sets none by this count and is
                // passed over.
                if (arguments.size() <= user.Argument) continue;
                const std::vector<std::string> triggers = Resolve(arguments[user.Argument], _constants);
                // Only the argument right after the trigger is read as the fallback. It may
                // resolve to several texts or, for a run-time value, to none.
                const std::vector<std::string> fallbacks =
                    arguments.size() > user.Argument + 1 ? Resolve(arguments[user.Argument + 1], _constants)
                                                         : std::vector<std::string>{};
                for (const std::string& trigger : triggers) {
                    // Collects all the controllers that lack this trigger, so one call gives one
                    // message with a list.
                    std::string lacking;
                    for (const std::string& controller : controllers) {
                        const auto table = _content.Triggers(controller);
                        if (table.contains(trigger)) continue;
                        // One known fallback is enough. In HeroTowerScene a controller whose
                        // default state is "Idle" also passes for any trigger it lacks, while one
                        // with another default state passes only through its table.
                        const bool fallback =
                            std::ranges::any_of(fallbacks,
                                                [&](const std::string& f) { return table.contains(f); }) ||
                            (!user.DefaultStateStandsIn.empty() &&
                             _content.DefaultState(controller) == user.DefaultStateStandsIn);
                        if (!fallback) lacking += (lacking.empty() ? "" : ", ") + controller;
                    }
                    if (!lacking.empty())
                        _report.Error(user.File, line,
                                      "no trigger " + trigger +
                                          (fallbacks.empty() ? "" : " nor its fallback") +
                                          " in the controllers " + lacking);
                }
            }
        }
    }

    // Used only to find the configuration file for a message.
    fs::path _root;
    const Content& _content;
    const ConfigFacts& _facts;
    Report& _report;
    // Must stay declared before _constants. Members are initialised in this order, and _constants
    // is read from the sources that have been moved in here; the other way round it would read a
    // vector that does not exist yet.
    std::vector<SourceFile> _sources;
    std::multimap<std::string, std::string> _constants;
};

} // namespace

// Exit status 2 stands for a wrong command line, 1 for missing names or a failure on the way, and
// 0 for success.
int main(int argc, char** argv) {
    fs::path root, image, stamp;
    std::vector<std::pair<std::string, std::string>> folders;
    // Options come in pairs of a name and its value, hence the step of 2.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--source")
            root = value;
        else if (option == "--config")
            image = value;
        else if (option == "--stamp")
            stamp = value;
        else if (option == "--content") {
            // "content/ui=Prefabs" gives the folder "content/ui" and the prefix "Prefabs". Without
            // '=' the whole value is the folder and the prefix is empty. This option may be
            // repeated, while a repeated other option keeps its last value.
            const auto equals = value.find('=');
            folders.emplace_back(value.substr(0, equals),
                                 equals == std::string::npos ? "" : value.substr(equals + 1));
        } else {
            std::cerr << "varnox-content-check: unknown option " << option << '\n';
            return 2;
        }
    }
    // The stamp is left out of this test because the check can run without one.
    if (root.empty() || image.empty() || folders.empty()) {
        std::cerr << "usage: varnox-content-check --source ROOT --config IMAGE [--stamp FILE] --content "
                     "DIR[=PREFIX]...\n";
        return 2;
    }
    try {
        Report report;
        Content content;
        // All folders are read before anything is checked, because a document may refer to one in
        // a folder that comes later.
        for (const auto& [folder, prefix] : folders)
            ReadContentFolder(content, report, root, folder, prefix);
        ReadSounds(content, root);
        // The facts come before both checkers, which keep references to them, and stay in place
        // until the end of the block.
        const ConfigFacts facts = ReadConfig(image);
        DocumentCheck documents(content, facts.Sounds, report);
        for (const auto& [path, document] : content.Documents)
            documents.Check(document);

        std::vector<SourceFile> sources;
        // Headers are read as well as .cpp files, since the constants that Resolve looks up may be
        // defined there.
        for (const auto& entry : fs::recursive_directory_iterator(root / "src"))
            if (entry.is_regular_file() &&
                (entry.path().extension() == ".cpp" || entry.path().extension() == ".h"))
                sources.push_back(ReadSource(entry.path(), fs::relative(entry.path(), root).string()));
        // The sources are complete before the checker is built, because its constructor collects
        // the constants from all of them, and a constant may be used in another file than its own.
        CodeCheck code(root, content, facts, report, std::move(sources));
        code.Run();

        if (!report.Empty()) {
            report.Print();
            return 1;
        }
        // The file is opened only here, so a failed run leaves an earlier stamp as it was. The
        // temporary stream is closed at the end of the statement.
        if (!stamp.empty()) std::ofstream(stamp) << "content names checked\n";
        return 0;
    } catch (const std::exception& error) {
        // Reached for failures that stop the whole run, such as a missing image or a source folder
        // that cannot be listed. Problems gathered up to then are not printed.
        std::cerr << "varnox-content-check: " << error.what() << '\n';
        return 1;
    }
}
