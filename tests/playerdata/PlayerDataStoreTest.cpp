/*
 * Checks how PlayerDataStore replaces its record and what it announces. One Recorder serves as
 * both publishers, so a single list shows the order of the messages. One test calls CreateEmpty
 * twice and inspects the starting values of the second record; the other hands ready-made records
 * to SetFromLocal and SetFromServer. Records are matched by pointer, so a message must carry the
 * very object that was stored.
 */
#include "playerdata/PlayerDataStore.h"

#include <gtest/gtest.h>

namespace Game::Services::PlayerData {
namespace {

using namespace ::Shared::Entities::PlayerData;

/// Records every message of both kinds in one list, so that their order shows.
struct Recorder final : Runtime::IPublisher<Events::PlayerDataLoaded>,
                        Runtime::IPublisher<Events::PlayerDataCreatedNew> {
    // The shared pointers keep replaced records alive and compare by address, so two records with
    // equal contents still count as different.
    std::vector<std::pair<std::string, std::shared_ptr<PlayerDataRecord>>> Heard;

    void Publish(const Events::PlayerDataLoaded& message) override {
        // Any source other than Local is noted as server, so a message with source None would read
        // "loaded server" too.
        Heard.emplace_back(message.Source == PlayerDataLoadSource::Local ? "loaded local" : "loaded server",
                           message.Data);
    }
    void Publish(const Events::PlayerDataCreatedNew& message) override {
        Heard.emplace_back("created", message.Data);
    }
};

TEST(PlayerDataStore, ANewPlayerIsAnnouncedCreatedThenLoadedAndHasTheStartingKit) {
    Recorder recorder;
    PlayerDataStore store(recorder, recorder);
    EXPECT_EQ(store.PlayerData(), nullptr);
    EXPECT_EQ(store.DataSource(), PlayerDataLoadSource::None);

    const auto first = store.CreateEmpty();
    const auto second = store.CreateEmpty();
    ASSERT_NE(first, second) << "a second new player must replace the first";
    EXPECT_EQ(store.PlayerData(), second);
    // Two messages for each CreateEmpty make four. The assertion has to stop the test here,
    // because entries 0 and 1 are indexed next.
    ASSERT_EQ(recorder.Heard.size(), 4U);
    EXPECT_EQ(recorder.Heard[0], std::pair(std::string("created"), first));
    EXPECT_EQ(recorder.Heard[1], std::pair(std::string("loaded local"), first));

    const PlayerDataRecord& data = *second;
    EXPECT_EQ(data.Currencies, (Currencies{.Energy = 200}));
    EXPECT_EQ(data.Stats, (Stats{.Level = 1, .PvpDifficulty = 1}));
    const UnitData troop{1, UnitType::Troop, 1, UnitUnlockedState::Seen};
    EXPECT_EQ(data.Units, (std::vector<UnitData>{{1, UnitType::Building, 1, UnitUnlockedState::Seen},
                                                 troop,
                                                 {1, UnitType::General, 1, UnitUnlockedState::Seen}}));
    const auto& deck = data.DeckData->Decks->at(0);
    EXPECT_EQ(data.DeckData->CurrentDeck, (DeckAddress{1, DeckType::Main}));
    EXPECT_EQ(deck.Address, data.DeckData->CurrentDeck);
    ASSERT_EQ(deck.Units->size(), 8U);
    EXPECT_EQ(deck.Units->at(0), troop);
    EXPECT_EQ(deck.Units->at(7), UnitData{});
    EXPECT_EQ(deck.General.Type, UnitType::General);
    EXPECT_EQ(std::tie(data.Chapter, data.Level, data.ResearchLevel, data.TotalLevel),
              std::tuple(1, 1, 1, 1));
    // The list must be present and empty: an absent optional would not compare equal to an empty
    // vector.
    EXPECT_EQ(data.TutorialData->Completed, std::vector<std::string>{});
    EXPECT_EQ(data.AchievementData->ClaimedTiers, std::vector<std::int32_t>{});
    EXPECT_EQ(data.FooterNotificationData, (FooterNotificationData{.TroopsUpgradeNotification = true}));
    EXPECT_EQ(data.Identity, (Identity{.Name = "Player"}));
    EXPECT_EQ(data.SerializedAt.Ticks(), 0);
    EXPECT_EQ(data.SettingData, SettingData::On());
}

TEST(PlayerDataStore, SettersReplaceTheRecordAndSayWhereItCameFrom) {
    Recorder recorder;
    PlayerDataStore store(recorder, recorder);
    // Both records have the same default contents, so only their addresses can reveal a mix-up of
    // local and server in the last comparison.
    const auto local = std::make_shared<PlayerDataRecord>();
    const auto server = std::make_shared<PlayerDataRecord>();
    store.SetFromLocal(local);
    EXPECT_EQ(store.DataSource(), PlayerDataLoadSource::Local);
    store.SetFromServer(server);
    EXPECT_EQ(store.PlayerData(), server);
    EXPECT_EQ(store.DataSource(), PlayerDataLoadSource::Server);
    EXPECT_EQ(recorder.Heard, (decltype(recorder.Heard){{"loaded local", local}, {"loaded server", server}}));
}

} // namespace
} // namespace Game::Services::PlayerData
