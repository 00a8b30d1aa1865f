// The summon portal played by taps alone, from prepared saves: a summon paid with tickets, with
// gems once the tickets run out, one that cannot be paid, and a duplicate; and that the balances
// and the troops are the same after a restart.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameSession.h"
#include "PlayFolder.h"
#include "PlayRecords.h"
#include "playerdata/NewPlayer.h"

namespace Game::Testing {
namespace {

namespace fs = std::filesystem;
namespace pd = Shared::Entities::PlayerData;

/// The troop ids the record owns.
std::vector<std::int32_t> Troops(const Json& record) {
    // The type has to be checked because ids repeat between types: the prepared building, the
    // general and the first troop all have id 1.
    std::vector<std::int32_t> ids;
    for (const Json& unit : record["Units"])
        if (unit["Type"].get<int>() == static_cast<int>(pd::UnitType::Troop))
            ids.push_back(unit["Id"].get<int>());
    // Sorted so that tests can compare with a plain ascending list, whatever order the record
    // keeps its units in.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The defaulted comparison checks all three amounts at once, so one expectation also catches a
// payment taken from the wrong currency.
struct Balances {
    std::int64_t Gems, Regular, Special;
    bool operator==(const Balances&) const = default;
};

// The values are given by position, so their order here must follow the order of the fields in
// Balances.
Balances BalancesOf(const Json& record) {
    const Json& c = record["Currencies"];
    return {c["Gems"].get<std::int64_t>(), c["SummonRegular"].get<std::int64_t>(),
            c["SummonSpecial"].get<std::int64_t>()};
}

// The first label whose path ends this way wins, so the ending must be long enough to tell
// "Regular/Owned/Amount" from "Regular/Button/Price/Amount".
std::string LabelText(const Json& look, const std::string& pathEnd) {
    for (const Json& label : look["labels"]) {
        const std::string path = label["path"];
        if (path.ends_with(pathEnd)) return label["text"];
    }
    // A missing label gives a text that names the path, so the failed comparison says what was
    // looked for.
    return "<none: " + pathEnd + ">";
}

// The whole text must match, and the label may stand anywhere on the screen.
bool LabelShown(const Json& look, const std::string& text) {
    return std::any_of(look["labels"].begin(), look["labels"].end(),
                       [&](const Json& label) { return label["text"] == text; });
}

class SummonPlay : public PlayFolder {
protected:
    SummonPlay() : PlayFolder("summon") {}

    /// A player past the first levels, the privacy notice agreed and every tutorial behind them,
    /// with `troops` owned (the first three also in the deck) and the given balances.
    void Prepare(std::vector<std::int32_t> troops, Balances balances) {
        // Has to run before the test starts its GameSession, since the save is written at the end
        // of this method.
        pd::PlayerData record = pd::NewPlayerRecord();
        record.IntroCompleted = true;
        record.Stats->PrivacyPolicyAccepted = true;
        record.Chapter = 1;
        // The level is kept in three places, and all of them are set to 4 so that the record
        // agrees with itself.
        record.Level = 4;
        record.TotalLevel = 4;
        record.Stats->Level = 4;
        record.Currencies->Gems = balances.Gems;
        record.Currencies->SummonRegular = balances.Regular;
        record.Currencies->SummonSpecial = balances.Special;
        record.TutorialData->Completed = EveryTutorial();
        // The building goes in first and the general second; the deck takes its general from
        // units[1] below, so this order must stay.
        std::vector<pd::UnitData> units;
        for (auto type : {pd::UnitType::Building, pd::UnitType::General})
            units.push_back(
                {.Id = 1, .Type = type, .Upgrade = 1, .UnlockedState = pd::UnitUnlockedState::Seen});
        pd::Deck& deck = record.DeckData->Decks->front();
        for (std::size_t i = 0; i < troops.size(); ++i) {
            const pd::UnitData troop{.Id = troops[i],
                                     .Type = pd::UnitType::Troop,
                                     .Upgrade = 1,
                                     .UnlockedState = pd::UnitUnlockedState::Seen};
            units.push_back(troop);
            // Troops fill the deck from its first slot for as long as there are slots; those
            // beyond that are only owned. Slots without a troop keep what the new record put
            // there.
            if (i < deck.Units->size()) (*deck.Units)[i] = troop;
        }
        deck.General = units[1];
        record.Units = units;
        GameSession::PrepareSave(DataDir(), record);
    }

    /// From the start to the open summon popup, through the footer and the portal.
    static void OpenPortal(GameSession& game) {
        ASSERT_TRUE(game.StepUntil(HomeReady, StartSeconds)) << game.Look().dump() << "\n" << game.Log();
        game.TapWhenReachable("footer_base");
        game.TapWhenReachable("base_summonPortal");
        // The popup counts as ready once its regular summon can be tapped, because the tests go on
        // to tap it without waiting.
        ASSERT_TRUE(game.StepUntil(
            [](const Json& look) { return GameSession::Button(look, "summon_regular").has_value(); }, 10))
            << game.Look().dump();
        EXPECT_TRUE(GameSession::IsOpen(game.Look(), "UnitSummon"));
    }

    /// Taps a summon and waits until the reveal has let go of the screen (and, for a new troop,
    /// the unit card is up). Answers whether the unit card opened.
    /// An empty `button`: the summon was tapped already.
    static bool Summon(GameSession& game, const std::string& button) {
        if (!button.empty()) game.Do("tap " + button);
        // Remembers a card seen in any look during the wait, so the answer does not depend on the
        // card still being open in the last one.
        bool card = false;
        // EXPECT and not ASSERT, because a function that returns a value cannot use the ASSERT
        // macros. A timeout is reported and the answer is still given.
        EXPECT_TRUE(game.StepUntil(
            [&](const Json& look) {
                card = card || GameSession::IsOpen(look, "UnitInfo");
                return !look["blocked"].get<bool>();
            },
            15, 0.25))
            << game.Look().dump();
        // Looks once more after the wait, for a card that opened after the last look taken there.
        return card || GameSession::IsOpen(game.Look(), "UnitInfo");
    }

    /// The record after the game was closed and started again on the same data folder.
    [[nodiscard]] Json RecordAfterRestart() {
        // The test's own session must be over by now, which is why the callers keep theirs in an
        // inner block. The record is read before quitting, while the game still runs.
        GameSession game(DataDir());
        EXPECT_TRUE(game.StepUntil(HomeReady, StartSeconds)) << game.Log();
        Json record = game.Record();
        EXPECT_EQ(game.Quit(), 0);
        return record;
    }
};

TEST_F(SummonPlay, TicketsPayForANewTroopWhoseCardOpensAndIsKept) {
    // 25 tickets cover the price of 10 and leave 15. The 5 gems are there to show that they stay
    // untouched when tickets pay.
    Prepare({1}, {.Gems = 5, .Regular = 25, .Special = 0});
    {
        GameSession game(DataDir());
        OpenPortal(game);
        // Taken before the summon, so the amounts shown can be compared with those after it.
        const Json before = game.Look();
        EXPECT_EQ(LabelText(before, "Regular/Owned/Amount"), "25");
        EXPECT_EQ(LabelText(before, "Regular/Button/Price/Amount"), "10") << "ten tickets";
        EXPECT_EQ(LabelText(before, "Gems/Amount"), "5");

        EXPECT_TRUE(Summon(game, "summon_regular")) << "a new troop's card follows the reveal";
        const Json record = game.Record();
        EXPECT_EQ(BalancesOf(record), (Balances{.Gems = 5, .Regular = 15, .Special = 0}));
        EXPECT_EQ(Troops(record), (std::vector<std::int32_t>{1, 2})) << "the first regular summon is troop 2";
        // The popup must show the new amount as well, not just the record.
        EXPECT_EQ(LabelText(game.Look(), "Regular/Owned/Amount"), "15");
        EXPECT_TRUE(game.Faults().empty()) << game.Faults().front();
        EXPECT_EQ(game.Quit(), 0);
    }
    const Json record = RecordAfterRestart();
    EXPECT_EQ(BalancesOf(record), (Balances{.Gems = 5, .Regular = 15, .Special = 0}));
    EXPECT_EQ(Troops(record), (std::vector<std::int32_t>{1, 2}));
}

TEST_F(SummonPlay, ANewTroopForAFullDeckOpensItsCardToClaim) {
    // Eight troops without number 2: they leave no free slot, and the first regular summon, which
    // gives troop 2, is still a new one. The 10 tickets are exactly the price.
    Prepare({1, 3, 4, 5, 6, 7, 8, 9}, {.Gems = 0, .Regular = 10, .Special = 0});
    GameSession game(DataDir());
    OpenPortal(game);
    EXPECT_TRUE(Summon(game, "summon_regular"));
    const Json look = game.Look();
    EXPECT_TRUE(GameSession::Button(look, "unitInfo_claim").has_value()) << "no place in the deck: claim it";
    // The card offers either to claim or to use, so the button for a deck with room must be
    // absent.
    EXPECT_FALSE(GameSession::Button(look, "unitInfo_use").has_value());
    EXPECT_EQ(Troops(game.Record()), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(game.Quit(), 0);
}

TEST_F(SummonPlay, GemsPayWhenTheTicketsRunOut) {
    // Nine tickets are one short of ten, so gems must pay for the whole summon. Then 75 - 10 - 50
    // = 15 gems remain and the nine tickets stay, which shows that the two are not mixed.
    Prepare({1}, {.Gems = 75, .Regular = 9, .Special = 0});
    {
        GameSession game(DataDir());
        OpenPortal(game);
        const Json look = game.Look();
        EXPECT_EQ(LabelText(look, "Regular/Button/Price/Amount"), "10") << "ten gems for nine tickets";
        EXPECT_EQ(LabelText(look, "Special/Button/Price/Amount"), "50");

        EXPECT_TRUE(Summon(game, "summon_regular"));
        // A new troop's card offers to put it in the deck; that done, the portal is there again.
        game.TapWhenReachable("unitInfo_use", 10);
        // This tap waits until the card has gone and the portal can be reached. That is why Summon
        // gets an empty name next and only follows the reveal.
        game.TapWhenReachable("summon_special", 10);
        EXPECT_TRUE(Summon(game, ""));
        const Json record = game.Record();
        EXPECT_EQ(BalancesOf(record), (Balances{.Gems = 15, .Regular = 9, .Special = 0}))
            << "10 and 50 gems; the nine tickets stay";
        // Troop 2 comes from the regular summon and troop 6 from the special one.
        EXPECT_EQ(Troops(record), (std::vector<std::int32_t>{1, 2, 6}));
        EXPECT_EQ(game.Quit(), 0);
    }
    const Json record = RecordAfterRestart();
    EXPECT_EQ(BalancesOf(record), (Balances{.Gems = 15, .Regular = 9, .Special = 0}));
    EXPECT_EQ(Troops(record), (std::vector<std::int32_t>{1, 2, 6}));
}

TEST_F(SummonPlay, TooFewTicketsAndGemsChangeNothing) {
    // Nine of each is one short of the regular price in tickets and in gems, and well below the 50
    // gems for the special summon.
    Prepare({1}, {.Gems = 9, .Regular = 9, .Special = 0});
    {
        GameSession game(DataDir());
        OpenPortal(game);
        const Json before = game.Record();
        for (const char* button : {"summon_regular", "summon_special"}) {
            game.Do(std::string("tap ") + button);
            // Leaves time for a reveal or a card to start, so that finding neither means the tap
            // was refused.
            game.Do("step 2");
            const Json look = game.Look();
            EXPECT_FALSE(look["blocked"].get<bool>()) << button;
            EXPECT_FALSE(GameSession::IsOpen(look, "UnitInfo")) << button;
            EXPECT_TRUE(GameSession::IsOpen(look, "UnitSummon")) << button;
        }
        const Json after = game.Record();
        // Compared with the record read before the taps, so the check holds for whatever Prepare
        // was given.
        EXPECT_EQ(BalancesOf(after), BalancesOf(before));
        EXPECT_EQ(Troops(after), Troops(before));
        // A refused summon must leave the popup in a state from which it can still be closed.
        game.TapWhenReachable("summon_close");
        game.Do("step 1");
        EXPECT_FALSE(GameSession::IsOpen(game.Look(), "UnitSummon"));
        EXPECT_EQ(game.Quit(), 0);
    }
    const Json record = RecordAfterRestart();
    EXPECT_EQ(BalancesOf(record), (Balances{.Gems = 9, .Regular = 9, .Special = 0}));
    EXPECT_EQ(Troops(record), (std::vector<std::int32_t>{1}));
}

TEST_F(SummonPlay, ADuplicateIsPaidForShownAsSuchAndGrantsNothing) {
    // The first regular summon gives troop 2, which is owned here, so it must turn out a
    // duplicate. The 10 tickets pay for exactly one summon and leave 0.
    Prepare({1, 2, 3}, {.Gems = 0, .Regular = 10, .Special = 0});
    {
        GameSession game(DataDir());
        OpenPortal(game);
        EXPECT_FALSE(Summon(game, "summon_regular")) << "a duplicate opens no card";
        const Json look = game.Look();
        EXPECT_TRUE(LabelShown(look, "Already yours")) << look["labels"].dump();
        // The stage stays up after the reveal has released the screen, and only closing the popup
        // takes it down.
        EXPECT_TRUE(GameSession::IsOpen(look, "SummoningScene")) << "the troop stands on the stage";
        const Json record = game.Record();
        EXPECT_EQ(BalancesOf(record), (Balances{.Gems = 0, .Regular = 0, .Special = 0}));
        // Troop 2 must appear once: a second entry would show here, because Troops does not drop
        // repeats.
        EXPECT_EQ(Troops(record), (std::vector<std::int32_t>{1, 2, 3}));
        EXPECT_TRUE(game.Faults().empty()) << game.Faults().front();
        game.TapWhenReachable("summon_close");
        game.Do("step 1");
        EXPECT_FALSE(GameSession::IsOpen(game.Look(), "SummoningScene")) << "closing clears the stage";
        EXPECT_EQ(game.Quit(), 0);
    }
    // Read again from the saved data, so the payment and the unchanged army must both have been
    // kept.
    const Json record = RecordAfterRestart();
    EXPECT_EQ(BalancesOf(record), (Balances{.Gems = 0, .Regular = 0, .Special = 0}));
    EXPECT_EQ(Troops(record), (std::vector<std::int32_t>{1, 2, 3}));
}

} // namespace
} // namespace Game::Testing
