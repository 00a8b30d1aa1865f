/*
 * Checks the helpers for lists, stacks and dictionaries, including what they do with null, empty
 * and out-of-range input. Most of that input gives a fallback, a default value, false or a null
 * pointer, while a negative index to GetByIndexOrLast and a target outside the list in SetIndex
 * throw. Helpers that choose at random take their numbers from a ScriptedRandom, whose Ints and
 * Units are set just before the call and whose Draws counts how many were used, so results can be
 * worked out by hand.
 */
#include "core/extensions/DictionaryExtensions.h"
#include "core/extensions/IntEqualityComparer.h"
#include "core/extensions/ListExtensions.h"
#include "core/extensions/StackExtensions.h"

#include "core/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stack>
#include <string>

namespace mox::core::extensions {
namespace {

using Strings = std::vector<std::string>;
using mox::core::testing::ScriptedRandom;

TEST(ListExtensions, GuardedReadsAndNullLists) {
    const Strings abc{"a", "b", "c"};
    const Strings* none = nullptr;
    EXPECT_TRUE(IsNullOrEmpty(none));
    EXPECT_TRUE(IsNullOrEmpty(Strings{}));
    EXPECT_FALSE(IsNullOrEmpty(&abc));

    // The answer is a pointer to the element, so null can mean "no such index" on either side of
    // the list.
    EXPECT_EQ(GetByIndex(abc, 3), nullptr);
    EXPECT_EQ(GetByIndex(abc, -1), nullptr);
    ASSERT_NE(GetByIndex(abc, 2), nullptr);
    EXPECT_EQ(*GetByIndex(abc, 2), "c");
    EXPECT_EQ(GetByIndex(none, 0), nullptr);

    EXPECT_EQ(GetLast(abc, "z"), "c");
    EXPECT_EQ(GetLast(Strings{}, "z"), "z");
    // An index past the end falls back to the last element, so 7 reads index 2. An empty list has
    // no last element and gives a default string, and a negative index throws instead of being
    // moved into range.
    EXPECT_EQ(GetByIndexOrLast(abc, 7), "c");
    EXPECT_EQ(GetByIndexOrLast(abc, 1), "b");
    EXPECT_EQ(GetByIndexOrLast(Strings{}, 1), "");
    EXPECT_THROW(GetByIndexOrLast(abc, -1), std::out_of_range);
}

TEST(ListExtensions, PopAndDequeueTakeFromTheEnds) {
    Strings list{"a", "b", "c"};
    EXPECT_EQ(Pop(list, "none"), "c");
    EXPECT_EQ(list, (Strings{"a", "b"}));
    // Pop has already shortened the list, so it is refilled before Dequeue is tried on the front.
    list = {"a", "b", "c"};
    EXPECT_EQ(Dequeue(list, "none"), "a");
    EXPECT_EQ(list, (Strings{"b", "c"}));
    Strings empty;
    EXPECT_EQ(Pop(empty, "none"), "none");
    EXPECT_EQ(Dequeue(empty, "none"), "none");
    EXPECT_TRUE(empty.empty());
}

TEST(ListExtensions, AddingCounting) {
    Strings list{"a"};
    // Appending can reallocate the vector and invalidate iterators into the source, which here is
    // the same vector. The helper must add the one original element once and stop.
    AddRange(list, list); // onto itself
    // The set iterates in sorted order, so b is appended before c.
    AddRange(list, std::set<std::string>{"c", "b"});
    EXPECT_EQ(list, (Strings{"a", "a", "b", "c"}));
    // The result says whether there was a list to add to, not whether the value was new.
    EXPECT_TRUE(TryAdd(&list, "a"));
    EXPECT_EQ(list.size(), 5u) << "duplicates are appended";
    EXPECT_FALSE(TryAdd(static_cast<Strings*>(nullptr), "a"));

    Strings three{"a", "b", "c"};
    // SetCount only shortens: asking for 5 of 3 elements returns false and leaves the list alone.
    EXPECT_FALSE(SetCount(three, 5));
    EXPECT_EQ(three.size(), 3u);
    EXPECT_TRUE(SetCount(three, 1));
    EXPECT_EQ(three, (Strings{"a"}));

    // An empty optional receives a new list, and an existing one is emptied in place.
    std::optional<Strings> maybe;
    ClearOrNew(maybe);
    ASSERT_TRUE(maybe.has_value());
    maybe->push_back("x");
    ClearOrNew(maybe);
    EXPECT_TRUE(maybe->empty());
}

TEST(ListExtensions, UniformChoiceAndShuffleDrawFromTheGivenSource) {
    ScriptedRandom random;
    const Strings one{"only"};
    random.Ints = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GetRandom(one, random), "only");
    EXPECT_EQ(GetRandom(Strings{}, random), "");
    EXPECT_EQ(random.Draws, 3) << "an empty list draws nothing";

    const std::vector<int> numbers{1, 2, 3, 4, 5};
    // The draw indexes the matching elements only. The odd numbers are 1, 3 and 5, so a draw of 1
    // picks 3.
    random.Ints = {1};
    EXPECT_EQ(GetRandom(
                  numbers, [](int n) { return n % 2 == 1; }, random),
              3)
        << "second of the odd ones";
    EXPECT_EQ(GetRandom(
                  numbers, [](int n) { return n > 9; }, random),
              0);

    Strings single{"a"};
    Strings none;
    // Reset by hand because the choices above have already been counted. Lists of zero or one
    // element need no swap and so no draw.
    random.Draws = 0;
    Shuffle(single, random);
    Shuffle(none, random);
    EXPECT_EQ(random.Draws, 0);

    // Fisher-Yates from the end: swap 2 with the draw in [0,3), then 1 with the draw in [0,2).
    Strings abc{"a", "b", "c"};
    // The first draw swaps a and c, giving c, b, a; the second swaps the first two, giving b, c,
    // a.
    random.Ints = {0, 0};
    Shuffle(abc, random);
    EXPECT_EQ(abc, (Strings{"b", "c", "a"}));
}

TEST(ListExtensions, WeightedChoice) {
    ScriptedRandom random;
    std::vector<double> weights{0, 0};
    random.Units = {0.5f};
    // With no weight to share out there is no fair choice, so the answer is null and not the first
    // element.
    EXPECT_EQ(GetRandom(
                  weights, [](double w) { return w; }, random),
              nullptr)
        << "total 0";

    struct Case {
        float Draw;
        int Chosen;
    };
    // Weights 1 and 3: the first quarter of the draw picks the first element.
    std::vector<int> ones{1, 3};
    // The draw is scaled by the total of 4 and the first element whose running sum reaches it
    // wins. 0.25 gives 1.0, which the first weight still covers; 0.26 gives 1.04 and moves on to
    // the second. A draw of exactly 1.0 gives 4 and must still land on the last element.
    for (const Case c : {Case{0.0f, 1}, Case{0.25f, 1}, Case{0.26f, 3}, Case{1.0f, 3}}) {
        random.Units = {c.Draw};
        const int* chosen = GetRandom(
            ones, [](int w) { return w; }, random);
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(*chosen, c.Chosen) << c.Draw;
    }
    // With a draw of 0, a leading zero weight is still chosen.
    std::vector<int> zeroFirst{0, 5};
    // The target is 0 * 5 = 0 and the running sum after the first element is also 0, so it already
    // counts as reached. Comparing addresses shows that the result points into the caller's list.
    random.Units = {0.0f};
    EXPECT_EQ(GetRandom(
                  zeroFirst, [](int w) { return w; }, random),
              &zeroFirst[0]);
}

TEST(ListExtensions, ExtremesAreTrueAndTheFirstOfEqualsWins) {
    struct Unit {
        std::string Name;
        int Key;
        double Weight;
    };
    const Unit a{"a", 2, 1.0}, b{"b", 5, 1.0}, c{"c", 5, 2.0};
    // The null entry must be skipped before the key function runs, because the function
    // dereferences its argument. b and c tie on Key 5, and a and b on Weight 1.0, so these lists
    // also show which of two equals is kept.
    const std::vector<const Unit*> units{&a, nullptr, &b, &c};
    EXPECT_EQ(GetMax(units, [](const Unit* u) { return u->Key; }), &b);
    EXPECT_EQ(GetMin(units, [](const Unit* u) { return u->Key; }), &a);
    EXPECT_EQ(GetMin(units, [](const Unit* u) { return u->Weight; }), &a);

    // Integer keys compare as integers: as floats these two would be equal.
    const std::vector<std::int32_t> big{16777217, 16777216};
    EXPECT_EQ(GetMax(big, [](std::int32_t n) { return n; }), 16777217);

    // With a comparer the extreme no longer depends on the key's default value.
    const auto compare = [](int x, int y) { return IntEqualityComparer::Default().Compare(x, y); };
    // Starting from a key of 0 would go wrong for both lists: neither -3 nor -1 is above 0, and
    // neither 3 nor 5 is below it.
    const std::vector<int> negatives{-3, -1};
    const std::vector<int> positives{3, 5};
    EXPECT_EQ(GetMax(
                  negatives, [](int n) { return n; }, compare),
              -1);
    EXPECT_EQ(GetMin(
                  positives, [](int n) { return n; }, compare),
              3);
    EXPECT_EQ(GetMax(
                  std::vector<int>{}, [](int n) { return n; }, compare),
              0);

    // Every ordered comparison with NaN is false, so a NaN kept as the first candidate would never
    // be replaced by 2.0 or 1.0.
    const std::vector<double> withNan{std::nan(""), 2.0, 1.0};
    EXPECT_EQ(GetMin(withNan, [](double x) { return x; }), 1.0);
}

TEST(ListExtensions, MovingElementsAndRemoving) {
    Strings list{"a", "b", "c"};
    // Takes the element out at the first index and puts it back at the second: a leaves position
    // 0, b and c move up, and a lands at 2.
    EXPECT_TRUE(SetIndex(list, 0, 2));
    EXPECT_EQ(list, (Strings{"b", "c", "a"}));
    list = {"a", "b", "c"};
    EXPECT_TRUE(SetLast(list, 0));
    EXPECT_EQ(list, (Strings{"b", "c", "a"}));
    // SetFirst searches for a value here, whereas SetLast above was given an index. A value that
    // is not in the list returns false and moves nothing.
    EXPECT_TRUE(SetFirst(list, std::string("a")));
    EXPECT_EQ(list, (Strings{"a", "b", "c"}));
    EXPECT_FALSE(SetFirst(list, std::string("z")));
    EXPECT_TRUE(SetIndex(list, 2, 0));
    EXPECT_EQ(list, (Strings{"c", "a", "b"}));
    Strings one{"a"};
    // Moving an element to where it already is reports false, as does a source index outside the
    // list. A target outside the list throws instead.
    EXPECT_FALSE(SetIndex(one, 0, 0));
    EXPECT_FALSE(SetIndex(list, 3, 0));
    EXPECT_THROW(SetIndex(list, 0, 3), std::out_of_range);

    Strings aba{"a", "b", "a"};
    // Every matching element goes, not just the first, and the result tells whether anything was
    // removed.
    EXPECT_TRUE(Remove(aba, [](const std::string& s) { return s == "a"; }));
    EXPECT_EQ(aba, (Strings{"b"}));
    EXPECT_FALSE(Remove(aba, [](const std::string& s) { return s == "z"; }));
    EXPECT_EQ(aba, (Strings{"b"}));

    Strings reversed{"a", "b", "c"};
    Reverse(&reversed);
    EXPECT_EQ(reversed, (Strings{"c", "b", "a"}));
    Reverse(static_cast<Strings*>(nullptr));

    const Strings same{"c", "b", "a"};
    EXPECT_TRUE(EqualsSequence(reversed, same));
    EXPECT_FALSE(EqualsSequence(reversed, Strings{"c", "b"}));
    EXPECT_FALSE(EqualsSequence(static_cast<const Strings*>(nullptr), &same));
}

// Returns the item unchanged; the grouping into tenths is done by SmartSort, not by this type.
struct Tenths final : collections::IComparableValue<float> {
    float GetValue(const float& item) const override { return item; }
};

TEST(ListExtensions, SmartSortByKeyAndByTenths) {
    // INT32_MIN has no positive counterpart in 32 bits, so a reverse sort that negated its keys
    // would overflow on it.
    std::vector<int> numbers{3, -1, 2, INT32_MIN, 7};
    SmartSort(numbers, [](int n) { return n; });
    EXPECT_EQ(numbers, (std::vector<int>{INT32_MIN, -1, 2, 3, 7}));
    SmartSort(
        numbers, [](int n) { return n; }, true);
    EXPECT_EQ(numbers, (std::vector<int>{7, 3, 2, -1, INT32_MIN})) << "reverse with the smallest int";

    Strings words{"ccc", "a", "bb"};
    SmartSort(words, [](const std::string& s) { return static_cast<double>(s.size()); });
    EXPECT_EQ(words, (Strings{"a", "bb", "ccc"}));

    const Tenths tenths;
    // The keys are whole tenths with the rest cut off: 0.31 and 0.35 both become 3, and 0.2
    // becomes 2. The order of the two equal keys is left open, so the checks ask only where 0.2 is
    // and that the other two are both still present.
    std::vector<float> values{0.31f, 0.35f, 0.2f};
    SmartSort(&values, &tenths);
    EXPECT_EQ(values[0], 0.2f) << "0.31 and 0.35 share the key 3";
    SmartSort(&values, &tenths, true);
    EXPECT_EQ(values[2], 0.2f);
    EXPECT_NE(values[0], values[1]);
    SmartSort(&values, static_cast<const Tenths*>(nullptr)); // nothing happens
}

TEST(ListExtensions, StacksAndDictionaries) {
    std::stack<int> stack;
    // Calling pop on an empty std::stack is undefined, so the helper has to test for that first
    // and answer with an empty optional.
    EXPECT_EQ(TryPop(stack), std::nullopt);
    stack.push(4);
    EXPECT_EQ(TryPop(stack), 4);
    EXPECT_EQ(TryPop(static_cast<std::stack<int>*>(nullptr)), std::nullopt);

    std::map<std::string, int> prices{{"gems", 5}};
    EXPECT_EQ(TryGet(prices, "gems"), 5);
    // A missing key gives the default value 0, so the caller cannot tell it from a stored 0.
    EXPECT_EQ(TryGet(prices, "coins"), 0);
    EXPECT_EQ(TryGet(static_cast<const std::map<std::string, int>*>(nullptr), "gems"), 0);
    AddOrUpdate(prices, "gems", 6);
    AddOrUpdate(prices, "coins", 1);
    EXPECT_EQ(prices, (std::map<std::string, int>{{"coins", 1}, {"gems", 6}}));
}

} // namespace
} // namespace mox::core::extensions
