#pragma once
/// Writes a configuration image: each appended table's rows sorted by the primary key, framed as one
/// block (plain below 64 bytes, else one LZ4 block in extension 99), after a header that maps every
/// table name to its block's [offset, length] within the area behind the header.
///
///     const auto image = DatabaseBuilder().Append(units).Append(levels).BuildImage();
///
/// The builder keeps bytes, not rows: later changes to the rows do not reach the image.
#include "config/ConfigTables.h"
#include "serialization/Serializer.h"

#include <algorithm>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string_view>
#include <vector>

namespace Game::Config {

template <class Row, class List>
struct TableForRow;
template <class Row, class First, class... Rest>
struct TableForRow<Row, mox::serialization::TypeList<First, Rest...>> {
    using Type = std::conditional_t<std::same_as<typename First::Row, Row>, First,
                                    typename TableForRow<Row, mox::serialization::TypeList<Rest...>>::Type>;
};
template <class Row>
struct TableForRow<Row, mox::serialization::TypeList<>> {
    using Type = void;
};
/// The table class whose rows are Row.
template <class Row>
using TableOf = typename TableForRow<Row, ConfigTables>::Type;

class DatabaseBuilder {
public:
    /// Writes with `resolver`, or with the configuration's own chain when it is null.
    explicit DatabaseBuilder(const mox::serialization::IFormatterResolver* resolver = nullptr);

    /// Appends the table of Row. Appending a table twice is an InvalidOperation error that changes
    /// nothing; rows that cannot be written leave the builder as it was.
    template <class Row>
        requires(!std::same_as<TableOf<Row>, void>)
    DatabaseBuilder& Append(std::span<const Row> rows) {
        using Table = TableOf<Row>;
        CheckNotAppended(Table::TableName, Row::FullName);
        std::vector<Row> sorted(rows.begin(), rows.end());
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Row& a, const Row& b) { return Table::PrimaryKeyType::Compare(a, b) < 0; });
        AppendBlock(Table::TableName, Serialize(sorted));
        return *this;
    }
    template <class Row>
    DatabaseBuilder& Append(const std::vector<Row>& rows) {
        return Append(std::span<const Row>(rows));
    }

    /// Header, then the table area.
    [[nodiscard]] std::vector<std::uint8_t> BuildImage() const;
    /// The same bytes, to a stream; a failed write is a std::ios_base::failure.
    void WriteImage(std::ostream& out) const;

private:
    struct Entry {
        std::string_view Name;
        std::int32_t Offset = 0;
        std::int32_t Length = 0;
    };

    template <class Row>
    std::vector<std::uint8_t> Serialize(const std::vector<Row>& rows) const {
        return mox::serialization::Serialize(rows,
                                             mox::serialization::SerializerOptions{.Resolver = _resolver});
    }
    void CheckNotAppended(std::string_view tableName, std::string_view rowType) const;
    void AppendBlock(std::string_view tableName, const std::vector<std::uint8_t>& plain);
    [[nodiscard]] std::vector<std::uint8_t> Header() const;

    const mox::serialization::IFormatterResolver* _resolver;
    std::vector<Entry> _entries;
    std::vector<std::uint8_t> _area;
};

} // namespace Game::Config
