#pragma once
/// Derives new configuration databases from an existing one without touching it: replace every row
/// of one table, remove rows of one table by key, or add and replace rows of one table by key. Each
/// step makes a new database that shares every untouched table object with the one before; the
/// databases made earlier stay valid and unchanged. Tools and tests use it; the game only reads.
///
///     ImmutableBuilder builder = database.ToImmutableBuilder();
///     builder.Remove<UnitConfig>(std::vector<UnitConfigTable::PrimaryKey>{{UnitType::Troop, 3}});
///     builder.Diff(std::vector<LevelConfig>{{.Chapter = 1, .Level = 9, .MapSize = 50}});
///     const MemoryDatabase changed = builder.Build();
///
/// The changed table keeps its own copies of the rows it was given.
#include "config/ConfigError.h"
#include "config/MemoryDatabase.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <vector>

namespace Game::Config {

class ImmutableBuilder {
public:
    explicit ImmutableBuilder(MemoryDatabase database) : _database(std::move(database)) {}

    /// The current database: the one given until an operation has run, then the latest one made.
    [[nodiscard]] const MemoryDatabase& Build() const { return _database; }

    /// The table of Row holds exactly `rows`, sorted by its primary key.
    template <class Row>
        requires(!std::same_as<TableOf<Row>, void>)
    void ReplaceAll(std::span<const Row> rows) {
        Install<Row>(std::vector<Row>(rows.begin(), rows.end()));
    }
    template <class Row>
    void ReplaceAll(const std::vector<Row>& rows) {
        ReplaceAll(std::span<const Row>(rows));
    }

    /// Leaves out the row each key finds by halving (where keys repeat, the one the halving meets
    /// first); keys without a row are ignored.
    template <class Row>
        requires(!std::same_as<TableOf<Row>, void>)
    void Remove(std::span<const typename TableOf<Row>::PrimaryKey> keys) {
        const auto& table = _database.Get<TableOf<Row>>();
        std::set<std::size_t> removed;
        for (const auto& key : keys)
            if (const auto at = PositionOf(table, key)) removed.insert(*at);
        std::vector<Row> kept;
        kept.reserve(table.Count() - removed.size());
        const auto rows = table.Rows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (!removed.contains(i)) kept.push_back(rows[i]);
        Install<Row>(std::move(kept));
    }
    template <class Row>
    void Remove(const std::vector<typename TableOf<Row>::PrimaryKey>& keys) {
        Remove<Row>(std::span<const typename TableOf<Row>::PrimaryKey>(keys));
    }

    /// Each given row replaces the row its key finds, or is added when its key finds none (several
    /// new rows with one key are all added). Two given rows that find the same row are a
    /// DuplicateKey error, and the current database stays as it was.
    template <class Row>
        requires(!std::same_as<TableOf<Row>, void>)
    void Diff(std::span<const Row> rows) {
        using Table = TableOf<Row>;
        const auto& table = _database.Get<Table>();
        std::map<std::size_t, const Row*> replaced;
        std::vector<Row> merged;
        for (const auto& row : rows) {
            const auto at = PositionOf(table, Table::PrimaryKeyType::Of(row));
            if (!at) {
                merged.push_back(row);
            } else if (!replaced.emplace(*at, &row).second) {
                throw ConfigError(ConfigErrorKind::DuplicateKey,
                                  std::string(Table::TableName) + ": two given rows have the key " +
                                      Table::PrimaryKeyType::Text(Table::PrimaryKeyType::Of(row)));
            }
        }
        const auto current = table.Rows();
        for (std::size_t i = 0; i < current.size(); ++i) {
            const auto found = replaced.find(i);
            merged.push_back(found == replaced.end() ? current[i] : *found->second);
        }
        Install<Row>(std::move(merged));
    }
    template <class Row>
    void Diff(const std::vector<Row>& rows) {
        Diff(std::span<const Row>(rows));
    }

private:
    // The position in the row array that halving finds for `key`, as the table's exact lookup does.
    template <class Table>
    static std::optional<std::size_t> PositionOf(const Table& table, const typename Table::PrimaryKey& key) {
        const auto* row = table.TryFind(key);
        if (!row) return std::nullopt;
        return static_cast<std::size_t>(row - table.Rows().data());
    }

    template <class Row>
    void Install(std::vector<Row> rows) {
        using Table = TableOf<Row>;
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Row& a, const Row& b) { return Table::PrimaryKeyType::Compare(a, b) < 0; });
        auto tables = _database.Tables();
        std::get<std::shared_ptr<const Table>>(tables) = std::make_shared<const Table>(std::move(rows));
        _database = MemoryDatabase(std::move(tables));
    }

    MemoryDatabase _database;
};

} // namespace Game::Config
