// Loading the configuration image against the floor the bare libraries set: decompressing every
// block with LZ4 and walking its MessagePack with msgpack-cxx's visitor, building nothing. The load
// should stay within three times that floor. And a lookup should cost a binary search and nothing
// else: the heap in use does not move across a million of them.
#include "config/DatabaseBuilder.h"
#include "config/MemoryDatabase.h"

#include <benchmark/benchmark.h>
#include <lz4.h>
#include <malloc.h>
#include <msgpack.hpp>

namespace {

using namespace Game::Config;
using Shared::Entities::Game::UnitType;
using Shared::Simulation::Entities::Targeting;

// A campaign of 30 chapters of 10 levels at two difficulties, 400 troops of 10 levels each.
const std::vector<std::uint8_t>& LargeImage() {
    // Built on the first call and kept in a function-local static, so the benchmarks share one
    // image and, as each asks for it before its timed loop, none of them times the building.
    static const std::vector<std::uint8_t> image = [] {
        std::vector<UnitConfig> units;
        std::vector<UnitUpgradeConfig> upgrades;
        for (std::int32_t id = 1; id <= 400; ++id) {
            // The remainders spread the values over the rows: EnergyCost runs from 0 to 8 and
            // Rarity from 1 to 5, so id 13 costs 4 and has rarity 4.
            units.push_back({.Type = UnitType::Troop,
                             .Id = id,
                             .EnergyCost = id % 9,
                             .Title = "Troop " + std::to_string(id),
                             .Description = "A troop of the lane, number " + std::to_string(id),
                             .Rarity = static_cast<UnitRarity>(1 + id % 5),
                             .SpawnCooldown = 2.5,
                             .SpawnIdleTime = 0.5,
                             .TargetSelf = Targeting::Ground | Targeting::Troops,
                             .TargetAttack = Targeting::Ground});
            for (std::int32_t level = 1; level <= 10; ++level)
                upgrades.push_back({UnitType::Troop, id, level, level * 100, 1.1, 5.0 + level, 1, 0, 1.2, 0.4,
                                    50.0 * level});
        }
        std::vector<LevelConfig> levels;
        std::vector<LevelBotConfig> bots;
        std::vector<LevelRewardConfig> rewards;
        // One enemy description, copied three times into each bot's Units, so the spawn groups'
        // TroopIndex values 1 and 2 have entries to point at.
        const EnemyUnitData troop{.UnitType = UnitType::Troop,
                                  .VisualAddress = "bot/clubman",
                                  .MovementSpeed = 1,
                                  .Damage = 8,
                                  .AttackRange = 1,
                                  .MaxHealth = 50,
                                  .VisualLevel = 1};
        // 30 chapters of 10 levels give 300 level rows, 600 bot rows (one per difficulty) and 600
        // reward rows (a win and a loss each). LookupUnitUpgrade relies on these ranges for its
        // keys.
        for (std::int32_t chapter = 1; chapter <= 30; ++chapter)
            for (std::int32_t level = 1; level <= 10; ++level) {
                // The third value is true for the last level of each chapter only.
                levels.push_back({chapter, level, level == 10, 5, 40, 4, 7, 10});
                for (std::int32_t difficulty = 1; difficulty <= 2; ++difficulty)
                    bots.push_back(
                        {.Chapter = chapter,
                         .Level = level,
                         .LevelDifficulty = difficulty,
                         .Building = {.UnitType = UnitType::Building,
                                      .VisualAddress = "bot/base",
                                      .MaxHealth = 600},
                         .Units = {troop, troop, troop},
                         .SpawnGroups =
                             {{.AfterBase = 100, .Count = -1, .DelayFrom = 5, .DelayTo = 8},
                              {.AfterBase = 50, .Count = 3, .DelayFrom = 4, .DelayTo = 6, .TroopIndex = 1},
                              {.AfterBase = 20, .Count = -1, .DelayFrom = 2, .DelayTo = 3, .TroopIndex = 2}},
                         .MaxUnits = 5});
                rewards.push_back(
                    {chapter, level, BattleOutcome::Win, {Game::Currency::PlayerCurrency::Coins(50)}});
                rewards.push_back(
                    {chapter, level, BattleOutcome::Lose, {Game::Currency::PlayerCurrency::Coins(10)}});
            }
        DatabaseBuilder builder;
        builder.Append(units).Append(upgrades).Append(levels).Append(bots).Append(rewards);
        return builder.BuildImage();
    }();
    return image;
}

void LoadImage(benchmark::State& state) {
    const auto& image = LargeImage();
    for (auto _ : state) {
        // The database is made and destroyed within each iteration, so the time covers tearing it
        // down as well as loading it.
        const MemoryDatabase database(image);
        benchmark::DoNotOptimize(&database);
    }
    // Counted in bytes of the packed image, as in DecompressAndWalk, so the two throughputs can be
    // divided directly to get the ratio between load and floor.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
}
BENCHMARK(LoadImage)->Unit(benchmark::kMillisecond);

// Counts what it walks and builds nothing.
struct Walker : msgpack::null_visitor {
    // Each visit returns the incremented count, which converts to true because it is never zero
    // there; msgpack stops parsing when a visitor returns false. Arrays and maps are walked
    // through but add nothing themselves, only the scalars and strings inside them.
    std::size_t values = 0;
    bool visit_nil() { return ++values; }
    bool visit_boolean(bool) { return ++values; }
    bool visit_positive_integer(std::uint64_t) { return ++values; }
    bool visit_negative_integer(std::int64_t) { return ++values; }
    bool visit_float32(float) { return ++values; }
    bool visit_float64(double) { return ++values; }
    bool visit_str(const char*, std::uint32_t) { return ++values; }
};

void DecompressAndWalk(benchmark::State& state) {
    const auto& image = LargeImage();
    const auto* bytes = reinterpret_cast<const char*>(image.data());
    // The header, read once: the floor is about the blocks.
    std::size_t headerLength = 0;
    // unpack moves headerLength past the one object it reads, which leaves it at the first byte
    // after the header. The offsets in the header count from there.
    const auto header = msgpack::unpack(bytes, image.size(), headerLength);
    std::vector<std::pair<std::size_t, std::size_t>> blocks;
    // Each entry holds a block's offset and length. Adding headerLength turns the offset into a
    // position in the whole image: with a 60-byte header, offset 200 becomes 260.
    for (const auto& entry : header.get().as<std::map<std::string, std::vector<std::int64_t>>>())
        blocks.emplace_back(headerLength + static_cast<std::size_t>(entry.second[0]),
                            static_cast<std::size_t>(entry.second[1]));
    std::vector<char> plain;
    for (auto _ : state) {
        Walker walker;
        for (const auto& [offset, length] : blocks) {
            // Extension 99: header, d2 and the plain length, then the LZ4 block.
            std::size_t at = offset;
            const auto code = static_cast<std::uint8_t>(bytes[at]);
            // Skips the MessagePack extension header: the code byte, its length field of 1, 2 or 4
            // bytes (c7, c8, c9) and the type byte. The fixed-size extensions have no length
            // field, hence 2.
            at += code == 0xc7 ? 3 : code == 0xc8 ? 4 : code == 0xc9 ? 6 : 2;
            // The plain length is big-endian, after the d2 marker at bytes[at]. The casts to
            // unsigned bytes matter because a plain char may be signed, and its sign bits would
            // spill over the higher bytes. Bytes 00 01 02 00 give 66048.
            const auto size = static_cast<int>((static_cast<std::uint8_t>(bytes[at + 1]) << 24) |
                                               (static_cast<std::uint8_t>(bytes[at + 2]) << 16) |
                                               (static_cast<std::uint8_t>(bytes[at + 3]) << 8) |
                                               static_cast<std::uint8_t>(bytes[at + 4]));
            at += 5;
            // The buffer lives outside the loop and keeps its capacity, so it stops growing once
            // it has held the largest block.
            plain.resize(static_cast<std::size_t>(size));
            // The packed length is what remains of the block after the bytes skipped: a 1000-byte
            // block with a c8 header has 4 + 5 bytes before the data, leaving 991.
            LZ4_decompress_safe(bytes + at, plain.data(), static_cast<int>(offset + length - at), size);
            // Parsing starts at this offset and advances it, so it has to return to zero for each
            // block.
            std::size_t off = 0;
            msgpack::parse(plain.data(), plain.size(), off, walker);
        }
        benchmark::DoNotOptimize(walker.values);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
}
BENCHMARK(DecompressAndWalk)->Unit(benchmark::kMillisecond);

void LookupUnitUpgrade(benchmark::State& state) {
    // Static because the library may call this function several times while it settles on an
    // iteration count; the database is then loaded just once, and before the heap is first
    // measured.
    static const MemoryDatabase database(LargeImage());
    const auto& upgrades = database.Get<UnitUpgradeConfigTable>();
    const auto& bots = database.Get<LevelBotConfigTable>();
    std::int32_t id = 0;
    const auto before = mallinfo2().uordblks;
    for (auto _ : state) {
        // Cycles through 1 to 400: 399 gives 400, and 400 wraps round to 1.
        id = id % 400 + 1;
        // The level follows from the id and stays within 1 to 10, so each key names a row that
        // LargeImage made: id 7 asks for level 8, id 400 for level 1.
        benchmark::DoNotOptimize(upgrades.TryFindByTypeAndIdAndUpgrade({UnitType::Troop, id, 1 + id % 10}));
        // Chapter and level alone match two rows, one per difficulty, so this exercises a lookup
        // with several results. For id 45 the key is chapter 16, level 6.
        benchmark::DoNotOptimize(bots.FindByChapterAndLevel({1 + id % 30, 1 + id % 10}));
    }
    // The difference between two readings, not a count of allocations: it shows memory still held
    // after the loop.
    state.counters["heap_bytes_gained"] = static_cast<double>(mallinfo2().uordblks - before);
}
BENCHMARK(LookupUnitUpgrade);

} // namespace
