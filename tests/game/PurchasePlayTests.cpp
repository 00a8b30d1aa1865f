// Store purchases played through the shop by taps, with the game stopped at the worst moments: a
// purchase the store has taken is granted exactly once whether the game dies before it heard of
// it, after its save but before the store had the confirmation, or with the game server down.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "GameSession.h"
#include "OutsideServer.h"
#include "PlayFolder.h"
#include "PlayRecords.h"
#include "playerdata/SaveFormat.h"

namespace Game::Testing {
namespace {

namespace fs = std::filesystem;
namespace pd = Shared::Entities::PlayerData;

/// The medium gem pack, "shop_gems_2" in the shop.
constexpr std::int64_t MediumPackGems = 550;
constexpr std::int64_t StartGems = 3;

class PurchasePlay : public PlayFolder {
protected:
    PurchasePlay() : PlayFolder("purchase") {}
    void SetUp() override {
        PlayFolder::SetUp();
        pd::PlayerData record = PastTheFirstRun();
        record.Currencies->Gems = StartGems;
        GameSession::PrepareSave(DataDir(), record);
    }

    [[nodiscard]] GameSession Start(std::vector<std::pair<std::string, std::string>> environment = {},
                                    std::vector<std::string> arguments = {}) const {
        return GameSession(
            DataDir(), GameLaunch{.Arguments = std::move(arguments), .Environment = std::move(environment)});
    }
    static void ReachHome(GameSession& game) {
        ASSERT_TRUE(game.StepUntil(HomeReady, StartSeconds)) << game.Look().dump() << "\n" << game.Log();
    }
    /// Taps through the shop to the medium gem pack and buys it.
    static void BuyMediumPack(GameSession& game) {
        game.TapWhenReachable("footer_shop");
        game.TapWhenReachable("shop_tab_gems");
        game.TapWhenReachable("shop_gems_2");
    }

    [[nodiscard]] static std::int64_t Gems(GameSession& game) {
        return game.Record()["Currencies"]["Gems"].get<std::int64_t>();
    }
    /// The record in the save file, as the next start would read it.
    [[nodiscard]] std::shared_ptr<pd::PlayerData> SavedRecord() const {
        std::ifstream file(DataDir() / std::string(pd::SaveFileName), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        return pd::DecodeSave(bytes);
    }
    /// The purchases the store still holds for the game.
    [[nodiscard]] std::size_t PendingAtStore() const {
        std::ifstream file(DataDir() / "store_sandbox.json");
        if (!file) return 0;
        return Json::parse(file)["Pending"].size();
    }
    /// Runs frames until `done` holds; false after `seconds` of game time.
    static bool StepUntil(GameSession& game, const std::function<bool()>& done, double seconds = 20) {
        return game.StepUntil([&](const Json&) { return done(); }, seconds, 0.25);
    }

    /// A start after the trouble: the purchase is there once, the store holds nothing more, and
    /// a further start changes nothing.
    void ExpectGrantedOnceAfterRestart() {
        {
            GameSession game = Start();
            // The purchase granted at the start shows what it gave, over the home screen.
            const auto homeOrPopup = [](const Json& look) {
                return HomeReady(look) || GameSession::Button(look, "purchaseSuccess_close").has_value();
            };
            ASSERT_TRUE(game.StepUntil(homeOrPopup, StartSeconds)) << game.Log();
            ASSERT_TRUE(StepUntil(game, [this] { return PendingAtStore() == 0; })) << game.Log();
            if (!HomeReady(game.Look())) game.TapWhenReachable("purchaseSuccess_close");
            ReachHome(game);
            EXPECT_EQ(Gems(game), StartGems + MediumPackGems);
            EXPECT_TRUE(game.Record()["IapData"]["Purchases"].empty());
            ASSERT_TRUE(StepUntil(game, [&] { return game.Record()["IapData"]["Details"].empty(); }));
            EXPECT_EQ(game.Quit(), 0);
            EXPECT_TRUE(game.Faults().empty()) << ::testing::PrintToString(game.Faults());
        }
        EXPECT_EQ(SavedRecord()->Currencies->Gems, StartGems + MediumPackGems);
        GameSession again = Start();
        ReachHome(again);
        again.Do("step 3");
        EXPECT_EQ(Gems(again), StartGems + MediumPackGems);
        EXPECT_EQ(again.Quit(), 0);
    }
};

TEST_F(PurchasePlay, APurchaseIsGrantedAndConfirmedWithThePopupAndItsPrice) {
    GameSession game = Start();
    ReachHome(game);
    game.TapWhenReachable("footer_shop");
    game.TapWhenReachable("shop_tab_gems");
    game.Do("step 1");
    bool priced = false;
    const Json look = game.Look();
    for (const Json& label : look["labels"])
        priced = priced || label["text"] == "$4.99";
    EXPECT_TRUE(priced) << "the store's price of the medium pack is shown";
    game.TapWhenReachable("shop_gems_2");
    game.TapWhenReachable("purchaseSuccess_close");
    EXPECT_EQ(Gems(game), StartGems + MediumPackGems);
    ASSERT_TRUE(StepUntil(game, [this] { return PendingAtStore() == 0; }));
    EXPECT_FALSE(game.Look()["blocked"].get<bool>());
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_EQ(SavedRecord()->Currencies->Gems, StartGems + MediumPackGems);
}

TEST_F(PurchasePlay, ACancelledPurchaseGivesNothingAndLeavesTheShopToBuyAgain) {
    GameSession game = Start({{"VARNOX_STORE_SANDBOX_PURCHASE", "cancel"}});
    ReachHome(game);
    BuyMediumPack(game);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0) game.TapWhenReachable("shop_gems_2");
        ASSERT_TRUE(game.StepUntil([](const Json& look) { return !look["blocked"].get<bool>(); }, 10))
            << "attempt " << attempt;
        EXPECT_FALSE(GameSession::IsOpen(game.Look(), "PurchaseSuccess"));
        EXPECT_EQ(Gems(game), StartGems);
    }
    EXPECT_EQ(PendingAtStore(), 0u);
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_TRUE(game.Faults().empty()) << ::testing::PrintToString(game.Faults());
}

TEST_F(PurchasePlay, TheGameDiesAfterTheStoreTookThePurchaseAndBeforeItWasGranted) {
    {
        // The store keeps the purchase at once and tells the game only much later.
        GameSession game = Start({{"VARNOX_STORE_SANDBOX_REPORT_DELAY", "600"}});
        ReachHome(game);
        BuyMediumPack(game);
        ASSERT_TRUE(StepUntil(game, [this] { return PendingAtStore() == 1; }));
        EXPECT_TRUE(game.Look()["blocked"].get<bool>()) << "the input waits for the purchase";
        EXPECT_EQ(Gems(game), StartGems);
        game.Kill();
    }
    EXPECT_EQ(SavedRecord()->Currencies->Gems, StartGems);
    ExpectGrantedOnceAfterRestart();
}

TEST_F(PurchasePlay, TheGameDiesAfterTheSaveAndBeforeTheStoreHadTheConfirmation) {
    {
        GameSession game = Start({{"VARNOX_STORE_SANDBOX_CONFIRM_DELAY", "600"}});
        ReachHome(game);
        BuyMediumPack(game);
        game.TapWhenReachable("purchaseSuccess_close");
        EXPECT_EQ(Gems(game), StartGems + MediumPackGems);
        ASSERT_TRUE(StepUntil(
            game, [this] { return SavedRecord()->Currencies->Gems == StartGems + MediumPackGems; }));
        EXPECT_EQ(PendingAtStore(), 1u);
        game.Kill();
    }
    // The store reports the purchase again at the next start; the save says it was granted.
    ExpectGrantedOnceAfterRestart();
}

TEST_F(PurchasePlay, ThePurchaseIsConfirmedOnceSavedOnTheDeviceWhileTheServerIsDown) {
    {
        OutsideServer server(DataDir().parent_path() / "outside-server.sqlite");
        GameSession game = Start({}, {"--server", server.Grpc, "--web", server.Web});
        ReachHome(game);
        server.Stop();
        BuyMediumPack(game);
        game.TapWhenReachable("purchaseSuccess_close");
        EXPECT_EQ(Gems(game), StartGems + MediumPackGems);
        ASSERT_TRUE(StepUntil(game, [this] { return PendingAtStore() == 0; })) << game.Log();
        EXPECT_EQ(SavedRecord()->Currencies->Gems, StartGems + MediumPackGems);
        game.Kill();
    }
    ExpectGrantedOnceAfterRestart();
}

} // namespace
} // namespace Game::Testing
