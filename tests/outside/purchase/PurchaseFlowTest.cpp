// A store purchase from the shop's tap to the store's confirmation, through the real purchase
// flow, the real save and a store that answers on a thread of its own, late, or not at all.
#include "outside/purchase/InAppPurchaseService.h"
#include "outside/purchase/PurchaseHandler.h"
#include "outside/purchase/ShopData.h"
#include "outside/store/GrantedTransactions.h"
#include "outside/store/StoreInAppController.h"

#include "online/save/SaveTesting.h"
#include "services/ServicesTesting.h"

#include <gtest/gtest.h>

#include <thread>

namespace Game::Outside::Purchase {
namespace {

namespace Sdk = mox::platform::store;
using Game::Commerce::CommerceTarget;
using Game::Commerce::ProductType;
using Game::Configs::Shop::ShopCommerceConfig;
using Game::Configs::Shop::ShopProductConfig;
using Game::Currency::PlayerCurrency;
using Game::Services::Testing::Recorded;
using mox::core::commerce::IapSourceReason;
using mox::core::commerce::PurchaseStart;
using mox::core::commerce::StoreInAppController;

constexpr std::string_view Prefix = "co.tarnwick.warfray.";
// Store ids differ from the game's product ids by this prefix alone: "gems_small" becomes
// "co.tarnwick.warfray.gems_small". The fake store sees the long form, while the shop, the
// controller and the save are asked with the short one.
std::string StoreId(std::string_view product) { return std::string(Prefix) + std::string(product); }

/// A store that remembers what it is asked and answers when the test says, each answer on a
/// thread of its own.
class FakeStore final : public Sdk::IStoreSdk {
public:
    struct Request {
        std::string StoreId;
        std::string Payload;
    };

    // The listener is kept for the life of the fake, even after Detach, so a test can deliver an
    // answer to a controller that has already been destroyed.
    void Initialize(std::vector<std::string> storeIds,
                    std::shared_ptr<Sdk::IStoreListener> listener) override {
        Ids = std::move(storeIds);
        _listener = std::move(listener);
    }
    void Detach() override { Detached = true; }
    void InitiatePurchase(std::string storeId, std::string payload) override {
        Purchases.push_back({std::move(storeId), std::move(payload)});
    }
    void ConfirmPendingPurchase(std::string /*storeId*/, std::string transactionId) override {
        Confirmed.push_back(std::move(transactionId));
    }
    void RestoreTransactions() override { ++Restores; }

    /// Calls the listener from another thread and waits for that thread (not for the game).
    void Answer(const std::function<void(Sdk::IStoreListener&)>& call) {
        // Capturing by reference works because join returns only after the call has ended.
        // Whatever the listener queued for the game is still waiting then, and runs at the next
        // frame of the loop.
        std::thread thread([&] { call(*_listener); });
        thread.join();
    }
    void Report(std::string_view product, const std::string& transactionId) {
        // The receipt is JSON whose Payload is itself JSON held in a string, hence the escaped
        // quotes inside the raw literal. The Source in it is what a purchase point of "shop_gems"
        // is later read from, so each purchase reported this way carries that reason, whatever
        // reason it was started with.
        Answer([&](Sdk::IStoreListener& l) {
            l.OnPurchaseReported({StoreId(product), transactionId,
                                  R"({"Store":"Test","TransactionID":")" + transactionId +
                                      R"(","Payload":"{\"Source\":\"shop_gems\"}"})"});
        });
    }

    std::vector<std::string> Ids;
    std::vector<Request> Purchases;
    std::vector<std::string> Confirmed;
    int Restores = 0;
    bool Detached = false;

private:
    std::shared_ptr<Sdk::IStoreListener> _listener;
};

// Keeps the calls in order, so a test can tell a block followed by its release (true, false) from
// a block that was never lifted.
class FakeView final : public IPurchaseView {
public:
    void BlockInput(bool block) override { Blocks.push_back(block); }
    void ShowPurchaseSuccess(std::vector<PlayerCurrency> received) override {
        Popups.push_back(std::move(received));
    }

    std::vector<bool> Blocks;
    std::vector<std::vector<PlayerCurrency>> Popups;
};

// The two gem packs have a Sku and a product row; the coin pack is paid for in gems, has no Sku
// and is not among the ids sent to the store. "retired_pack" has a product row but no commerce
// row, so the store can report it while there is nothing to grant for it.
std::shared_ptr<const Game::Config::MemoryDatabase> Catalogue() {
    using namespace Game::Config;
    return Game::Services::Testing::Tables()
        .Set<ShopCommerceConfigTable>({
            {.Target = {ProductType::Gems, 1, 0},
             .Sku = "gems_small",
             .Product = {PlayerCurrency::Gems(100)}},
            {.Target = {ProductType::Gems, 2, 0},
             .Sku = "gems_medium",
             .Product = {PlayerCurrency::Gems(550)}},
            {.Target = {ProductType::Coins, 1, 0},
             .Price = PlayerCurrency::Gems(20),
             .Product = {PlayerCurrency::Coins(1000)}},
        })
        // "retired_pack" is still sold by the store but no longer offered in the shop.
        .Set<ShopProductConfigTable>(
            {{.ProductId = "gems_small"}, {.ProductId = "gems_medium"}, {.ProductId = "retired_pack"}})
        .Set<SoundConfigTable>({{.SoundType = "Purchase", .Path = "Audio/purchase", .Volume = 1}})
        .Build();
}

// Wires the purchase classes to a fake store and view. Member order matters: each object is built
// from those declared above it, and destruction runs the other way round.
class PurchaseFlowTest : public Game::Services::PlayerData::Testing::SaveTest {
protected:
    // Gems start at zero so that the tests can compare balances with plain pack sizes. When the
    // constructor ends, the store has been given its ids but has not answered, which is the state
    // that Ready or a test's own answer moves on from.
    PurchaseFlowTest() {
        const auto loaded = Load();
        EXPECT_FALSE(loaded.Failure) << FailureText(loaded);
        Store.PlayerData()->Currencies->Gems = 0;
        shop.Initialize();
        controller->Initialize();
    }
    // The body of the destructor runs before any member is destroyed, so file work still in
    // progress ends while the broker it reports to exists.
    ~PurchaseFlowTest() override { Settle(); }

    [[nodiscard]] std::int64_t GemsNow() const { return Store.PlayerData()->Currencies->Gems; }
    ::IAPData& Iap() { return *Store.PlayerData()->IapData; }

    /// Lets the posted answers run and the file work they start finish.
    void Flush() {
        // Frames and waits alternate, so that work which a finished write hands back to the loop
        // still gets a frame within the same call.
        for (int i = 0; i < 3; ++i) {
            Loop.RunFrame(0);
            Settle();
        }
    }
    // Reports all three products as available. Until this has run, or a test has sent its own
    // OnInitialized, a purchase is refused with StoreNotReady.
    void Ready() {
        store.Answer([](Sdk::IStoreListener& l) {
            l.OnInitialized(
                {{StoreId("gems_small"), {true, "USD", "$0.99", mox::core::Decimal::Parse("0.99")}},
                 {StoreId("gems_medium"), {true, "USD", "$4.99", mox::core::Decimal::Parse("4.99")}},
                 {StoreId("retired_pack"), {true, "USD", "$1.99", mox::core::Decimal::Parse("1.99")}}});
        });
        Flush();
    }
    void Fail(std::string_view product, Sdk::PurchaseFailureReason reason) {
        store.Answer([&](Sdk::IStoreListener& l) { l.OnPurchaseFailed(StoreId(product), reason); });
        Flush();
    }

    FakeStore store;
    FakeView view;
    Game::Services::GameConfigService config{Catalogue()};
    Recorded<PurchaseExecutedSignal> results;
    Recorded<InAppsInitializedSignal> readiness;
    Runtime::MessageBroker<Game::Services::PlayerData::Events::PlayerDataSaved> saved;
    // The comma expression runs HookSaves at this exact point of construction: after "saved",
    // whose address the new service receives, and before "controller", which is built on *Service.
    // Placed below the controller, it would replace the service the controller had been given.
    bool hooked = (HookSaves(), true);
    Recorded<Game::Services::CurrencyChanged> changes;
    Recorded<Game::Services::UnlockedNewUnit> unlocks;
    Game::Services::PlayerCurrencyService wallet{Store, changes.Broker, unlocks.Broker};
    Game::Services::Testing::TestClock clock;
    mox::platform::net::HttpPoster poster{Loop};
    Runtime::AsyncMessageBroker<Game::Services::Menu::ToggleSection> sections;
    Runtime::MessageBroker<Game::Services::Menu::MainSceneLoaded> sceneLoads;
    // The endpoint is on the local machine and no test looks for a delivery there; the events are
    // read from PendingEvents.
    Game::Services::Telemetry::Telemetry telemetry{
        Store, clock.Clock, poster,   {.Url = "http://127.0.0.1:9/proc/", .Version = "test"},
        Loop,  PauseBroker, sections, sceneLoads};
    Recorded<Game::Services::Audio::OnSoundConfigPlay> sounds;
    Runtime::MessageBroker<Game::Services::Audio::OnUISoundStop> soundStops;
    Runtime::MessageBroker<Game::Services::Audio::OnStopThemeSound> themeStops;
    Runtime::MessageBroker<Game::Services::Audio::OnStopAllSounds> allStops;
    Game::Services::Audio::AudioHandler audio{sounds.Broker, soundStops, themeStops, allStops, config, Store};
    // Optional so that a test can end the controller before the rest of the fixture. "inApps" and
    // "shop" are built on *controller, so after a reset the test should use only the store, the
    // results and the save.
    std::optional<StoreInAppController> controller{
        std::in_place, store, view, Store, *Service, config, Loop, results.Broker, readiness.Broker, saved};
    InAppPurchaseService inApps{*controller, Store};
    PurchaseHandler handler{config, wallet, inApps, audio, telemetry, Store, view};
    ShopData shop{view, handler, inApps, *controller, results.Broker};

private:
    /// The service of the base fixture, made again with the save's completion hook.
    void HookSaves() {
        // Emplacing destroys the base fixture's service and builds one that announces its finished
        // saves through "saved". The empty deleters leave the identity and the server in the
        // fixture's ownership, and Now is read at each call, so a test that moves the time is seen
        // by the service.
        Service.emplace(Game::Services::PlayerData::PlayerDataService::Dependencies{
            .DataStore = Store,
            .Loop = Loop,
            .PauseSubscriber = PauseBroker,
            .Identity =
                std::shared_ptr<Game::Services::PlayerData::Testing::TestIdentity>(&Identity, [](auto*) {}),
            .PlayerSaveService =
                [this] {
                    return std::shared_ptr<Game::Services::PlayerData::Testing::TestServer>(&Server,
                                                                                            [](auto*) {});
                },
            .Now = [this] { return Now; },
            .DataFolder = Folder.Path(),
            .Files = Files,
            .SavedPublisher = &saved});
    }
};

TEST_F(PurchaseFlowTest, NothingIsSoldUntilTheStoreIsReadyAndThenItsPricesAreShown) {
    // The ids arrive sorted, medium before small, although the catalogue lists small first. The
    // products written to the save follow the same order, which is why gems_small is looked up at
    // index 1 further down.
    EXPECT_EQ(store.Ids, (std::vector<std::string>{StoreId("gems_medium"), StoreId("gems_small"),
                                                   StoreId("retired_pack")}));
    EXPECT_TRUE(inApps.IsLoading());
    EXPECT_FALSE(inApps.CanShowPrice());
    std::string price;
    EXPECT_FALSE(controller->GetLocalizedPrice("gems_small", price));

    EXPECT_EQ(shop.OnPurchase("gems_small", IapSourceReason::From("shop_gems")),
              PurchaseStart::StoreNotReady);
    // The refusal comes before any side effect: no request reaches the store and the view is never
    // blocked, so there is nothing to release afterwards.
    EXPECT_TRUE(store.Purchases.empty());
    EXPECT_TRUE(view.Blocks.empty());
    EXPECT_FALSE(controller->PurchaseConsumable("gems_small", nullptr));
    EXPECT_TRUE(Log.Contains("IAP_DEBUG, end :: cannot purchase consumable"));
    EXPECT_TRUE(Log.Contains("PURCHASE_START_ERROR:BillingFailure gems_small"));

    // gems_medium is not for sale at the moment; a product the game does not know is skipped.
    store.Answer([](Sdk::IStoreListener& l) {
        l.OnInitialized({{StoreId("gems_small"), {true, "USD", "$0.99", mox::core::Decimal::Parse("0.99")}},
                         {StoreId("gems_medium"), {false, "USD", "$4.99", mox::core::Decimal::Parse("4.99")}},
                         {StoreId("unknown"), {true, "USD", "$7.00", mox::core::Decimal::Parse("7")}}});
    });
    // Answer has already joined its thread, so an empty list here means that the news was queued
    // for the loop, not that it is still on its way.
    EXPECT_TRUE(readiness.Messages.empty()) << "only the main thread may hear the store";
    Flush();
    ASSERT_EQ(readiness.Messages.size(), 1u);
    EXPECT_TRUE(readiness.Messages[0].IsSuccess);
    EXPECT_FALSE(inApps.IsLoading());
    EXPECT_TRUE(inApps.CanShowPrice());
    ASSERT_TRUE(controller->GetLocalizedPrice("gems_small", price));
    EXPECT_EQ(price, "$0.99");
    const ShopProductConfig* medium = controller->GetStoreProduct("gems_medium");
    // The answer did contain $4.99 for this product, but an unavailable product shows a dash and
    // has no price at all.
    EXPECT_EQ(medium->LocalizedPriceString, "-");
    EXPECT_FALSE(medium->Price);
    // Three rows are the game's own products: "unknown" adds none, and "retired_pack" keeps its
    // row although this answer left it out.
    ASSERT_EQ(Iap().Products->size(), 3u);
    EXPECT_EQ((*Iap().Products)[1].ProductId, "gems_small");
    EXPECT_EQ((*Iap().Products)[1].Price.ToString(), mox::core::Decimal::Parse("0.99").ToString());
}

// Loading ends on failure as well as on success. Otherwise a shop that waits for IsLoading to turn
// false would wait forever on a device without purchasing.
TEST_F(PurchaseFlowTest, AStoreThatCannotStartIsNotLoadingAndSellsNothing) {
    store.Answer([](Sdk::IStoreListener& l) {
        l.OnInitializeFailed(Sdk::InitializationFailureReason::PurchasingUnavailable);
    });
    Flush();
    ASSERT_EQ(readiness.Messages.size(), 1u);
    EXPECT_EQ(readiness.Messages[0].FailureReason, "PurchasingUnavailable");
    EXPECT_FALSE(inApps.IsLoading());
    EXPECT_FALSE(inApps.CanShowPrice());
    EXPECT_TRUE(Log.Contains("IAP_ERROR :: PurchasingUnavailable"));
    EXPECT_EQ(shop.OnPurchase("gems_small", nullptr), PurchaseStart::StoreNotReady);
    EXPECT_TRUE(store.Purchases.empty());
}

// Follows one transaction through its whole life: request, grant in memory, repeated report, write
// to the file, confirmation to the store, and the store's own answer that lets the note be
// dropped.
TEST_F(PurchaseFlowTest, APurchaseIsGrantedOnceAndConfirmedOnlyWhenItsGrantIsInTheFile) {
    Ready();
    EXPECT_EQ(shop.OnPurchase("gems_medium", IapSourceReason::From("shop_gems")), PurchaseStart::Started);
    // A second tap while the first purchase runs asks nothing and blocks nothing more.
    EXPECT_EQ(shop.OnPurchase("gems_small", IapSourceReason::From("shop_gems")),
              PurchaseStart::AlreadyRunning);
    ASSERT_EQ(store.Purchases.size(), 1u);
    EXPECT_EQ(store.Purchases[0].StoreId, StoreId("gems_medium"));
    EXPECT_EQ(store.Purchases[0].Payload, R"({"Source":"shop_gems"})");
    EXPECT_EQ(view.Blocks, std::vector<bool>{true});
    EXPECT_TRUE(shop.IsPurchaseInProgress());

    // Holding the writes keeps open the gap between the grant in memory and the grant in the file,
    // so the checks below run inside it.
    Files->HoldWrites();
    store.Report("gems_medium", "T-1");
    // A single frame and not Flush, because Flush also waits for file work and the writes are
    // being held.
    Loop.RunFrame(0);
    EXPECT_EQ(GemsNow(), 550);
    EXPECT_FALSE(shop.IsPurchaseInProgress());
    EXPECT_EQ(view.Blocks, (std::vector<bool>{true, false}));
    ASSERT_EQ(view.Popups.size(), 1u);
    EXPECT_EQ(view.Popups[0], std::vector{PlayerCurrency::Gems(550)});
    EXPECT_EQ(sounds.Messages.size(), 1u);
    EXPECT_NE(telemetry.PendingEvents().find(R"("Key":"purchase-complete")"), std::string::npos);
    EXPECT_NE(telemetry.PendingEvents().find(R"("PurchasePoint":"shop_gems")"), std::string::npos)
        << "the reason comes back in the purchase's payload";
    ::Purchase recorded;
    // The record made when the purchase started is used up by the grant, and the note of the
    // transaction id takes over. That note is what makes the repeated report below harmless.
    EXPECT_FALSE(inApps.GetIAPData("gems_medium", recorded));
    EXPECT_TRUE(Game::Outside::Store::IsTransactionGranted(&Iap(), "T-1"));

    // The store reports it again (a restore) before the file has it: still one grant.
    store.Report("gems_medium", "T-1");
    Loop.RunFrame(0);
    EXPECT_EQ(GemsNow(), 550);
    EXPECT_TRUE(store.Confirmed.empty()) << "confirmed before the grant was on the device";

    Files->ReleaseWrites();
    Flush();
    // One confirmation, although the transaction was reported twice while the write was held.
    EXPECT_EQ(store.Confirmed, std::vector<std::string>{"T-1"});
    const auto onDisk = LocalSave();
    // The gems and the note are looked for in the same file. If only the gems had reached it, a
    // restart would let the next report of T-1 grant another 550.
    EXPECT_EQ(onDisk->Currencies->Gems, 550);
    EXPECT_TRUE(Game::Outside::Store::IsTransactionGranted(&*onDisk->IapData, "T-1"));

    store.Answer([](Sdk::IStoreListener& l) { l.OnPurchaseConfirmed("T-1"); });
    Flush();
    // The note lasts until the store acknowledges the confirmation, not merely until the
    // confirmation is sent; the acknowledgement must not cause a second one.
    EXPECT_TRUE(Iap().Details->empty());
    EXPECT_EQ(store.Confirmed.size(), 1u);
}

TEST_F(PurchaseFlowTest, APurchaseFoundInTheSaveIsOnlyConfirmed) {
    // Granted and saved in an earlier run that ended before the store had the confirmation.
    Game::Outside::Store::AddGrantedTransaction(Iap(), "gems_small", "T-7");
    Ready();
    EXPECT_EQ(store.Confirmed, std::vector<std::string>{"T-7"}) << "confirmed as soon as the store is ready";
    store.Report("gems_small", "T-7");
    Flush();
    // A fresh grant of this pack would have given 100 gems. The note found in the save stops the
    // gems, the popup and the result signal alike.
    EXPECT_EQ(GemsNow(), 0);
    EXPECT_TRUE(view.Popups.empty());
    EXPECT_TRUE(results.Messages.empty());
    // The second T-7 answers the report. A store that still reports a transaction may not have
    // received the confirmation, so it is sent again rather than skipped.
    EXPECT_EQ(store.Confirmed, (std::vector<std::string>{"T-7", "T-7"}));
    // The store's answer ends the note.
    store.Answer([](Sdk::IStoreListener& l) { l.OnPurchaseConfirmed("T-7"); });
    Flush();
    EXPECT_FALSE(inApps.IsTransactionGranted("T-7"));
}

TEST_F(PurchaseFlowTest, TheConfirmationWaitsForASuccessfulWriteOfTheFileButNotForTheServer) {
    Ready();
    Server.SetFailure = Game::Services::Connection::StatusCode::Unavailable;
    // The grant happens in memory before the write is tried, so a failing file costs the player
    // nothing: the 100 gems are there, and only the confirmation is held back.
    Files->FailWrites = true;
    store.Report("gems_small", "T-2");
    Flush();
    EXPECT_EQ(GemsNow(), 100);
    EXPECT_TRUE(store.Confirmed.empty());

    // The next save that reaches the file confirms it, with the server still down.
    Files->FailWrites = false;
    Service->SaveLocal();
    Flush();
    EXPECT_EQ(store.Confirmed, std::vector<std::string>{"T-2"});
}

TEST_F(PurchaseFlowTest, OnlyAWriteOfTheFileThatFollowsTheGrantConfirmsIt) {
    namespace Events = Game::Services::PlayerData::Events;
    using Game::Services::PlayerData::PlayerDataSaveDestination;
    Ready();
    // With the real write held, the saves published by hand below are the only ones the controller
    // hears of until ReleaseWrites.
    Files->HoldWrites();
    // Each encoding of the save has a generation number, and the grant can only be in one made
    // later than this. If the number were 4, a local write of generation 4 would confirm nothing
    // and one of generation 5 would confirm T-3.
    const std::uint64_t beforeGrant = Service->EncodedGeneration();
    store.Report("gems_small", "T-3");
    Loop.RunFrame(0);
    ASSERT_EQ(GemsNow(), 100);
    // A write of bytes made before the grant, and the server's copy, confirm nothing.
    saved.Publish({PlayerDataSaveDestination::Local, Store.PlayerData(), beforeGrant});
    saved.Publish({PlayerDataSaveDestination::Server, Store.PlayerData(), beforeGrant + 1});
    EXPECT_TRUE(store.Confirmed.empty());
    saved.Publish({PlayerDataSaveDestination::Local, Store.PlayerData(), beforeGrant + 1});
    EXPECT_EQ(store.Confirmed, std::vector<std::string>{"T-3"});
    Files->ReleaseWrites();
    Flush();
    // The real write completes only now, after T-3 was confirmed by the published message, and
    // must not confirm it a second time.
    EXPECT_EQ(store.Confirmed.size(), 1u);
}

TEST_F(PurchaseFlowTest, EveryEndOfAPurchaseFreesTheNextOne) {
    struct Case {
        const char* Name;
        std::string Product;
        std::function<void()> End;
    };
    // The cases run one after another on the same fixture. An end that left its purchase running
    // would make the next OnPurchase return AlreadyRunning instead of Started.
    const Case cases[] = {
        {"cancelled", "gems_small",
         [this] { Fail("gems_small", Sdk::PurchaseFailureReason::UserCancelled); }},
        {"a product without a row fails", "gone_pack",
         [this] { Fail("gone_pack", Sdk::PurchaseFailureReason::ProductUnavailable); }},
        {"a success with nothing to grant", "retired_pack",
         [this] {
             // The product has no commerce row, so this success grants nothing, yet it still has
             // to lift the block and end the purchase.
             store.Report("retired_pack", "T-9");
             Flush();
         }},
    };
    Ready();
    for (const Case& c : cases) {
        // Cleared so that the last entry checked below belongs to this case and not to the one
        // before.
        view.Blocks.clear();
        ASSERT_EQ(shop.OnPurchase(c.Product, IapSourceReason::From("shop")), PurchaseStart::Started)
            << c.Name;
        c.End();
        EXPECT_FALSE(shop.IsPurchaseInProgress()) << c.Name;
        EXPECT_EQ(view.Blocks.back(), false) << c.Name;
    }
    // The results are not cleared between cases, so the first message is the cancellation.
    EXPECT_EQ(results.Messages[0].FailureReason, "UserCancelled");
    EXPECT_TRUE(Log.Contains("PURCHASE_ERROR->ID: gems_small Error: UserCancelled"));
    // A cancelled purchase keeps its record for a later success; nothing was granted anywhere.
    ::Purchase recorded;
    EXPECT_TRUE(inApps.GetIAPData("gems_small", recorded));
    EXPECT_EQ(GemsNow(), 0);
    // The retired product stays pending at the store, and is not noted as granted.
    EXPECT_TRUE(store.Confirmed.empty());
    EXPECT_FALSE(inApps.IsTransactionGranted("T-9"));
    EXPECT_TRUE(Log.Contains("nothing to grant"));
    // The loop checks each end through the following case; this start does the same for the last
    // one.
    EXPECT_EQ(shop.OnPurchase("gems_medium", nullptr), PurchaseStart::Started);
}

TEST_F(PurchaseFlowTest, ARecordedPurchaseGrantsWhatWasOfferedWhenItStarted) {
    // Started when the small pack gave 300 gems; the catalogue has changed since.
    inApps.AddIAPData(::Purchase(
        "gems_small",
        std::vector{::CurrencyItems(static_cast<std::int32_t>(Game::Currency::CurrencyType::Gems), 300, 0)}));
    inApps.AddIAPData(::Purchase(
        "gems_small",
        std::vector{::CurrencyItems(static_cast<std::int32_t>(Game::Currency::CurrencyType::Gems), 1, 0)}));
    // Three amounts compete: 300 from the first record, 1 from the second and 100 from the
    // catalogue. A balance of 300 shows that a record goes before the catalogue and that the
    // earliest record wins.
    Ready();
    store.Report("gems_small", "T-4");
    Flush();
    EXPECT_EQ(GemsNow(), 300);
    ::Purchase recorded;
    // No record may remain, or the next purchase of the pack would be granted from an old offer.
    EXPECT_FALSE(inApps.GetIAPData("gems_small", recorded));
}

TEST_F(PurchaseFlowTest, AReportedProductWithoutARowStaysPendingAndIsNotAnnounced) {
    Ready();
    const Sdk::StoreTransaction transaction{StoreId("unknown"), "T-5", "not json"};
    // Called directly on the test's thread to read the returned result. Pending leaves the
    // transaction with the store, and the malformed receipt must not raise an error on the way.
    EXPECT_EQ(controller->ProcessPurchase(transaction), StoreInAppController::ProcessingResult::Pending);
    EXPECT_TRUE(results.Messages.empty());
    EXPECT_TRUE(store.Confirmed.empty());
    EXPECT_TRUE(Log.Contains("IAP_DEBUG, process :: invalid :: transactionId :: T-5"));
}

TEST_F(PurchaseFlowTest, AReceiptThatCarriesNoReasonIsBoughtFromNone) {
    Ready();
    store.Answer([](Sdk::IStoreListener& l) {
        // This payload is plain text and not JSON, so no reason can be read from it. The grant
        // goes ahead, the text is passed on unchanged as the receipt, and the purchase point
        // becomes "none".
        l.OnPurchaseReported({StoreId("gems_small"), "T-8", R"({"Store":"Test","Payload":"signed-bytes"})"});
    });
    Loop.RunFrame(0);
    EXPECT_EQ(GemsNow(), 100);
    ASSERT_EQ(results.Messages.size(), 1u);
    EXPECT_EQ(results.Messages[0].TransactionDetails.Receipt, "signed-bytes");
    EXPECT_NE(telemetry.PendingEvents().find(R"("PurchasePoint":"none")"), std::string::npos);
}

TEST_F(PurchaseFlowTest, AGrantWithoutAReasonHasAnEmptyPurchasePoint) {
    Ready();
    PurchaseExecutedSignal success = PurchaseExecutedSignal::Success(
        {.ProductInfo = {.Type = IapType::Purchase, .ProductID = "gems_small"}}, nullptr, "T-6");
    // Publishing the signal directly skips the store and the controller. A null reason gives an
    // empty purchase point, unlike the "none" of an unreadable payload, and the 100 gems come from
    // the catalogue since no purchase was recorded.
    results.Broker.Publish(success);
    EXPECT_EQ(GemsNow(), 100);
    EXPECT_NE(telemetry.PendingEvents().find(R"("PurchasePoint":"")"), std::string::npos);
}

TEST_F(PurchaseFlowTest, AnAnswerThatArrivesAfterTheSceneIsGoneIsDropped) {
    Ready();
    // Destroying the controller detaches it from the store, but the fake still holds the listener
    // and delivers the report. The listener therefore has to cope with a controller that no longer
    // exists.
    controller.reset();
    EXPECT_TRUE(store.Detached);
    store.Report("gems_small", "T-8");
    Flush();
    EXPECT_EQ(GemsNow(), 0);
    EXPECT_TRUE(results.Messages.empty());
}

} // namespace
} // namespace Game::Outside::Purchase
