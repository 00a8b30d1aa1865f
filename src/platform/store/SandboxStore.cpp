/*
 * Simulates a store whose requests are queued as closures and run in order by a single worker
 * thread. That thread alone touches the pending purchases, so they need no lock; _mutex guards the
 * queue, the listener and the flags shared with callers. A purchase is written to the file before
 * it is reported, and removed from the file before its confirmation is acknowledged, so a run that
 * ends in between leaves it to be reported at the next start. Purchases are refused until
 * Initialize has succeeded.
 */
#include "platform/store/SandboxStore.h"

#include "platform/files/Files.h"
#include "runtime/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace mox::platform::store {

using Runtime::Log;
using Runtime::PendingOperations;
using Json = nlohmann::json;

namespace {

/// A delay in seconds from the environment; unchanged when the variable is absent or not a number
/// from 0 to 3600.
void ReadDelay(const char* variable, std::chrono::milliseconds& delay) {
    const char* text = std::getenv(variable);
    if (!text) return;
    char* end = nullptr;
    const double seconds = std::strtod(text, &end);
    // The whole text must be a number: "2" gives 2000 ms, while "2s" stops at the s and is
    // ignored. NaN fails both comparisons and is ignored too.
    if (end != text && *end == '\0' && seconds >= 0 && seconds <= 3600)
        delay = std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000));
    else
        Log::Warning(std::string("Store sandbox: ignoring ") + variable + "=" + text);
}

} // namespace

void SandboxSettings::ReadEnvironment() {
    ReadDelay("VARNOX_STORE_SANDBOX_CONFIRM_DELAY", ConfirmDelay);
    ReadDelay("VARNOX_STORE_SANDBOX_REPORT_DELAY", ReportDelay);
    if (const char* outcome = std::getenv("VARNOX_STORE_SANDBOX_PURCHASE")) {
        const std::string_view text = outcome;
        if (text == "cancel")
            Outcome = PurchaseOutcome::Cancel;
        else if (text == "decline")
            Outcome = PurchaseOutcome::Decline;
        else if (!text.empty() && text != "succeed")
            Log::Warning(std::string("Store sandbox: ignoring the purchase outcome ") + outcome);
    }
    // When the variable is set it decides the flag either way: a value other than "fail" turns a
    // failure set earlier off.
    if (const char* init = std::getenv("VARNOX_STORE_SANDBOX_INIT"))
        FailInitialization = std::string_view(init) == "fail";
}

// The thread is the last field, so Run starts only after the queue, the mutex and the flags it
// uses are constructed.
SandboxStore::SandboxStore(SandboxSettings settings)
    : _settings(std::move(settings)), _file(_settings.DataFolder / FileName), _thread([this] { Run(); }) {}

SandboxStore::~SandboxStore() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    // Wakes the worker whether it is waiting for work in Run or sitting out a delay in Hold. The
    // join then waits for the current request to end, so the store must not be destroyed from a
    // listener callback, which runs on that same thread.
    _wake.notify_all();
    _thread.join();
}

void SandboxStore::Post(std::function<void()> work, bool holdsTime) {
    Request request{std::move(work), {}};
    // Begun on the caller's thread, before the request is queued, so there is no gap in which the
    // request exists but the operation does not.
    if (holdsTime) request.InFlight = PendingOperations::BeginWatched(PendingOperations::Kind::Network);
    {
        const std::lock_guard lock(_mutex);
        _queue.push_back(std::move(request));
    }
    _wake.notify_one();
}

void SandboxStore::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
        // Tested before the queue, so requests still waiting at destruction are dropped without an
        // answer.
        if (_stopping) return;
        Request request = std::move(_queue.front());
        _queue.pop_front();
        _busy = true;
        // Work runs unlocked because it takes _mutex itself, in Listener and Hold, and because a
        // listener may post new requests from its callback.
        lock.unlock();
        try {
            request.Work();
        } catch (const std::exception& failure) {
            // A failing request is logged and the worker carries on with the next one.
            Log::Exception(failure, "Store sandbox");
        }
        request.InFlight.Finish();
        lock.lock();
        _busy = false;
        if (_queue.empty()) _idle.notify_all();
    }
}

void SandboxStore::WaitUntilIdle() {
    std::unique_lock lock(_mutex);
    // An empty queue is not enough: the last request has left the queue while it is still running,
    // and _busy covers that time.
    _idle.wait(lock, [this] { return _stopping || (_queue.empty() && !_busy); });
}

std::shared_ptr<IStoreListener> SandboxStore::Listener() {
    const std::lock_guard lock(_mutex);
    // The returned copy keeps the listener alive through a callback even if Detach clears the
    // field meanwhile.
    return _listener;
}

const SandboxListing* SandboxStore::Find(const std::string& storeId) const {
    const auto found = std::ranges::find(_settings.Listing, storeId, &SandboxListing::StoreId);
    return found == _settings.Listing.end() ? nullptr : &*found;
}

void SandboxStore::Initialize(std::vector<std::string> storeIds, std::shared_ptr<IStoreListener> listener) {
    {
        const std::lock_guard lock(_mutex);
        // Replaced at once, not in queue order, so requests already waiting will answer to the new
        // listener.
        _listener = std::move(listener);
    }
    Post([this, storeIds = std::move(storeIds)] {
        // Loading comes before everything else, so that no purchase can be written to the file
        // until the earlier ones are in _pending.
        Load();
        const auto listener = Listener();
        if (!listener) return;
        if (_settings.FailInitialization) {
            listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
            return;
        }
        if (_settings.AppKey.empty()) {
            listener->OnInitializeFailed(InitializationFailureReason::AppNotKnown);
            return;
        }
        std::vector<StoreProduct> products;
        for (const std::string& id : storeIds) {
            // Unlisted ids are left out silently; the start fails only when none of the requested
            // ids is listed.
            if (const SandboxListing* listed = Find(id))
                products.push_back({id,
                                    {.AvailableToPurchase = true,
                                     .IsoCurrencyCode = listed->IsoCurrencyCode,
                                     .LocalizedPriceString = listed->LocalizedPriceString,
                                     .LocalizedPrice = listed->Price}});
        }
        if (products.empty()) {
            listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
            return;
        }
        _requested = storeIds;
        _initialized = true;
        listener->OnInitialized(std::move(products));
        // Follows OnInitialized, so the listener knows the products before it hears of old
        // purchases.
        ReportPending();
    });
}

void SandboxStore::Detach() {
    const std::lock_guard lock(_mutex);
    _listener = nullptr;
}

void SandboxStore::InitiatePurchase(std::string storeId, std::string payload) {
    Post([this, storeId = std::move(storeId), payload = std::move(payload)] {
        const auto listener = Listener();
        if (!listener) return;
        const auto fail = [&](PurchaseFailureReason reason) { listener->OnPurchaseFailed(storeId, reason); };
        if (!_initialized) return fail(PurchaseFailureReason::PurchasingUnavailable);
        // A product must be both listed and named in the last successful Initialize.
        if (!Find(storeId) || std::ranges::find(_requested, storeId) == _requested.end())
            return fail(PurchaseFailureReason::ProductUnavailable);
        // One unconfirmed purchase per product: the same product can be bought again only after
        // its confirmation.
        if (std::ranges::find(_pending, storeId, &StoreTransaction::StoreId) != _pending.end())
            return fail(PurchaseFailureReason::ExistingPurchasePending);
        if (_settings.Outcome == SandboxSettings::PurchaseOutcome::Cancel)
            return fail(PurchaseFailureReason::UserCancelled);
        if (_settings.Outcome == SandboxSettings::PurchaseOutcome::Decline)
            return fail(PurchaseFailureReason::PaymentDeclined);

        // The system clock only makes the id unique across runs and lost files; the game's clock
        // has nothing to do with it.
        const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        // The serial tells apart purchases made within the same millisecond: two at 5000 become
        // "sandbox-5000-1" and "sandbox-5000-2".
        StoreTransaction transaction{.StoreId = storeId,
                                     .TransactionId =
                                         "sandbox-" + std::to_string(now) + "-" + std::to_string(++_serial),
                                     .Receipt = {}};
        transaction.Receipt = Json{
            {"Store", "Sandbox"},
            {"TransactionID", transaction.TransactionId},
            {"Payload", payload}}.dump();
        // Added first because Persist writes the whole list. Only this thread changes the list, so
        // on failure the last element is still this purchase and can be popped.
        _pending.push_back(transaction);
        try {
            Persist();
        } catch (const std::exception& failure) {
            // Not kept, not charged: the purchase did not happen.
            _pending.pop_back();
            Log::Exception(failure, "Store sandbox: unable to keep the purchase");
            return fail(PurchaseFailureReason::Unknown);
        }
        // When the store is being destroyed the purchase goes unreported, but it is already in the
        // file for the next start.
        if (!Hold(_settings.ReportDelay)) return;
        listener->OnPurchaseReported(std::move(transaction));
    });
}

void SandboxStore::ConfirmPendingPurchase(std::string storeId, std::string transactionId) {
    Post(
        [this, storeId = std::move(storeId), transactionId = std::move(transactionId)] {
            // Waits before anything is forgotten, so stopping during the delay leaves the purchase
            // pending in the file.
            if (!Hold(_settings.ConfirmDelay)) return;
            // A confirmation may arrive before any Initialize, so the file may still be unread
            // here.
            Load();
            const auto found = std::ranges::find(_pending, transactionId, &StoreTransaction::TransactionId);
            if (found == _pending.end()) {
                // Confirmed before, or never made: either way the store holds nothing to report.
                Log::Warning("Store sandbox: no pending purchase " + transactionId + " of " + storeId);
                // Still answered as confirmed, which makes repeating a confirmation harmless to
                // the caller.
                if (const auto listener = Listener()) listener->OnPurchaseConfirmed(transactionId);
                return;
            }
            if (found->StoreId != storeId) {
                Log::Error("Store sandbox: purchase " + transactionId + " is of " + found->StoreId +
                           ", not of " + storeId + "; kept");
                return;
            }
            // Copied because erase invalidates the iterator and a failed write has to put the
            // purchase back.
            const StoreTransaction confirmed = *found;
            _pending.erase(found);
            try {
                Persist();
                Log::Message("Store sandbox: confirmed " + transactionId);
            } catch (const std::exception& failure) {
                // Back in the list, at its end, the purchase stays pending; the listener is not
                // told that it was confirmed.
                _pending.push_back(confirmed);
                Log::Exception(failure, "Store sandbox: unable to forget a confirmed purchase");
                return;
            }
            if (const auto listener = Listener()) listener->OnPurchaseConfirmed(transactionId);
        },
        /*holdsTime=*/false);
}

bool SandboxStore::Hold(std::chrono::milliseconds delay) {
    if (delay.count() <= 0) return true;
    std::unique_lock lock(_mutex);
    // wait_for returns the predicate's last value: false after the full delay, so Hold gives true;
    // true once _stopping is set, so Hold gives false early. A Post during the delay wakes the
    // wait, but it resumes as the predicate is still false. Later requests wait behind the delay.
    return !_wake.wait_for(lock, delay, [this] { return _stopping; });
}

void SandboxStore::RestoreTransactions() {
    Post([this] {
        // Ignored before a successful start, which reports the pending purchases by itself.
        if (_initialized) ReportPending();
    });
}

void SandboxStore::ReportPending() {
    const auto listener = Listener();
    if (!listener) return;
    // A listener may confirm from within this callback: that only queues a request, so the list
    // does not change during the loop.
    for (const StoreTransaction& transaction : _pending)
        listener->OnPurchaseReported(transaction);
}

void SandboxStore::Load() {
    if (_loaded) return;
    // Set before reading, so a failed read is not tried again and later calls cannot append the
    // entries twice.
    _loaded = true;
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        bytes = TryReadWholeFile(_file);
    } catch (const std::exception& failure) {
        Log::Exception(failure, "Store sandbox: unable to read the pending purchases");
        _unusable = true;
        return;
    }
    if (!bytes) return;
    // Without exceptions, malformed text yields a discarded value, which is not an object and so
    // counts as damaged below.
    const Json json = Json::parse(bytes->begin(), bytes->end(), nullptr, /*allow_exceptions=*/false);
    const auto text = [](const Json& object, const char* key) -> std::optional<std::string> {
        const auto member = object.find(key);
        if (member == object.end() || !member->is_string()) return std::nullopt;
        return member->get<std::string>();
    };
    // The order matters: a constant Json object may be indexed only with a key it contains.
    bool damaged = !json.is_object() || !json.contains("Pending") || !json["Pending"].is_array();
    if (!damaged) {
        for (const Json& entry : json["Pending"]) {
            auto store = entry.is_object() ? text(entry, "StoreId") : std::nullopt;
            auto transaction = entry.is_object() ? text(entry, "TransactionId") : std::nullopt;
            auto receipt = entry.is_object() ? text(entry, "Receipt") : std::nullopt;
            // One bad entry condemns the whole file: if the second of three lacks its receipt, the
            // first, already added, is cleared again below.
            if (!store || !transaction || !receipt) {
                damaged = true;
                break;
            }
            _pending.push_back({std::move(*store), std::move(*transaction), std::move(*receipt)});
        }
    }
    if (damaged) {
        // Kept aside for a person to look at; never overwritten.
        _pending.clear();
        try {
            // Once the file is moved, _unusable stays false and the next Persist starts a new one.
            // If the move fails, writing is blocked.
            const auto aside = MoveAside(_file, ".damaged");
            Log::Error("Store sandbox: the pending purchases could not be read; moved to " + aside.string());
        } catch (const std::exception& failure) {
            Log::Exception(failure, "Store sandbox: unable to move damaged pending purchases aside");
            _unusable = true;
        }
    }
}

void SandboxStore::Persist() {
    // A file that could not be read may still hold purchases: never write over it.
    if (_unusable) throw std::runtime_error("the pending purchases in " + _file.string() + " cannot be read");
    Json pending = Json::array();
    for (const StoreTransaction& transaction : _pending)
        pending.push_back({{"StoreId", transaction.StoreId},
                           {"TransactionId", transaction.TransactionId},
                           {"Receipt", transaction.Receipt}});
    const std::string text = Json{{"Pending", pending}}.dump(2);
    const auto operation = PendingOperations::BeginWatched(PendingOperations::Kind::File);
    std::filesystem::create_directories(_settings.DataFolder);
    WriteFileAtomically(_file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

} // namespace mox::platform::store
