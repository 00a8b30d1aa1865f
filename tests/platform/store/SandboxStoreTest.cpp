// The desktop store: what it sells, that an unconfirmed purchase survives a restart of the game
// and is reported again, that a confirmation ends it, and that it answers on its own thread.
#include "platform/store/SandboxStore.h"

#include "platform/files/TestFolder.h"
#include "runtime/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>

namespace mox::platform::store {
namespace {

// Settings() lists both products, but Start() requests just this one unless a test passes its own
// ids.
constexpr std::string_view Gems = "co.tarnwick.warfray.gems_small";
constexpr std::string_view Tickets = "co.tarnwick.warfray.tickets_special";

/// Everything the store said, as text, and the threads it said it on.
class RecordingListener final : public IStoreListener {
public:
    // Flattens the whole product list into one event, so a single string comparison checks which
    // products were offered, in what order and at what price.
    void OnInitialized(std::vector<StoreProduct> products) override {
        std::string text = "ready";
        for (const auto& product : products)
            text += " " + product.StoreId + "=" + product.Metadata.LocalizedPriceString;
        Add(text);
    }
    void OnInitializeFailed(InitializationFailureReason reason) override {
        Add("init failed " + std::string(NameOf(reason)));
    }
    // Does not go through Add(): Reported has to change under the same lock as the other two
    // lists, and std::mutex is not recursive, so calling Add() with the lock held would deadlock.
    void OnPurchaseReported(StoreTransaction transaction) override {
        const std::lock_guard lock(_mutex);
        Reported.push_back(transaction);
        Events.push_back("reported " + transaction.StoreId);
        Threads.push_back(std::this_thread::get_id());
    }
    void OnPurchaseFailed(std::string storeId, PurchaseFailureReason reason) override {
        Add("failed " + storeId + " " + std::string(NameOf(reason)));
    }
    void OnPurchaseConfirmed(std::string transactionId) override { Add("confirmed " + transactionId); }

    // The tests read these lists without the lock, so they must call WaitUntilIdle() first. Events
    // and Threads grow together, one entry per callback; Reported grows for reported purchases
    // alone.
    std::vector<std::string> Events;
    std::vector<StoreTransaction> Reported;
    std::vector<std::thread::id> Threads;

private:
    void Add(std::string text) {
        const std::lock_guard lock(_mutex);
        Events.push_back(std::move(text));
        Threads.push_back(std::this_thread::get_id());
    }
    std::mutex _mutex;
};

// Every store a test builds from Settings() uses the same Folder, which is how one test plays
// several runs of the game: destroy a store, build another, and it finds what the first one kept.
// Each test gets its own fixture and so an empty folder.
class SandboxStoreTest : public ::testing::Test {
protected:
    // Returned by value, so a test can spoil one setting and leave the rest valid.
    [[nodiscard]] SandboxSettings Settings() const {
        return {.DataFolder = Folder.Path(),
                .Listing = {{std::string(Gems), "USD", mox::core::Decimal::Parse("0.99"), "$0.99"},
                            {std::string(Tickets), "USD", mox::core::Decimal::Parse("9.99"), "$9.99"}},
                .AppKey = "test-key"};
    }

    /// A store started for `ids`, with a fresh listener, after its first answers.
    std::shared_ptr<RecordingListener> Start(SandboxStore& store,
                                             std::vector<std::string> ids = {std::string(Gems)}) {
        // A new listener per start means its lists hold the events of this run alone, and the
        // ready or failed event is at index 0.
        auto listener = std::make_shared<RecordingListener>();
        store.Initialize(std::move(ids), listener);
        store.WaitUntilIdle();
        return listener;
    }

    Runtime::LogCapture Log;
    // Outlives the stores, which are locals of the test bodies, so the folder is not removed while
    // a store still uses it.
    mox::testing::TestFolder Folder;
};

TEST_F(SandboxStoreTest, SellsTheRequestedListedProductsAndAnswersOnItsOwnThread) {
    SandboxStore store(Settings());
    auto listener = Start(store, {std::string(Gems), "co.tarnwick.warfray.unlisted"});
    // The unlisted id is left out of the ready event and causes no failure of its own; comparing
    // the whole list also proves that nothing else was said.
    EXPECT_EQ(listener->Events, std::vector<std::string>{"ready co.tarnwick.warfray.gems_small=$0.99"});
    for (const auto thread : listener->Threads)
        EXPECT_NE(thread, std::this_thread::get_id());

    // Listed but not requested, and not listed at all: neither can be bought.
    store.InitiatePurchase(std::string(Tickets), "");
    store.InitiatePurchase("co.tarnwick.warfray.unlisted", "");
    store.WaitUntilIdle();
    // Index 0 is the ready event, so the two refusals follow at 1 and 2 in the order of the calls.
    EXPECT_EQ(listener->Events[1], "failed co.tarnwick.warfray.tickets_special ProductUnavailable");
    EXPECT_EQ(listener->Events[2], "failed co.tarnwick.warfray.unlisted ProductUnavailable");
}

TEST_F(SandboxStoreTest, StartFailuresAreReported) {
    struct Case {
        const char* Name;
        std::function<void(SandboxSettings&)> Change;
        const char* Expected;
    };
    // Each row breaks one thing in otherwise working settings, so the expected reason can have no
    // other cause.
    const Case cases[] = {
        {"no key", [](SandboxSettings& s) { s.AppKey.clear(); }, "init failed AppNotKnown"},
        {"told to fail", [](SandboxSettings& s) { s.FailInitialization = true; },
         "init failed PurchasingUnavailable"},
        {"nothing listed", [](SandboxSettings& s) { s.Listing.clear(); }, "init failed NoProductsAvailable"},
    };
    for (const Case& c : cases) {
        SandboxSettings settings = Settings();
        c.Change(settings);
        SandboxStore store(settings);
        auto listener = Start(store);
        // A purchase after a failed start must still be answered, with PurchasingUnavailable,
        // rather than left without a reply.
        store.InitiatePurchase(std::string(Gems), "");
        store.WaitUntilIdle();
        EXPECT_EQ(listener->Events,
                  (std::vector<std::string>{c.Expected,
                                            "failed co.tarnwick.warfray.gems_small PurchasingUnavailable"}))
            << c.Name;
    }
}

TEST_F(SandboxStoreTest, AnUnconfirmedPurchaseIsReportedAgainAtEveryStartUntilConfirmed) {
    std::string transactionId;
    {
        // The block ends this store before the next one opens the same folder, which stands for
        // closing the game with the purchase unconfirmed.
        SandboxStore store(Settings());
        auto listener = Start(store);
        store.InitiatePurchase(std::string(Gems), R"({"Source":"shop_gems"})");
        // The same product again while the first still waits for its confirmation.
        store.InitiatePurchase(std::string(Gems), "");
        store.WaitUntilIdle();
        // An assertion that stops the test, because the lines below index Reported[0]. The count
        // of one also shows that the second purchase was not reported.
        ASSERT_EQ(listener->Reported.size(), 1u);
        EXPECT_EQ(listener->Events.back(), "failed co.tarnwick.warfray.gems_small ExistingPurchasePending");
        transactionId = listener->Reported[0].TransactionId;
        const auto receipt = nlohmann::json::parse(listener->Reported[0].Receipt);
        EXPECT_EQ(receipt["TransactionID"], transactionId);
        // The payload comes back as the very string that was passed in, not as a nested JSON
        // object.
        EXPECT_EQ(receipt["Payload"], R"({"Source":"shop_gems"})");
    }
    // Two starts, because one would not show that reporting a purchase leaves it pending: the
    // second must find the same transaction id again.
    for (int start = 0; start < 2; ++start) {
        SandboxStore store(Settings());
        auto listener = Start(store);
        ASSERT_EQ(listener->Reported.size(), 1u) << "start " << start;
        EXPECT_EQ(listener->Reported[0].TransactionId, transactionId);
    }
    {
        SandboxStore store(Settings());
        auto listener = Start(store);
        // A confirmation that names another product is a mistake, and confirms nothing.
        store.ConfirmPendingPurchase(std::string(Tickets), transactionId);
        store.WaitUntilIdle();
        // The last event is still the report made at the start, so the mismatched confirmation
        // produced no event at all.
        EXPECT_EQ(listener->Events.back(), "reported " + std::string(Gems));
        store.ConfirmPendingPurchase(std::string(Gems), transactionId);
        store.WaitUntilIdle();
        EXPECT_EQ(listener->Events.back(), "confirmed " + transactionId);
    }
    SandboxStore store(Settings());
    auto listener = Start(store);
    // The confirmation was given to the previous store, so an empty list here shows that it
    // reached the folder and not just that store's memory.
    EXPECT_TRUE(listener->Reported.empty());
    // A second confirmation finds nothing to forget, which is no reason to hold anything back.
    store.ConfirmPendingPurchase(std::string(Gems), transactionId);
    store.WaitUntilIdle();
    EXPECT_EQ(listener->Events.back(), "confirmed " + transactionId);
}

TEST_F(SandboxStoreTest, RestoreReportsThePendingPurchasesAgain) {
    SandboxStore store(Settings());
    auto listener = Start(store);
    store.InitiatePurchase(std::string(Gems), "");
    store.RestoreTransactions();
    store.WaitUntilIdle();
    // One report comes from the purchase and one from the restore. There is no wait between the
    // two calls, so the count also relies on the store handling them in order.
    ASSERT_EQ(listener->Reported.size(), 2u);
    EXPECT_EQ(listener->Reported[0].TransactionId, listener->Reported[1].TransactionId);
}

TEST_F(SandboxStoreTest, CancelledAndDeclinedPurchasesKeepNothing) {
    for (const auto outcome :
         {SandboxSettings::PurchaseOutcome::Cancel, SandboxSettings::PurchaseOutcome::Decline}) {
        SandboxSettings settings = Settings();
        settings.Outcome = outcome;
        SandboxStore store(settings);
        auto listener = Start(store);
        store.InitiatePurchase(std::string(Gems), "");
        store.WaitUntilIdle();
        EXPECT_EQ(listener->Events.back(), outcome == SandboxSettings::PurchaseOutcome::Cancel
                                               ? "failed co.tarnwick.warfray.gems_small UserCancelled"
                                               : "failed co.tarnwick.warfray.gems_small PaymentDeclined");
    }
    // Both refused purchases used this same folder, so one clean start at the end checks that
    // neither outcome left a pending entry.
    SandboxStore store(Settings());
    EXPECT_TRUE(Start(store)->Reported.empty());
}

TEST_F(SandboxStoreTest, ADamagedFileIsMovedAsideAndTheStoreGoesOn) {
    {
        std::ofstream file(Folder / std::string(SandboxStore::FileName));
        // Well-formed JSON with a number where the store id belongs, so the damage shows in the
        // fields and not in the syntax.
        file << R"({"Pending": [{"StoreId": 5}]})";
    }
    SandboxStore store(Settings());
    auto listener = Start(store);
    EXPECT_TRUE(listener->Reported.empty());
    EXPECT_TRUE(std::filesystem::exists(Folder / (std::string(SandboxStore::FileName) + ".damaged")));
    store.InitiatePurchase(std::string(Gems), "");
    store.WaitUntilIdle();
    // The store must work after the damaged file is set aside, not merely start.
    EXPECT_EQ(listener->Reported.size(), 1u);
}

TEST_F(SandboxStoreTest, ADetachedListenerHearsNothingMore) {
    SandboxStore store(Settings());
    auto listener = Start(store);
    store.Detach();
    store.InitiatePurchase(std::string(Gems), "");
    store.WaitUntilIdle();
    // The one event is the ready answer from before Detach(); neither a report nor a failure may
    // follow it.
    EXPECT_EQ(listener->Events.size(), 1u);
}

TEST_F(SandboxStoreTest, TestSettingsAreReadFromTheEnvironmentAndNonsenseIsIgnored) {
    struct Case {
        const char* Confirm;
        const char* Purchase;
        std::chrono::milliseconds ConfirmDelay;
        SandboxSettings::PurchaseOutcome Outcome;
    };
    using Outcome = SandboxSettings::PurchaseOutcome;
    // The delay is given in seconds and may have a fraction: "2.5" becomes 2500 ms. Zero is a
    // valid delay, while a word, a negative number or trailing text as in "5x" leaves the setting
    // as it was, so "5x" must not be read as 5.
    const Case cases[] = {
        {"2.5", "cancel", std::chrono::milliseconds(2500), Outcome::Cancel},
        {"0", "decline", std::chrono::milliseconds(0), Outcome::Decline},
        {"soon", "maybe", std::chrono::milliseconds(7), Outcome::Succeed},
        {"-1", "", std::chrono::milliseconds(7), Outcome::Succeed},
        {"5x", "succeed", std::chrono::milliseconds(7), Outcome::Succeed},
    };
    for (const Case& c : cases) {
        ::setenv("VARNOX_STORE_SANDBOX_CONFIRM_DELAY", c.Confirm, 1);
        ::setenv("VARNOX_STORE_SANDBOX_PURCHASE", c.Purchase, 1);
        // Seven milliseconds matches no delay the rows could set, so finding it afterwards proves
        // that the value was ignored and not replaced by a default.
        SandboxSettings settings{.ConfirmDelay = std::chrono::milliseconds(7)};
        settings.ReadEnvironment();
        EXPECT_EQ(settings.ConfirmDelay, c.ConfirmDelay) << c.Confirm;
        EXPECT_EQ(settings.Outcome, c.Outcome) << c.Purchase;
    }
    ::unsetenv("VARNOX_STORE_SANDBOX_CONFIRM_DELAY");
    ::unsetenv("VARNOX_STORE_SANDBOX_PURCHASE");
}

} // namespace
} // namespace mox::platform::store
