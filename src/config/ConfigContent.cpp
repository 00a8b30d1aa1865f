/*
 * Turns YAML text into typed table rows, checks the rows against one another and hands them to
 * DatabaseBuilder for the image; DumpYaml goes the other way. AddFile passes its text to AddText,
 * which picks the table type by name and lets YamlReader fill the rows. The rows gather in
 * ContentCompiler's Rows over several calls, next to the file and line they came from. Unreadable
 * text or values throw at once, while broken rules are collected by Check, so one run can report
 * several. BuildImage runs Check itself, so all files must be added before it: references between
 * tables are looked up in what has been read so far.
 */
#include "config/ConfigContent.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace Game::Config {

namespace {

using Shared::Entities::Game::UnitType;

// The place a row was read from, kept so that a rule checked long after parsing can still point at
// the row.
struct Location {
    std::string File;
    int Line = 0;
};

// Rows and Where run in parallel: Where[i] is the origin of Rows[i]. The checks therefore sort
// lists of indices and leave both vectors in reading order.
template <class Table>
struct TableContent {
    std::vector<typename Table::Row> Rows;
    std::vector<Location> Where;
};

// Maps a TypeList of tables to a tuple with one TableContent per table. TableContent is a template
// over the table, not its row type, so std::get by type still tells apart two tables that share a
// row type.
template <class List>
struct ContentTuple;
template <class... Tables>
struct ContentTuple<mox::serialization::TypeList<Tables...>> {
    using Type = std::tuple<TableContent<Tables>...>;
};

// The name a record has in messages: its own FullName where the type declares one, otherwise the
// serializer's name for the type.
template <class T>
std::string_view RecordName() {
    if constexpr (requires { T::FullName; })
        return T::FullName;
    else
        return mox::serialization::TypeName<T>();
}

int LineOf(const YAML::Node& node) { return node.Mark().line + 1; }

// Converts nodes by the type of the target field, not by what the YAML looks like. The first value
// that does not fit ends the reading with a ContentError carrying the file name and the node's
// line.
class YamlReader {
public:
    explicit YamlReader(std::string file) : _file(std::move(file)) {}

    [[noreturn]] void Fail(const YAML::Node& node, const std::string& reason) const {
        throw ContentError({{_file, LineOf(node), reason}});
    }

    // Null is an error for bools, numbers and enumerations, because Scalar rejects it. It gives an
    // empty text, optional or list, and leaves a record's fields as they were.
    template <class T>
    void Read(const YAML::Node& node, T& value) const {
        // Just these two spellings count; yaml-cpp's own bool conversion, which also takes words
        // such as yes and on, is not used.
        if constexpr (std::same_as<T, bool>) {
            const auto text = Scalar(node, "true or false");
            if (text == "true")
                value = true;
            else if (text == "false")
                value = false;
            else
                Fail(node, "expected true or false, found '" + text + "'");
        } else if constexpr (std::integral<T> || std::floating_point<T>) {
            const auto text = Scalar(node, "a number");
            const auto end = text.data() + text.size();
            // from_chars stops at the first character it cannot use, so success alone is not
            // enough: for an integer field "12x" parses as 12 with at on the x, and "1.5" stops at
            // the dot. Comparing at with end rejects both. Leading spaces and a plus sign are
            // refused too, and 300 for an 8-bit field is reported as out of range.
            const auto [at, error] = std::from_chars(text.data(), end, value);
            if (error == std::errc::result_out_of_range) Fail(node, "'" + text + "' does not fit its field");
            if (error != std::errc() || at != end) Fail(node, "expected a number, found '" + text + "'");
        } else if constexpr (std::is_enum_v<T>) {
            value = ReadEnum<T>(node);
        } else if constexpr (std::same_as<T, std::string>) {
            value = node.IsNull() ? std::string() : Scalar(node, "a text");
        } else if constexpr (mox::serialization::IsOptional<T>) {
            if (node.IsNull())
                value.reset();
            else
                Read(node, value.emplace());
        } else if constexpr (mox::serialization::IsVector<T>) {
            // Clearing first means the list in the file replaces any default elements instead of
            // being appended to them.
            value.clear();
            if (node.IsNull()) return;
            if (!node.IsSequence()) Fail(node, "expected a list");
            for (const auto& element : node)
                Read(element, value.emplace_back());
        } else {
            static_assert(mox::core::Record<T>);
            ReadRecord(node, value);
        }
    }

    // Fills a record by position from a list or by name from a map. Fields that are not mentioned
    // keep the value they had on entry, so callers pass a freshly constructed record to get the
    // defaults. For example, [Coins, 50] sets the first two fields of a PlayerCurrency and leaves
    // the rest alone.
    template <class R>
    void ReadRecord(const YAML::Node& node, R& record) const {
        if (node.IsSequence()) {
            // A shorter list is fine, but a longer one has elements with no field to go to and is
            // refused before anything is read.
            if (node.size() > mox::core::FieldCount<R>)
                Fail(node, std::string(RecordName<R>()) + " has only " +
                               std::to_string(mox::core::FieldCount<R>) + " fields");
            mox::core::ForEachFieldIndexed(record, [&](auto index, std::string_view, auto& field) {
                // index is a compile-time constant wrapped in an object; index() unwraps it for
                // the subscript. The comparison keeps trailing fields untouched when the list is
                // short.
                if (index < node.size()) Read(node[index()], field);
            });
        } else if (node.IsMap()) {
            for (const auto& entry : node) {
                const auto name = Scalar(entry.first, "a field name");
                bool found = false;
                // The field types differ, so the name is compared with each field in turn and the
                // matching one is read with its own type. The visit goes on after a match, and
                // found turns the remaining calls into no-ops.
                mox::core::ForEachField(record, [&](std::string_view fieldName, auto& field) {
                    if (!found && fieldName == name) {
                        found = true;
                        Read(entry.second, field);
                    }
                });
                // Unknown names are errors, so a misspelt field cannot silently leave its default
                // in place. The key's node is passed so that the message gives the key's line.
                if (!found)
                    Fail(entry.first, "unknown field '" + name + "' of " + std::string(RecordName<R>()));
            }
        } else if (!node.IsNull()) {
            Fail(node, "expected the fields of " + std::string(RecordName<R>()) + " as a map or a list");
        }
    }

private:
    // Expects a single value: lists, maps and null all fail here, with expected completing the
    // message.
    std::string Scalar(const YAML::Node& node, const std::string& expected) const {
        if (!node.IsScalar()) Fail(node, "expected " + expected);
        return node.Scalar();
    }

    // Splits the text at | and combines the parts with a bitwise or; a part may be a member name
    // or a number. With members A = 1 and B = 2, "A | B" gives 1 | 2 = 3, and so does "A | 2".
    template <class E>
    E ReadEnum(const YAML::Node& node) const {
        using U = std::underlying_type_t<E>;
        const auto text = Scalar(node, "a member of " + std::string(mox::serialization::TypeName<E>()));
        U bits = 0;
        std::istringstream parts(text);
        for (std::string part; std::getline(parts, part, '|');) {
            // Trims the spaces around the bar. For a part of spaces only, both searches return
            // npos: the first erase empties the part, and npos + 1 wraps to 0, which makes the
            // second erase harmless. The empty part then fails as no member.
            part.erase(0, part.find_first_not_of(' '));
            part.erase(part.find_last_not_of(' ') + 1);
            U number = 0;
            const auto end = part.data() + part.size();
            if (const auto member = mox::core::EnumFromName<E>(part))
                bits |= static_cast<U>(*member);
            else if (const auto [at, error] = std::from_chars(part.data(), end, number);
                     error == std::errc() && at == end)
                bits |= number;
            else
                Fail(node,
                     "'" + part + "' is no member of " + std::string(mox::serialization::TypeName<E>()));
        }
        return static_cast<E>(bits);
    }

    std::string _file;
};

// ---- writing YAML back -------------------------------------------------------------------------

template <class T>
void Emit(YAML::Emitter& out, const T& value);

// The counterpart of ReadEnum: a member name, names joined with a bar, or a plain number, all of
// which ReadEnum accepts. It also words enumerations in the rule messages.
template <class E>
std::string EnumText(E value) {
    using U = std::underlying_type_t<E>;
    // An exact member wins over a combination, so a named mask is written as its one name. A named
    // zero is caught here as well, which matters because the loop below skips zero.
    if (const auto name = mox::core::EnumName(value)) return std::string(*name);
    // Flags: the members whose bits make up the value, when they do so exactly.
    std::string text;
    U rest = static_cast<U>(value);
    for (const auto& member : mox::core::EnumMembers<E>) {
        const auto bits = static_cast<U>(member.Value);
        // A member with no bits would match every value, so it is left out. Matched bits are
        // removed from rest: for 3 with A = 1 and B = 2, rest goes 3, 2, 0 and the text is "A |
        // B".
        if (bits != 0 && (rest & bits) == bits) {
            (text += text.empty() ? "" : " | ") += member.Name;
            rest &= ~bits;
        }
    }
    // Bits that no member covers make the names incomplete, so the whole value is written as a
    // number: 7 with just A = 1 and B = 2 leaves 4 in rest and comes out as "7". An unnamed zero
    // comes out as "0".
    return rest == 0 && !text.empty() ? text : std::to_string(static_cast<U>(value));
}

template <class T>
void Emit(YAML::Emitter& out, const T& value) {
    if constexpr (std::same_as<T, bool>) {
        out << (value ? "true" : "false");
    } else if constexpr (std::floating_point<T>) {
        // to_chars without a precision writes the shortest text that from_chars reads back as the
        // same value, and it does not depend on the locale.
        char text[64];
        const auto end = std::to_chars(text, text + sizeof text, value).ptr;
        out << std::string(text, end);
    } else if constexpr (std::integral<T>) {
        out << std::to_string(value);
    } else if constexpr (std::is_enum_v<T>) {
        out << EnumText(value);
    } else if constexpr (std::same_as<T, std::string>) {
        // Quoting keeps a text such as null or ~ a text; written plainly it would be read back as
        // null and become an empty string.
        out << YAML::DoubleQuoted << value;
    } else if constexpr (mox::serialization::IsOptional<T>) {
        if (value)
            Emit(out, *value);
        else
            out << YAML::Null;
    } else if constexpr (mox::serialization::IsVector<T>) {
        out << YAML::Flow << YAML::BeginSeq;
        for (const auto& element : value)
            Emit(out, element);
        out << YAML::EndSeq;
    } else {
        out << YAML::Flow << YAML::BeginMap;
        // Fields equal to those of a default-constructed record are left out, matching ReadRecord,
        // which leaves unmentioned fields alone. Changing a default in a row type therefore
        // changes the meaning of YAML that omits the field.
        const T defaults{};
        mox::core::ForEachFieldIndexed(value, [&](auto index, std::string_view name, const auto& field) {
            const auto& fallback = defaults.*(std::get<decltype(index)::value>(T::Fields()).Member);
            if (field == fallback) return;
            out << YAML::Key << std::string(name) << YAML::Value;
            Emit(out, field);
        });
        out << YAML::EndMap;
    }
}

} // namespace

// The content behind ContentCompiler's pointer. Of selects a table's rows by type, so asking for a
// type outside ConfigTables does not compile.
struct ContentCompiler::Rows {
    ContentTuple<ConfigTables>::Type Tables;

    template <class Table>
    TableContent<Table>& Of() {
        return std::get<TableContent<Table>>(Tables);
    }
    template <class Table>
    const TableContent<Table>& Of() const {
        return std::get<TableContent<Table>>(Tables);
    }
};

// The message joins the problems, one per line. The base class is initialized before _problems, so
// the text is built from the parameter before it is moved away.
ContentError::ContentError(std::vector<ContentProblem> problems)
    : std::runtime_error([&] {
          std::string text;
          for (const auto& problem : problems)
              (text += text.empty() ? "" : "\n") += problem.ToString();
          return text;
      }()),
      _problems(std::move(problems)) {}

ContentCompiler::ContentCompiler() : _rows(std::make_unique<Rows>()) {}
// Defined here because unique_ptr needs the complete Rows type to delete it, and the header only
// declares that type.
ContentCompiler::~ContentCompiler() = default;

void ContentCompiler::AddFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw ContentError({{path.string(), 0, "cannot be read"}});
    std::stringstream text;
    text << in.rdbuf();
    AddText(text.str(), path.string());
}

// Rows are appended to those already read, so a table may be spread over several files or calls.
// Rules between rows are left to Check; only the form of the text and its values is examined here.
void ContentCompiler::AddText(std::string_view text, const std::string& fileName) {
    YAML::Node document;
    try {
        document = YAML::Load(std::string(text));
    } catch (const YAML::ParserException& error) {
        throw ContentError({{fileName, error.mark.line + 1, error.msg}});
    }
    // An empty document, or one holding nothing but comments, adds no rows and is no error.
    if (document.IsNull()) return;
    const YamlReader reader(fileName);
    if (!document.IsMap()) reader.Fail(document, "expected a map from table names to lists of rows");
    for (const auto& table : document) {
        const auto name = table.first.IsScalar() ? table.first.Scalar() : std::string();
        bool known = false;
        // Turns the name from the file into a table type by comparing it with the tables' names in
        // turn. The return leaves just the lambda, so the visit moves on to the next table.
        ForEachTableType([&]<class Table>(std::type_identity<Table>) {
            if (Table::TableName != name) return;
            known = true;
            // A table name with nothing after it is null; it passes and the loop below finds no
            // rows.
            if (!table.second.IsSequence() && !table.second.IsNull())
                reader.Fail(table.second, "expected a list of rows");
            auto& content = _rows->Of<Table>();
            for (const auto& row : table.second) {
                reader.ReadRecord(row, content.Rows.emplace_back());
                content.Where.push_back({fileName, LineOf(row)});
            }
        });
        if (!known) reader.Fail(table.first, "unknown table '" + name + "'");
    }
}

namespace {

// The data's rules, each adding problems at the rows that break them.
class ContentChecks {
public:
    using Problems = std::vector<ContentProblem>;

    template <class Table>
    using Content = TableContent<Table>;

    // get must return references to contents that outlive this object, because the members refer
    // to them instead of holding copies. Problems are appended to the caller's vector.
    template <class Get>
    explicit ContentChecks(Get get, Problems& problems)
        : _units(get(std::type_identity<UnitConfigTable>{})),
          _upgrades(get(std::type_identity<UnitUpgradeConfigTable>{})),
          _base(get(std::type_identity<BaseUpgradeConfigTable>{})),
          _levels(get(std::type_identity<LevelConfigTable>{})),
          _bots(get(std::type_identity<LevelBotConfigTable>{})),
          _rewards(get(std::type_identity<LevelRewardConfigTable>{})),
          _pvp(get(std::type_identity<FakePvpConfigTable>{})),
          _players(get(std::type_identity<FakePlayersConfigTable>{})),
          _shop(get(std::type_identity<ShopCommerceConfigTable>{})),
          _products(get(std::type_identity<ShopProductConfigTable>{})),
          _regular(get(std::type_identity<RegularSummonConfigTable>{})),
          _special(get(std::type_identity<SpecialSummonConfigTable>{})),
          _problems(problems) {}

    void Run() {
        Units();
        BaseLevels();
        Campaign();
        Opponents();
        Shop();
        Summons();
    }

    // Sorts row indices by key so that equal keys become neighbours, then compares each
    // neighbouring pair. Rows from different files are compared as well.
    template <class Table>
    static void UniqueKeys(const Content<Table>& content, Problems& problems) {
        using PK = typename Table::PrimaryKeyType;
        std::vector<std::size_t> order(content.Rows.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // The stable sort keeps equal keys in reading order, so the later row is reported and the
        // earlier one named. If rows 3, 7 and 9 share a key, 7 is reported against 3 and 9 against
        // 7.
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return PK::Compare(content.Rows[a], content.Rows[b]) < 0;
        });
        for (std::size_t i = 1; i < order.size(); ++i)
            if (PK::Compare(content.Rows[order[i - 1]], content.Rows[order[i]]) == 0) {
                const auto& first = content.Where[order[i - 1]];
                Add(problems, content.Where[order[i]],
                    std::string(Table::TableName) + ": the key " + PK::Name() + " = " +
                        PK::Text(PK::Of(content.Rows[order[i]])) + " is already used at " + first.File + ":" +
                        std::to_string(first.Line));
            }
    }

private:
    static void Add(Problems& problems, const Location& where, std::string reason) {
        problems.push_back({where.File, where.Line, std::move(reason)});
    }
    void Add(const Location& where, std::string reason) { Add(_problems, where, std::move(reason)); }

    bool HasUnit(UnitType type, std::int32_t id) const {
        return std::any_of(_units.Rows.begin(), _units.Rows.end(),
                           [&](const UnitConfig& unit) { return unit.Type == type && unit.Id == id; });
    }
    bool HasLevel(std::int32_t chapter, std::int32_t level) const {
        return std::any_of(_levels.Rows.begin(), _levels.Rows.end(), [&](const LevelConfig& row) {
            return row.Chapter == chapter && row.Level == level;
        });
    }
    static std::string Place(std::int32_t chapter, std::int32_t level) {
        return "chapter " + std::to_string(chapter) + " level " + std::to_string(level);
    }

    // Upgrade levels run 1, 2, 3, ... per unit, every unit has them, the base (Building, 1) exists.
    void Units() {
        // An empty unit table passes, as there would be no row to attach the problem to.
        if (!_units.Rows.empty() && !HasUnit(UnitType::Building, 1))
            Add(_units.Where.front(), "unit_config: the player's base, the row (Building, 1), is missing");
        std::map<std::pair<std::int32_t, std::int32_t>, std::vector<std::size_t>> levels;
        for (std::size_t i = 0; i < _upgrades.Rows.size(); ++i) {
            const auto& row = _upgrades.Rows[i];
            if (!HasUnit(row.Type, row.Id))
                Add(_upgrades.Where[i], "unit_upgrade_config: no unit_config row for (" + EnumText(row.Type) +
                                            ", " + std::to_string(row.Id) + ")");
            // Grouped even when the unit is unknown; the loop below goes through the units, so
            // such a group is reported just once, above.
            levels[{static_cast<std::int32_t>(row.Type), row.Id}].push_back(i);
        }
        for (std::size_t i = 0; i < _units.Rows.size(); ++i) {
            const auto& unit = _units.Rows[i];
            auto found = levels.find({static_cast<std::int32_t>(unit.Type), unit.Id});
            if (found == levels.end()) {
                Add(_units.Where[i], "unit_config: (" + EnumText(unit.Type) + ", " + std::to_string(unit.Id) +
                                         ") has no unit_upgrade_config rows");
                continue;
            }
            auto& rows = found->second;
            std::sort(rows.begin(), rows.end(), [&](std::size_t a, std::size_t b) {
                return _upgrades.Rows[a].Upgrade < _upgrades.Rows[b].Upgrade;
            });
            // After sorting, position k must hold level k + 1. For 1, 2, 4, 5 the row with 4 is
            // reported with "3 is expected here". The break matters because one gap shifts the
            // rows after it, and 5 would be reported too. A repeated level fails in the same way.
            for (std::size_t k = 0; k < rows.size(); ++k)
                if (_upgrades.Rows[rows[k]].Upgrade != static_cast<std::int32_t>(k + 1)) {
                    Add(_upgrades.Where[rows[k]], "unit_upgrade_config: upgrade levels of (" +
                                                      EnumText(unit.Type) + ", " + std::to_string(unit.Id) +
                                                      ") must run 1, 2, 3, ...; " + std::to_string(k + 1) +
                                                      " is expected here");
                    break;
                }
        }
    }

    // The battle indexes base levels by position, so they run 0, 1, 2, ... without gaps.
    void BaseLevels() {
        std::vector<std::size_t> order(_base.Rows.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return _base.Rows[a].Level < _base.Rows[b].Level; });
        // Here position and level are equal, as counting starts at 0: levels 0, 1, 3 stop at k =
        // 2, and the row with 3 is reported.
        for (std::size_t k = 0; k < order.size(); ++k)
            if (_base.Rows[order[k]].Level != static_cast<std::int32_t>(k)) {
                Add(_base.Where[order[k]],
                    "level_base_upgrade_config: levels must run 0, 1, 2, ... without gaps; " +
                        std::to_string(k) + " is expected here");
                break;
            }
    }

    // Chapters from 1 and levels from 1 without gaps; every level has a bot row and both rewards,
    // and every bot and reward row belongs to a level.
    void Campaign() {
        std::map<std::int32_t, std::vector<std::size_t>> chapters;
        for (std::size_t i = 0; i < _levels.Rows.size(); ++i)
            chapters[_levels.Rows[i].Chapter].push_back(i);
        std::int32_t expectedChapter = 1;
        for (auto& [chapter, rows] : chapters) {
            // The map yields chapters in ascending order. The counter has already moved on when
            // the message is built, hence the - 1: with chapters 1 and 3, chapter 3 is compared
            // with 2, the counter becomes 3 and the message asks for 2. The break also leaves the
            // level order of later chapters unexamined until the gap is closed.
            if (chapter != expectedChapter++) {
                Add(_levels.Where[rows.front()], "level_config: chapters must run 1, 2, 3, ...; chapter " +
                                                     std::to_string(expectedChapter - 1) +
                                                     " is expected here");
                break;
            }
            std::sort(rows.begin(), rows.end(), [&](std::size_t a, std::size_t b) {
                return _levels.Rows[a].Level < _levels.Rows[b].Level;
            });
            for (std::size_t k = 0; k < rows.size(); ++k)
                if (_levels.Rows[rows[k]].Level != static_cast<std::int32_t>(k + 1)) {
                    Add(_levels.Where[rows[k]], "level_config: the levels of chapter " +
                                                    std::to_string(chapter) + " must run 1, 2, 3, ...; " +
                                                    std::to_string(k + 1) + " is expected here");
                    break;
                }
        }
        for (std::size_t i = 0; i < _levels.Rows.size(); ++i) {
            const auto& level = _levels.Rows[i];
            const auto place = Place(level.Chapter, level.Level);
            // At least one bot row is needed; several for the same level are accepted.
            if (std::none_of(_bots.Rows.begin(), _bots.Rows.end(), [&](const LevelBotConfig& bot) {
                    return bot.Chapter == level.Chapter && bot.Level == level.Level;
                }))
                Add(_levels.Where[i], "level_config: " + place + " has no level_bot_config row");
            for (const auto outcome : {BattleOutcome::Win, BattleOutcome::Lose})
                if (std::none_of(_rewards.Rows.begin(), _rewards.Rows.end(),
                                 [&](const LevelRewardConfig& reward) {
                                     return reward.Chapter == level.Chapter && reward.Level == level.Level &&
                                            reward.Outcome == outcome;
                                 }))
                    Add(_levels.Where[i], "level_config: " + place + " has no level_reward_config row for " +
                                              EnumText(outcome));
        }
        for (std::size_t i = 0; i < _bots.Rows.size(); ++i)
            if (!HasLevel(_bots.Rows[i].Chapter, _bots.Rows[i].Level))
                Add(_bots.Where[i], "level_bot_config: no level_config row for " +
                                        Place(_bots.Rows[i].Chapter, _bots.Rows[i].Level));
        for (std::size_t i = 0; i < _rewards.Rows.size(); ++i) {
            const auto& reward = _rewards.Rows[i];
            if (!HasLevel(reward.Chapter, reward.Level))
                Add(_rewards.Where[i],
                    "level_reward_config: no level_config row for " + Place(reward.Chapter, reward.Level));
            Grants(reward.Rewards, _rewards.Where[i], "level_reward_config");
        }
    }

    // A Unit entry grants the troop its ID names.
    void Grants(const std::vector<Game::Currency::PlayerCurrency>& items, const Location& where,
                std::string_view table) {
        // Other currency types pass without a look at their ID. The troop is looked up in
        // unit_config by type and ID together, so a unit of another type with the same ID does not
        // count.
        for (const auto& item : items)
            if (item.Type == Game::Currency::CurrencyType::Unit && !HasUnit(UnitType::Troop, item.ID))
                Add(where, std::string(table) + ": a Unit reward names the troop " + std::to_string(item.ID) +
                               ", which unit_config lacks");
    }

    // Spawn rules index the row's troops; arena names run 1 to the row count.
    template <class Row>
    void SpawnRules(const Row& row, const Location& where, std::string_view table) {
        // With 3 Units the valid indices are 0 to 2. The test for negative values comes before the
        // cast to an unsigned type, and a row without Units fails for any rule.
        for (const auto& rule : row.SpawnGroups)
            if (rule.TroopIndex < 0 || static_cast<std::size_t>(rule.TroopIndex) >= row.Units.size())
                Add(where, std::string(table) + ": a spawn rule's TroopIndex " +
                               std::to_string(rule.TroopIndex) + " is outside the row's " +
                               std::to_string(row.Units.size()) + " Units");
    }
    void Opponents() {
        for (std::size_t i = 0; i < _bots.Rows.size(); ++i)
            SpawnRules(_bots.Rows[i], _bots.Where[i], "level_bot_config");
        for (std::size_t i = 0; i < _pvp.Rows.size(); ++i) {
            SpawnRules(_pvp.Rows[i], _pvp.Where[i], "fake_pvp_config");
            if (!HasLevel(_pvp.Rows[i].LocationId.Chapter, _pvp.Rows[i].LocationId.Level))
                Add(_pvp.Where[i], "fake_pvp_config: no level_config row for " +
                                       Place(_pvp.Rows[i].LocationId.Chapter, _pvp.Rows[i].LocationId.Level));
        }
        // The ids are sorted without their rows, so the offending row is not known and the problem
        // is put at the table's first row. The loop body needs at least one id, so front() has an
        // element.
        std::vector<std::int32_t> ids;
        for (const auto& player : _players.Rows)
            ids.push_back(player.Id);
        std::sort(ids.begin(), ids.end());
        for (std::size_t k = 0; k < ids.size(); ++k)
            if (ids[k] != static_cast<std::int32_t>(k + 1)) {
                Add(_players.Where.front(), "fake_players: ids must run 1 to the number of rows");
                break;
            }
    }

    void Shop() {
        for (std::size_t i = 0; i < _shop.Rows.size(); ++i) {
            const auto& offer = _shop.Rows[i];
            // An offer with an empty Sku needs no product; any other Sku must equal a ProductId
            // exactly.
            if (!offer.Sku.empty() &&
                std::none_of(_products.Rows.begin(), _products.Rows.end(),
                             [&](const auto& product) { return product.ProductId == offer.Sku; }))
                Add(_shop.Where[i], "shop_data: the Sku '" + offer.Sku + "' is no iap_products ProductId");
            Grants(offer.Product, _shop.Where[i], "shop_data");
        }
    }

    // Row is deduced as the table type, since Content is an alias of TableContent; the one body
    // thus serves both summon tables.
    template <class Row>
    void Summons(const Content<Row>& content, std::string_view table) {
        for (std::size_t i = 0; i < content.Rows.size(); ++i) {
            const auto& row = content.Rows[i];
            if (row.UnitId != -1 && !HasUnit(UnitType::Troop, row.UnitId))
                Add(content.Where[i], std::string(table) + ": UnitId " + std::to_string(row.UnitId) +
                                          " is neither -1 nor a troop of unit_config");
        }
    }
    void Summons() {
        Summons(_regular, "regular_summon_config");
        Summons(_special, "special_summon_config");
    }

    const Content<UnitConfigTable>& _units;
    const Content<UnitUpgradeConfigTable>& _upgrades;
    const Content<BaseUpgradeConfigTable>& _base;
    const Content<LevelConfigTable>& _levels;
    const Content<LevelBotConfigTable>& _bots;
    const Content<LevelRewardConfigTable>& _rewards;
    const Content<FakePvpConfigTable>& _pvp;
    const Content<FakePlayersConfigTable>& _players;
    const Content<ShopCommerceConfigTable>& _shop;
    const Content<ShopProductConfigTable>& _products;
    const Content<RegularSummonConfigTable>& _regular;
    const Content<SpecialSummonConfigTable>& _special;
    Problems& _problems;
};

} // namespace

std::vector<ContentProblem> ContentCompiler::Check() const {
    std::vector<ContentProblem> problems;
    // Every key is unique, except the bot table's Chapter, which its rows share by design.
    ForEachTableType([&]<class Table>(std::type_identity<Table>) {
        if constexpr (!std::same_as<Table, LevelBotConfigTable>)
            ContentChecks::UniqueKeys<Table>(_rows->Of<Table>(), problems);
    });
    // The spelled-out return type is needed: a deduced one would drop the reference and return a
    // copy, which the checker's reference members cannot be bound to.
    ContentChecks([&]<class Table>(
                      std::type_identity<Table>) -> const TableContent<Table>& { return _rows->Of<Table>(); },
                  problems)
        .Run();
    // The checks run rule by rule, so their findings are regrouped by file name and line.
    // Stability keeps several problems of one row in the order they were found.
    std::stable_sort(problems.begin(), problems.end(), [](const ContentProblem& a, const ContentProblem& b) {
        return std::tie(a.File, a.Line) < std::tie(b.File, b.Line);
    });
    return problems;
}

std::vector<std::uint8_t> ContentCompiler::BuildImage() const {
    // No image is built from rows that break a rule; the exception carries the whole list, not
    // just the first problem.
    if (auto problems = Check(); !problems.empty()) throw ContentError(std::move(problems));
    DatabaseBuilder builder;
    ForEachTableType(
        [&]<class Table>(std::type_identity<Table>) { builder.Append(_rows->Of<Table>().Rows); });
    return builder.BuildImage();
}

// Writes the tables as block lists with one flow map per row. Enumerations, numbers and omitted
// defaults follow the forms YamlReader accepts.
std::string DumpYaml(const MemoryDatabase& database) {
    YAML::Emitter out;
    out << YAML::BeginMap;
    ForEachTableType([&]<class Table>(std::type_identity<Table>) {
        const auto rows = database.Get<Table>().Rows();
        // Empty tables are left out, since AddText adds no rows for a missing table either.
        if (rows.empty()) return;
        out << YAML::Key << std::string(Table::TableName) << YAML::Value << YAML::BeginSeq;
        for (const auto& row : rows)
            Emit(out, row);
        out << YAML::EndSeq;
    });
    out << YAML::EndMap;
    return std::string(out.c_str()) + "\n";
}

} // namespace Game::Config
