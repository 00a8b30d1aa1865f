// Lookups answer rows and views into the tables: none of them may allocate. Every allocation of this
// test program is counted to show it.
#include "SampleRows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Atomic because several threads may allocate at once. Its initial value is a constant, so the
// counter is ready before any start-up code that allocates.
std::atomic<long> allocations{0};
} // namespace

// Replaces the global operator for the whole program. A request for zero bytes becomes one,
// because malloc(0) may answer null while operator new must not.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// Forwards to the single-object form, which does the counting, so an array counts once.
void* operator new[](std::size_t size) { return ::operator new(size); }
// Memory comes from malloc above, so every form of delete has to end in free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// Must answer null on failure and not throw, so it calls malloc itself.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return ::operator new(size, tag);
}
// The language calls this form when a constructor throws during a nothrow new.
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using namespace Game::Config;

TEST(LookupAllocationTest, LookupsAllocateNothing) {
    const MemoryDatabase database(test::SampleRows().Image());
    // Taken after the load, which allocates freely; from here to the comparison nothing may.
    const auto before = allocations.load();
    int found = 0;
    for (int i = 0; i < 100; ++i) {
        found += database.Get<UnitConfigTable>().TryFindByTypeAndId({UnitType::Troop, 1}) != nullptr;
        found += database.Get<UnitConfigTable>()
                     .FindByTypeAndRarity({UnitType::Troop, UnitRarity::Common})
                     .Count();
        found += database.Get<UnitUpgradeConfigTable>().TryFindByTypeAndIdAndUpgrade(
                     {UnitType::Troop, 1, 2}) != nullptr;
        found += database.Get<LevelBotConfigTable>().FindByChapterAndLevel({1, 1}).Count();
        found += database.Get<SoundConfigTable>().TryFindBySoundType("Popup") != nullptr;
        found += database.Get<ShopCommerceConfigTable>().TryFindByTarget(
                     Game::Commerce::CommerceTarget::Coins()) != nullptr;
        // The index runs to 99, and a circular lookup has to find a row for each value.
        found += database.Get<RegularSummonConfigTable>().TryFindCircularBySequenceIndex(i) != nullptr;
        found += database.Get<AchievementTierConfigTable>().FindRange(0, 10, false).Count();
        found += database.Get<AchievementTierConfigTable>().FindClosest(5, true) != nullptr;
        for (const auto& row : database.Get<PvpRewardConfigTable>().All())
            found += row.Cups > 0;
    }
    EXPECT_EQ(allocations.load(), before);
    // Proves that the lookups really found rows. In each round eight of them add one apiece; the
    // range count and the reward rows with cups add the other four.
    EXPECT_EQ(found, 100 * 12);
}

} // namespace
