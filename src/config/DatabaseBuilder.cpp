/*
 * Collects framed table blocks in one byte area and records where each lies, then puts a
 * MessagePack header in front. Append checks the name first, then sorts and serializes the rows,
 * and AppendBlock stores the result. Blocks lie in the order of the Append calls, not in load
 * order.
 */
#include "config/DatabaseBuilder.h"

#include "config/ConfigError.h"
#include "config/ConfigResolvers.h"
#include "serialization/Lz4Block.h"
#include "serialization/MessagePackWriter.h"

#include <limits>
#include <ostream>

namespace Game::Config {

// The builder does not own the resolver, which must outlive it.
DatabaseBuilder::DatabaseBuilder(const mox::serialization::IFormatterResolver* resolver)
    : _resolver(resolver ? resolver : &ConfigResolverChain()) {}

void DatabaseBuilder::CheckNotAppended(std::string_view tableName, std::string_view rowType) const {
    for (const auto& entry : _entries)
        if (entry.Name == tableName)
            throw ConfigError(ConfigErrorKind::InvalidOperation,
                              "TableName is already appended in builder. TableName: " +
                                  std::string(tableName) + " Type:" + std::string(rowType));
}

void DatabaseBuilder::AppendBlock(std::string_view tableName, const std::vector<std::uint8_t>& plain) {
    std::vector<std::uint8_t> block;
    mox::serialization::AppendLz4Framed(block, plain);
    // Checked before either member changes, so a block that is too large leaves the builder as it
    // was. The limit also keeps both casts below within int32.
    constexpr auto limit = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    if (_area.size() + block.size() > limit)
        throw ConfigError(ConfigErrorKind::InvalidOperation,
                          "the table area would exceed 2 GiB at " + std::string(tableName));
    // The offset is the area's size before the insertion below, so the entry has to come first:
    // blocks of 40 and 100 bytes get [0, 40] and [40, 100].
    _entries.push_back(
        {tableName, static_cast<std::int32_t>(_area.size()), static_cast<std::int32_t>(block.size())});
    _area.insert(_area.end(), block.begin(), block.end());
}

std::vector<std::uint8_t> DatabaseBuilder::Header() const {
    std::vector<std::uint8_t> header;
    mox::serialization::MessagePackWriter writer(header);
    writer.WriteMapHeader(static_cast<std::uint32_t>(_entries.size()));
    for (const auto& entry : _entries) {
        writer.WriteString(entry.Name);
        writer.WriteArrayHeader(2);
        writer.WriteInt32Fixed(entry.Offset);
        writer.WriteInt32Fixed(entry.Length);
    }
    return header;
}

std::vector<std::uint8_t> DatabaseBuilder::BuildImage() const {
    auto image = Header();
    image.insert(image.end(), _area.begin(), _area.end());
    return image;
}

void DatabaseBuilder::WriteImage(std::ostream& out) const {
    const auto header = Header();
    out.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
    out.write(reinterpret_cast<const char*>(_area.data()), static_cast<std::streamsize>(_area.size()));
    // One check covers both writes, because a stream that has failed stays failed.
    if (!out) throw std::ios_base::failure("the configuration image could not be written");
}

} // namespace Game::Config
