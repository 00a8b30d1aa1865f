#pragma once
/// The game's read-only configuration: 19 tables of balance and content rows, built once at start-up
/// from the configuration image and never changed afterwards (apart from the store's prices on the
/// product rows). Every service reads its rows through the configuration service's database.
///
/// Construction is all or nothing: damaged bytes raise mox::serialization::SerializationError
/// (with the table's name), a damaged header or a block outside the image raises ConfigError, and
/// no database exists. No declared length or count is trusted before it is checked.
#include "config/ConfigTables.h"
#include "config/DatabaseBuilder.h"
#include "config/DatabaseSchema.h"
#include "serialization/Formatter.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <tuple>

namespace Game::Config {

class ImmutableBuilder;

template <class List>
struct SharedTables;
template <class... Tables>
struct SharedTables<mox::serialization::TypeList<Tables...>> {
    using Type = std::tuple<std::shared_ptr<const Tables>...>;
};

class MemoryDatabase {
public:
    /// One table object per table, in ConfigTables order; null stands for an empty table.
    using TableSet = SharedTables<ConfigTables>::Type;

    /// The most bytes one table block may decompress to.
    static constexpr std::size_t MaxBlockSize = std::size_t{64} << 20;

    /// Reads `image`, with `resolver` for the blocks (the configuration's own chain when null).
    /// With `maxDegreeOfParallelism` above 1 the tables load on up to that many threads at once
    /// (each writes only its own table); anything below 1 counts as 1, which loads them one after
    /// another on the calling thread. Either way a failure surfaces only once every load has
    /// ended, and it is the failure of the first failed table in load order.
    explicit MemoryDatabase(std::span<const std::uint8_t> image,
                            const mox::serialization::IFormatterResolver* resolver = nullptr,
                            std::int32_t maxDegreeOfParallelism = 1);
    /// Takes ready tables as they are.
    explicit MemoryDatabase(TableSet tables);

    template <class Table>
    [[nodiscard]] const Table& Get() const {
        return *std::get<std::shared_ptr<const Table>>(_tables);
    }
    [[nodiscard]] const TableSet& Tables() const { return _tables; }

    /// The table stored under this exact name, or null.
    [[nodiscard]] const IConfigTable* GetTable(std::string_view tableName) const;
    /// One failure per row whose primary key repeats an earlier row's, table by table.
    [[nodiscard]] ValidationReport Validate() const;
    /// A builder holding every table of this database.
    [[nodiscard]] DatabaseBuilder
    ToDatabaseBuilder(const mox::serialization::IFormatterResolver* resolver = nullptr) const;
    /// A builder of new databases that starts from this one (include config/ImmutableBuilder.h).
    [[nodiscard]] ImmutableBuilder ToImmutableBuilder() const;

    static const DatabaseSchema& GetMetaDatabase() { return Game::Config::GetMetaDatabase(); }

private:
    void FillEmptyTables();

    TableSet _tables;
};

} // namespace Game::Config
