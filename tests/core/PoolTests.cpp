/*
 * Exercises object pools from the bare slots up to the handles, clearing rules and shared pools
 * built on them. Allocate hands out an idle object or asks the factory, and Free gives one back; a
 * pool keeps no more idle objects than its size and destroys the surplus. ObjectPool itself hands
 * an object out as it came back, so emptying it is the work of ClearAndFree, the handles and the
 * pooled types. The pools behind GetInstance aren't created by the tests, so those tests check
 * that what comes out is empty, not how many objects exist.
 */
#include "core/pools/ObjectPool.h"
#include "core/pools/PooledDictionary.h"
#include "core/pools/PooledHashSet.h"
#include "core/pools/PooledObject.h"
#include "core/pools/PooledStopwatch.h"
#include "core/pools/PooledStringBuilder.h"
#include "core/pools/SharedPoolExtensions.h"
#include "core/pools/SharedPools.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace mox::core::pools {
namespace {

// Counts live instances, so that a test sees leaks and double destruction.
struct Tracked {
    // Atomic because the concurrent test creates and destroys objects on several threads. Tests
    // compare it with a count taken earlier, not with zero.
    static inline std::atomic<int> Live{0};
    // Raised by the thread holding the object, so that a second holder can notice.
    std::atomic<bool> InUse{false};
    // Creation order from 1 when CountingPool made the object, otherwise 0 until a test sets it.
    int Id = 0;
    Tracked() { ++Live; }
    ~Tracked() { --Live; }
};

// The factory keeps a reference to created, so the counter must outlive the pool. Callers declare
// it first, as locals are destroyed in reverse order.
std::unique_ptr<ObjectPool<Tracked>> CountingPool(std::size_t size, int& created) {
    return std::make_unique<ObjectPool<Tracked>>(
        [&created] {
            auto object = std::make_unique<Tracked>();
            object->Id = ++created;
            return object;
        },
        size);
}

TEST(ObjectPool, KeepsAtMostItsSizeAndHandsBackFirstSlotFirst) {
    for (const std::size_t size : {1u, 2u, 5u}) {
        SCOPED_TRACE(size);
        int created = 0;
        auto pool = CountingPool(size, created);
        std::vector<std::unique_ptr<Tracked>> out;
        // Takes one object more than the pool can keep, so that one finds no slot later.
        for (std::size_t i = 0; i <= size; ++i)
            out.push_back(pool->Allocate());
        ASSERT_EQ(created, static_cast<int>(size + 1));

        const int liveBefore = Tracked::Live;
        for (auto& object : out)
            pool->Free(std::move(object));
        EXPECT_EQ(pool->IdleCount(), size);
        EXPECT_EQ(Tracked::Live, liveBefore - 1) << "the object that found no slot is destroyed";

        // Freed in order 1..size+1: the first went to the first slot, the next ones to slots 0, 1, ...
        for (std::size_t i = 0; i < size; ++i)
            EXPECT_EQ(pool->Allocate()->Id, static_cast<int>(i + 1));
        // The objects taken above were temporaries and died without going back. With size 2, ids 1
        // to 3 were made, 1 and 2 came out again, and the next one made is 4.
        EXPECT_EQ(pool->Allocate()->Id, static_cast<int>(size + 2)) << "an empty pool asks the factory";
    }
}

TEST(ObjectPool, FreeingTheCallersVariableLeavesItNullAndSizeZeroIsRefused) {
    int created = 0;
    auto pool = CountingPool(2, created);
    std::unique_ptr<Tracked> object = pool->Allocate();
    // Passed without std::move, yet ownership still goes to the pool and the variable ends up
    // null.
    pool->Free(object);
    EXPECT_EQ(object, nullptr);
    pool->Free(std::unique_ptr<Tracked>{}); // nothing to give back
    EXPECT_EQ(pool->IdleCount(), 1u);
    EXPECT_THROW(ObjectPool<Tracked>([] { return std::make_unique<Tracked>(); }, 0), std::invalid_argument);
}

// Threads allocate and free at once; every object must be held by one thread at a time, and once
// the pool is gone nothing may be left alive.
TEST(ObjectPool, ConcurrentUseNeverSharesNorLeaks) {
    const int liveBefore = Tracked::Live;
    std::atomic<int> sharedHandOuts{0};
    {
        // Eight threads holding up to three objects each compete for four slots, so reuse, the
        // factory and the destruction of surplus objects all get exercised.
        ObjectPool<Tracked> pool([] { return std::make_unique<Tracked>(); }, 4);
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t) {
            threads.emplace_back([&pool, &sharedHandOuts, t] {
                std::vector<std::unique_ptr<Tracked>> held;
                for (int i = 0; i < 20000; ++i) {
                    // Cycles through 1, 2 and 3, shifted by the thread number so that the threads
                    // don't all take the same amount in the same round.
                    const int take = 1 + (i + t) % 3;
                    for (int k = 0; k < take; ++k) {
                        held.push_back(pool.Allocate());
                        // exchange returns the earlier flag; true means another thread still holds
                        // this object.
                        if (held.back()->InUse.exchange(true)) ++sharedHandOuts;
                    }
                    for (auto& object : held) {
                        // Has to come before Free: afterwards the pointer is null, and another
                        // thread may already have raised the flag.
                        object->InUse = false;
                        pool.Free(object);
                    }
                    // Free left null pointers behind; they go before the next round.
                    held.clear();
                }
            });
        }
        for (auto& thread : threads)
            thread.join();
        EXPECT_LE(pool.IdleCount(), pool.Size());
    }
    EXPECT_EQ(sharedHandOuts, 0);
    EXPECT_EQ(Tracked::Live, liveBefore);
}

TEST(PooledObject, DisposingTwiceGivesBackOnceAndHandlesClearTheirKind) {
    ObjectPool<std::vector<int>> pool([] { return std::make_unique<std::vector<int>>(); }, 2);
    {
        auto handle = GetPooledObject(pool);
        handle.Object().assign({1, 2, 3});
        handle.Dispose();
        // The pool has two slots, so a second give-back would find room, and two callers could
        // then get the same vector.
        handle.Dispose();
    } // and the destructor does nothing more
    EXPECT_EQ(pool.IdleCount(), 1u);
    auto again = GetPooledObject(pool);
    EXPECT_TRUE(again.Object().empty()) << "given back cleared";

    // A type with no clearing rule goes back as it is.
    ObjectPool<Tracked> plain([] { return std::make_unique<Tracked>(); }, 2);
    {
        auto handle = GetPooledObject(plain);
        handle.Object().Id = 7;
    }
    // The 7 is still there, which shows that the object was reused and not reset.
    EXPECT_EQ(plain.Allocate()->Id, 7);
}

TEST(SharedPoolExtensions, ShrinksLargeBuildersAndListsAndDropsLargeDictionaries) {
    ObjectPool<std::string> strings([] { return std::make_unique<std::string>(); }, 2);
    auto text = std::make_unique<std::string>();
    text->reserve(600);
    text->assign(550, 'x');
    ClearAndFree(strings, std::move(text));
    auto kept = strings.Allocate();
    EXPECT_TRUE(kept->empty());
    EXPECT_EQ(kept->capacity(), SharedPoolExtensions::Threshold);

    ObjectPool<std::vector<int>> lists([] { return std::make_unique<std::vector<int>>(); }, 2);
    auto list = std::make_unique<std::vector<int>>(600);
    ClearAndFree(lists, std::move(list));
    auto keptList = lists.Allocate();
    EXPECT_TRUE(keptList->empty());
    EXPECT_EQ(keptList->capacity(), SharedPoolExtensions::Threshold);

    ObjectPool<std::unordered_map<int, int>> maps(
        [] { return std::make_unique<std::unordered_map<int, int>>(); }, 2);
    auto map = std::make_unique<std::unordered_map<int, int>>();
    // One entry over the limit. A map this big isn't shrunk like the string and the vector but
    // destroyed, so the pool stays empty; 512 entries are still kept.
    for (int i = 0; i < 513; ++i)
        (*map)[i] = i;
    ClearAndFree(maps, std::move(map));
    EXPECT_EQ(maps.IdleCount(), 0u) << "a dictionary of 513 entries is dropped";
    auto small = std::make_unique<std::unordered_map<int, int>>();
    for (int i = 0; i < 512; ++i)
        (*small)[i] = i;
    ClearAndFree(maps, std::move(small));
    EXPECT_TRUE(maps.Allocate()->empty());

    ObjectPool<std::unordered_set<int>> sets([] { return std::make_unique<std::unordered_set<int>>(); }, 2);
    auto set = std::make_unique<std::unordered_set<int>>();
    for (int i = 0; i < 513; ++i)
        set->insert(i);
    ClearAndFree(sets, std::move(set));
    auto keptSet = sets.Allocate();
    EXPECT_TRUE(keptSet->empty());
    // clear() alone may leave the buckets in place, and 513 elements need at least 513 at the
    // default load factor, so a small count shows that the table was really reduced.
    EXPECT_LT(keptSet->bucket_count(), 64u) << "trimmed";

    ObjectPool<Stopwatch> watches([] { return std::make_unique<Stopwatch>(); }, 2);
    auto watch = std::make_unique<Stopwatch>();
    watch->Start();
    ClearAndFree(watches, std::move(watch));
    auto keptWatch = AllocateAndClear(watches);
    EXPECT_FALSE(keptWatch->IsRunning());
    EXPECT_EQ(keptWatch->Elapsed(), TimeSpan::Zero());
}

TEST(PooledStringBuilder, KeepsUpTo1024CharactersOfCapacityAndNeverLeaksText) {
    struct Case {
        std::size_t Capacity;
        bool Kept;
    };
    for (const Case c : {Case{1024, true}, Case{1025, false}}) {
        SCOPED_TRACE(c.Capacity);
        auto pool = PooledStringBuilder::CreatePool(4);
        // release() gives up the pool's plain pointer so that the Ptr, the type Free takes,
        // becomes the sole owner.
        auto builder = PooledStringBuilder::Ptr(pool->Allocate().release());
        builder->Builder.reserve(c.Capacity);
        builder->Builder.resize(builder->Builder.capacity(), 'x');
        // reserve may round up; the rule is about the capacity the builder really has.
        const bool expectKept = builder->Builder.capacity() <= PooledStringBuilder::MaxKeptCapacity;
        // Guards the table itself: if the library rounded a reserve up across the limit, the
        // expected result would no longer hold, so the test stops here.
        ASSERT_EQ(expectKept, c.Kept);
        PooledStringBuilder::Free(std::move(builder));
        // Free was given just the builder, so the builder itself has to know which pool it came
        // from.
        EXPECT_EQ(pool->IdleCount(), c.Kept ? 1u : 0u);
    }

    auto first = PooledStringBuilder::GetInstance();
    first->Builder = "leftover";
    EXPECT_EQ(PooledStringBuilder::ToStringAndFree(std::move(first)), "leftover");
    auto second = PooledStringBuilder::GetInstance();
    EXPECT_EQ(second->Length(), 0u);
    second->Builder = "abcdef";
    // Takes three characters from index 2, counted from zero.
    EXPECT_EQ(PooledStringBuilder::ToStringAndFree(std::move(second), 2, 3), "cde");
}

TEST(SelfReturningPools, SetsDictionariesAndStopwatchesComeBackEmpty) {
    {
        // The inner scope ends the handle's life, which returns the set before the next
        // GetInstance.
        auto set = PooledHashSet<int>::GetInstance();
        set->insert(3);
    }
    EXPECT_TRUE(PooledHashSet<int>::GetInstance()->empty());
    {
        auto dictionary = PooledDictionary<std::string, int>::GetInstance();
        (*dictionary)["a"] = 1;
    }
    // The extra parentheses keep the macro from splitting its argument at the comma between the
    // template arguments.
    EXPECT_TRUE((PooledDictionary<std::string, int>::GetInstance()->empty()));

    {
        // StartInstance hands out a stopped watch, hence the separate Start. Were it not reset on
        // its way back, the next user could get it running.
        auto running = PooledStopwatch::StartInstance();
        running->Start();
    }
    auto stopwatch = PooledStopwatch::StartInstance();
    EXPECT_FALSE(stopwatch->IsRunning());
    EXPECT_EQ(stopwatch->Elapsed(), TimeSpan::Zero());
    EXPECT_EQ(stopwatch->UpdateValueFactory("key", TimeSpan{5}), TimeSpan{5});
}

TEST(SharedPools, OnePoolPerTypeAndCaseInsensitiveSets) {
    struct A {};
    struct B {};
    EXPECT_EQ(&SharedPools::Default<A>(), &SharedPools::Default<A>());
    // Pools of different types can't be compared directly, so the addresses are compared as void
    // pointers.
    EXPECT_NE(static_cast<void*>(&SharedPools::Default<A>()), static_cast<void*>(&SharedPools::Default<B>()));
    EXPECT_EQ(SharedPools::Default<A>().Size(), 20u);
    EXPECT_EQ(SharedPools::BigDefault<A>().Size(), 100u);
    EXPECT_EQ(SharedPools::ByteArray().Allocate()->size(), SharedPools::ByteBufferSize);

    auto set = SharedPools::StringIgnoreCaseHashSet().Allocate();
    set->insert("Coins");
    EXPECT_TRUE(set->contains("COINS"));
    EXPECT_TRUE(set->contains("coins"));
    // Ä takes two bytes in UTF-8, so folding only ASCII letters would miss this match.
    set->insert("Ärger");
    EXPECT_TRUE(set->contains("äRGER"));
    EXPECT_FALSE(set->contains("Coin"));
    auto map = SharedPools::StringIgnoreCaseDictionary<int>().Allocate();
    (*map)["Gems"] = 2;
    EXPECT_EQ(map->at("gEMS"), 2);
}

} // namespace
} // namespace mox::core::pools
