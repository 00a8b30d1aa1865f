#pragma once
/// A description of the configuration tables for code that walks them by name, column and index:
/// each table's image name, row type, columns in field order and indexes with their key columns.
/// The loader, the lookups and the writer never read it; they carry the same facts in their types.
#include "config/ConfigTables.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Config {

struct ColumnSchema {
    /// Spelled exactly as the record's field.
    std::string_view Name;
    /// "int32", "int64", "float32", "float64", "bool", "text", a record's or an enumeration's
    /// name, or "X[]" for a list of X.
    std::string TypeName;
    bool operator==(const ColumnSchema&) const = default;
};

struct IndexSchema {
    std::vector<std::string_view> Columns;
    bool IsPrimary = false;
    bool IsUnique = false;
    /// How the key orders, per column: "numeric", "ordinal" (texts) or "CommerceTarget".
    std::string Comparison;
    bool operator==(const IndexSchema&) const = default;
};

struct TableSchema {
    std::string_view RowType;
    std::string_view TableType;
    std::string_view TableName;
    std::vector<ColumnSchema> Columns;
    /// The primary index first, then the secondary one where the table has it.
    std::vector<IndexSchema> Indexes;
    bool operator==(const TableSchema&) const = default;
};

class DatabaseSchema {
public:
    explicit DatabaseSchema(std::vector<TableSchema> tables) : _tables(std::move(tables)) {}
    [[nodiscard]] std::size_t Count() const { return _tables.size(); }
    /// The table with exactly this name (case-sensitive), or null.
    [[nodiscard]] const TableSchema* Find(std::string_view tableName) const;
    [[nodiscard]] std::span<const TableSchema> Tables() const { return _tables; }

private:
    std::vector<TableSchema> _tables;
};

/// A new description of one table.
template <class Table>
TableSchema CreateMetaTable();

namespace SchemaDetail {

inline std::string_view ShortName(std::string_view name) {
    if (const auto dot = name.rfind('.'); dot != std::string_view::npos) return name.substr(dot + 1);
    if (const auto colons = name.rfind("::"); colons != std::string_view::npos)
        return name.substr(colons + 2);
    return name;
}

template <class T>
std::string SchemaTypeName() {
    if constexpr (std::same_as<T, bool>)
        return "bool";
    else if constexpr (std::same_as<T, std::int32_t>)
        return "int32";
    else if constexpr (std::same_as<T, std::int64_t>)
        return "int64";
    else if constexpr (std::same_as<T, float>)
        return "float32";
    else if constexpr (std::same_as<T, double>)
        return "float64";
    else if constexpr (std::same_as<T, std::string>)
        return "text";
    else if constexpr (mox::serialization::IsVector<T>)
        return SchemaTypeName<typename T::value_type>() + "[]";
    else if constexpr (requires { T::FullName; })
        return std::string(ShortName(T::FullName));
    else
        return std::string(ShortName(mox::serialization::TypeName<T>()));
}

template <class T>
std::string_view ComparisonOf() {
    if constexpr (std::same_as<T, std::string_view>)
        return "ordinal";
    else if constexpr (std::same_as<T, Game::Commerce::CommerceTarget>)
        return "CommerceTarget";
    else
        return "numeric";
}

template <class K>
IndexSchema IndexOf(bool primary) {
    IndexSchema index{{K::Columns.begin(), K::Columns.end()}, primary, primary, ""};
    const auto append = [&](std::string_view part) {
        (index.Comparison += index.Comparison.empty() ? "" : ", ") += part;
    };
    if constexpr (K::Size == 1) {
        append(ComparisonOf<typename K::Type>());
    } else {
        [&]<class... T>(std::type_identity<std::tuple<T...>>) {
            (append(ComparisonOf<T>()), ...);
        }(std::type_identity<typename K::Type>{});
    }
    return index;
}

} // namespace SchemaDetail

template <class Table>
TableSchema CreateMetaTable() {
    using Row = typename Table::Row;
    TableSchema table{Row::FullName,
                      SchemaDetail::ShortName(mox::serialization::TypeName<Table>()),
                      Table::TableName,
                      {},
                      {}};
    std::apply(
        [&](const auto&... field) {
            (table.Columns.push_back(
                 {field.Name,
                  SchemaDetail::SchemaTypeName<typename std::remove_cvref_t<decltype(field)>::ValueType>()}),
             ...);
        },
        Row::Fields());
    table.Indexes.push_back(SchemaDetail::IndexOf<typename Table::PrimaryKeyType>(true));
    if constexpr (Table::HasSecondaryKey)
        table.Indexes.push_back(SchemaDetail::IndexOf<typename Table::SecondaryKeyType>(false));
    return table;
}

/// The description of all 19 tables, built on first use and shared for the life of the process.
const DatabaseSchema& GetMetaDatabase();

} // namespace Game::Config
