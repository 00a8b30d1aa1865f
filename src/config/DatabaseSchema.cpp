/*
 * Builds the schema of the listed tables once and searches it by name.
 */
#include "config/DatabaseSchema.h"

#include <algorithm>

namespace Game::Config {

const TableSchema* DatabaseSchema::Find(std::string_view tableName) const {
    const auto found = std::find_if(_tables.begin(), _tables.end(),
                                    [&](const TableSchema& table) { return table.TableName == tableName; });
    return found == _tables.end() ? nullptr : &*found;
}

// The static is initialized once, even with concurrent first calls, and never changes afterwards,
// so pointers from Find stay valid until static destruction.
const DatabaseSchema& GetMetaDatabase() {
    static const DatabaseSchema schema = [] {
        std::vector<TableSchema> tables;
        ForEachTableType(
            [&]<class Table>(std::type_identity<Table>) { tables.push_back(CreateMetaTable<Table>()); });
        return DatabaseSchema(std::move(tables));
    }();
    return schema;
}

} // namespace Game::Config
