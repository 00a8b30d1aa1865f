#pragma once
/// The desktop's store: a sandbox that sells the products of its own listing and charges nothing.
/// Nothing leaves the machine. It works on a thread of its own, as a real store's client does, and
/// keeps every unconfirmed purchase in "store_sandbox.json" in the data folder, replaced atomically
/// like the save, so that a purchase survives a crash and is reported again at the next start.
///
/// For tests it can be told to hold each confirmation for a while (so that the game can be
/// stopped between its save and the confirmation), to fail its start, or to let every purchase
/// end as cancelled or declined.
#include "platform/store/StoreSdk.h"
#include "runtime/PendingOperations.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

namespace mox::platform::store {

/// One product of the sandbox's listing.
struct SandboxListing {
    std::string StoreId;
    std::string IsoCurrencyCode;
    mox::core::Decimal Price;
    std::string LocalizedPriceString;
};

struct SandboxSettings {
    enum class PurchaseOutcome {
        Succeed,
        Cancel,
        Decline
    };

    std::filesystem::path DataFolder;
    /// What the sandbox sells; a requested id that is not listed is unknown to the store.
    std::vector<SandboxListing> Listing;
    /// The application's key at the store; the start fails with AppNotKnown when it is empty.
    std::string AppKey;
    PurchaseOutcome Outcome = PurchaseOutcome::Succeed;
    bool FailInitialization = false;
    /// How long a confirmation waits, in real time, before the purchase is forgotten.
    std::chrono::milliseconds ConfirmDelay{0};
    /// How long a new purchase, already kept, waits in real time before it is reported.
    std::chrono::milliseconds ReportDelay{0};

    /// The test settings from the environment: VARNOX_STORE_SANDBOX_CONFIRM_DELAY and
    /// VARNOX_STORE_SANDBOX_REPORT_DELAY (seconds), VARNOX_STORE_SANDBOX_PURCHASE ("cancel" or
    /// "decline"), VARNOX_STORE_SANDBOX_INIT ("fail").
    void ReadEnvironment();
};

class SandboxStore final : public IStoreSdk {
public:
    static constexpr std::string_view FileName = "store_sandbox.json";

    explicit SandboxStore(SandboxSettings settings);
    ~SandboxStore() override;
    SandboxStore(const SandboxStore&) = delete;
    SandboxStore& operator=(const SandboxStore&) = delete;

    void Initialize(std::vector<std::string> storeIds, std::shared_ptr<IStoreListener> listener) override;
    void Detach() override;
    void InitiatePurchase(std::string storeId, std::string payload) override;
    void ConfirmPendingPurchase(std::string storeId, std::string transactionId) override;
    void RestoreTransactions() override;

    /// Blocks until every request so far has been answered (tests).
    void WaitUntilIdle();

private:
    struct Request {
        std::function<void()> Work;
        /// Held until the answer has been handed to the listener, so that the play driver's
        /// virtual time waits for the store as it does for the network.
        Runtime::PendingOperations::Operation InFlight;
    };

    void Post(std::function<void()> work, bool holdsTime = true);
    void Run();
    // On the store's thread.
    void Load();
    void Persist();
    void ReportPending();
    /// Waits on the store's thread; false when the store is being destroyed meanwhile.
    bool Hold(std::chrono::milliseconds delay);
    std::shared_ptr<IStoreListener> Listener();
    const SandboxListing* Find(const std::string& storeId) const;

    SandboxSettings _settings;
    std::filesystem::path _file;

    // Owned by the store's thread.
    std::vector<StoreTransaction> _pending;
    std::vector<std::string> _requested;
    bool _loaded = false;
    bool _unusable = false;
    bool _initialized = false;
    std::uint64_t _serial = 0;

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Request> _queue;
    bool _busy = false;
    bool _stopping = false;
    std::shared_ptr<IStoreListener> _listener;
    std::thread _thread;
};

} // namespace mox::platform::store
