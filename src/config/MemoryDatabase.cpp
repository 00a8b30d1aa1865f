/*
 * Turns a configuration image into a tuple of shared, immutable tables and runs the whole-database
 * operations over that tuple. An image is a MessagePack map from table name to offset and length,
 * followed directly by the table area. The header is read first; then each table type finds its
 * own entry, checks its bounds and deserializes its block. Both constructors leave no slot null,
 * which lets Get dereference without a check.
 */
#include "config/MemoryDatabase.h"

#include "config/ConfigError.h"
#include "config/ConfigResolvers.h"
#include "config/ImmutableBuilder.h"
#include "serialization/Serializer.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace Game::Config {

namespace {

using mox::serialization::MessagePackReader;
using mox::serialization::SerializationError;

// Name is a view, so an entry must not outlive the bytes behind it. Offset and Length are kept as
// read; LoadTable checks them against the table area.
struct HeaderEntry {
    std::string_view Name;
    std::int32_t Offset = 0;
    std::int32_t Length = 0;
};

// The header map from table name to [offset, length]; `consumed` is its length in bytes.
std::vector<HeaderEntry> ReadHeader(std::span<const std::uint8_t> image, std::size_t& consumed) {
    MessagePackReader reader(image);
    const auto depth = reader.Nest();
    const std::uint32_t count = reader.ReadMapHeader();
    std::vector<HeaderEntry> entries;
    entries.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        HeaderEntry entry;
        entry.Name = reader.ReadString();
        if (reader.TryReadNil())
            throw ConfigError(ConfigErrorKind::InvalidOperation, "Data is Nil, ValueTuple can not be null.");
        const auto inner = reader.Nest();
        if (reader.ReadArrayHeader() != 2)
            throw ConfigError(ConfigErrorKind::InvalidOperation, "Invalid ValueTuple count");
        entry.Offset = reader.ReadInteger<std::int32_t>();
        entry.Length = reader.ReadInteger<std::int32_t>();
        entries.push_back(entry);
    }
    // Sorting a copy brings equal names together while the result keeps the image's order. Without
    // this check, LoadTable would take the first of two entries and silently ignore the second.
    auto names = entries;
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
    const auto repeated = std::adjacent_find(names.begin(), names.end(),
                                             [](const auto& a, const auto& b) { return a.Name == b.Name; });
    if (repeated != names.end())
        throw ConfigError(ConfigErrorKind::DuplicateKey,
                          "the image header names the table " + std::string(repeated->Name) + " twice");
    // Offsets count from here: offset 0 is the first byte after the header map.
    consumed = reader.Position();
    return entries;
}

template <class Table>
std::shared_ptr<const Table>
LoadTable(const std::vector<HeaderEntry>& header, std::span<const std::uint8_t> area,
          const mox::serialization::SerializerOptions& options, std::vector<std::uint8_t>& scratch) {
    const auto entry = std::find_if(header.begin(), header.end(),
                                    [](const HeaderEntry& e) { return e.Name == Table::TableName; });
    // A table the header does not name loads as empty. The reverse also passes: a header name that
    // no table type has is never looked up.
    if (entry == header.end()) return std::make_shared<const Table>();
    // Compared unsigned, so that negative numbers count as huge.
    const auto offset = static_cast<std::uint32_t>(entry->Offset);
    const auto length = static_cast<std::uint32_t>(entry->Length);
    // The subtraction cannot wrap, because the first test has already shown offset <= size. With
    // an area of 100 bytes, offset 90 and length 20 fail (20 > 10), offset 100 and length 0 pass,
    // and offset -1 fails as 4294967295.
    if (offset > area.size() || length > area.size() - offset)
        throw ConfigError(ConfigErrorKind::OutOfRange,
                          std::string(Table::TableName) + ": the block at offset " +
                              std::to_string(entry->Offset) + " of length " + std::to_string(entry->Length) +
                              " lies outside the table area of " + std::to_string(area.size()) + " bytes");
    std::vector<typename Table::Row> rows;
    try {
        mox::serialization::DeserializeInto(area.subspan(offset, length), rows, options, scratch);
    } catch (const SerializationError& error) {
        throw SerializationError(error.Kind(), std::string(Table::TableName) + ": " + error.what());
    }
    return std::make_shared<const Table>(std::move(rows));
}

} // namespace

MemoryDatabase::MemoryDatabase(std::span<const std::uint8_t> image,
                               const mox::serialization::IFormatterResolver* resolver,
                               std::int32_t maxDegreeOfParallelism) {
    std::size_t headerLength = 0;
    const auto header = ReadHeader(image, headerLength);
    const auto area = image.subspan(headerLength);
    const mox::serialization::SerializerOptions options{
        .Resolver = resolver ? resolver : &ConfigResolverChain(),
        .BlockCompression = mox::serialization::Compression::Lz4Block,
        .MaxUncompressedSize = MaxBlockSize};

    // One job per table, each filling only its own slot of _tables with its own scratch buffer.
    std::vector<std::function<void(std::vector<std::uint8_t>&)>> jobs;
    // The jobs hold references to the locals above, so they must all finish before this
    // constructor returns.
    ForEachTableType([&]<class Table>(std::type_identity<Table>) {
        jobs.emplace_back([&](std::vector<std::uint8_t>& scratch) {
            std::get<std::shared_ptr<const Table>>(_tables) =
                LoadTable<Table>(header, area, options, scratch);
        });
    });
    // Here an exception leaves straight from the loop, and the tables after the failed one are not
    // loaded.
    if (maxDegreeOfParallelism <= 1) {
        std::vector<std::uint8_t> scratch;
        for (const auto& job : jobs)
            job(scratch);
        return;
    }

    // One slot per job, sized up front, lets workers record failures without a lock.
    std::vector<std::exception_ptr> failures(jobs.size());
    std::atomic<std::size_t> next{0};
    {
        std::vector<std::jthread> workers;
        // With 19 jobs, a limit of 32 starts 19 threads; a limit of 4 starts 4, which share the
        // jobs.
        const auto count = std::min(jobs.size(), static_cast<std::size_t>(maxDegreeOfParallelism));
        for (std::size_t i = 0; i < count; ++i)
            workers.emplace_back([&] {
                std::vector<std::uint8_t> scratch;
                // The atomic increment gives each index to exactly one worker. A worker whose job
                // failed goes on to the next.
                for (std::size_t job = next++; job < jobs.size(); job = next++) {
                    try {
                        jobs[job](scratch);
                    } catch (...) {
                        // An exception leaving a thread's function would end the process, so it is
                        // carried over to the constructing thread.
                        failures[job] = std::current_exception();
                    }
                }
            });
    } // every worker has ended here
    // Scanning by job index makes the reported error independent of timing: if job 5 fails before
    // job 2, job 2's error is still the one thrown.
    for (const auto& failure : failures)
        if (failure) std::rethrow_exception(failure);
}

ImmutableBuilder MemoryDatabase::ToImmutableBuilder() const { return ImmutableBuilder(*this); }

MemoryDatabase::MemoryDatabase(TableSet tables) : _tables(std::move(tables)) { FillEmptyTables(); }

// Replaces only null slots, so tables shared with another database stay shared.
void MemoryDatabase::FillEmptyTables() {
    ForEachTableType([&]<class Table>(std::type_identity<Table>) {
        auto& table = std::get<std::shared_ptr<const Table>>(_tables);
        if (!table) table = std::make_shared<const Table>();
    });
}

// The visit does not stop at a match. The returned pointer is not owning: it is valid while a
// database still holds that table.
const IConfigTable* MemoryDatabase::GetTable(std::string_view tableName) const {
    const IConfigTable* found = nullptr;
    ForEachTableType([&]<class Table>(std::type_identity<Table>) {
        if (Table::TableName == tableName) found = &Get<Table>();
    });
    return found;
}

ValidationReport MemoryDatabase::Validate() const {
    ValidationReport report;
    ForEachTableType([&]<class Table>(std::type_identity<Table>) { Get<Table>().CheckUniqueKey(report); });
    return report;
}

// Tables without rows are appended too.
DatabaseBuilder
MemoryDatabase::ToDatabaseBuilder(const mox::serialization::IFormatterResolver* resolver) const {
    DatabaseBuilder builder(resolver);
    ForEachTableType([&]<class Table>(std::type_identity<Table>) { builder.Append(Get<Table>().Rows()); });
    return builder;
}

} // namespace Game::Config
