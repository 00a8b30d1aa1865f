/*
 * Reads and writes named secrets through libsecret's blocking calls, or in a map when the keyring
 * fails at opening. Each keyring call runs under a CallDeadline, whose timer thread cancels it
 * once the limit has passed; the cancellation comes back as a GError, which Raise turns into a
 * SecretStoreError. OpenSecretStore relies on that exception to choose between the two stores.
 */
#include "platform/secrets/SecretStore.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <libsecret/secret.h>

namespace mox::platform::secrets {

namespace {

const SecretSchema* Schema() {
    static const SecretSchema schema = [] {
        SecretSchema made{};
        made.name = KeyringSecretStore::SchemaName.data();
        made.flags = SECRET_SCHEMA_NONE;
        made.attributes[0] = {"folder", SECRET_SCHEMA_ATTRIBUTE_STRING};
        made.attributes[1] = {"name", SECRET_SCHEMA_ATTRIBUTE_STRING};
        // The null name ends the attribute list for libsecret.
        made.attributes[2] = {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING};
        return made;
    }();
    return &schema;
}

// Takes the error's message and frees it; the message never holds the secret.
[[noreturn]] void Raise(GError* error, std::string_view what) {
    std::string message =
        std::string(what) + ": " + (error && error->message ? error->message : "unknown failure");
    // Freed only after the message was copied, since the error owns its text.
    if (error) g_error_free(error);
    throw SecretStoreError(message);
}

/// Cancels a keyring call that has not answered in time: a session bus whose secret service never
/// answers would otherwise hold the caller (the main thread, at start-up) for ever.
class CallDeadline {
public:
    explicit CallDeadline(std::chrono::milliseconds limit) : _cancellable(g_cancellable_new()) {
        _timer = std::thread([this, limit] {
            std::unique_lock lock(_mutex);
            // The wait tests _done, so a call that finished before this thread got here ends it at
            // once and no notification can be missed. With a limit of 5000 ms the cancel happens
            // only if _done is still false after five seconds.
            if (!_answered.wait_for(lock, limit, [this] { return _done; }))
                g_cancellable_cancel(_cancellable);
        });
    }
    CallDeadline(const CallDeadline&) = delete;
    CallDeadline& operator=(const CallDeadline&) = delete;
    ~CallDeadline() {
        {
            std::lock_guard lock(_mutex);
            _done = true;
        }
        _answered.notify_one();
        // Joining before the unref keeps the timer from cancelling a released object.
        _timer.join();
        g_object_unref(_cancellable);
    }
    [[nodiscard]] GCancellable* Cancellable() const { return _cancellable; }

private:
    GCancellable* _cancellable;
    std::mutex _mutex;
    std::condition_variable _answered;
    bool _done = false;
    std::thread _timer;
};

} // namespace

std::optional<std::string> MemorySecretStore::Read(std::string_view name) {
    const auto found = _entries.find(std::string(name));
    if (found == _entries.end()) return std::nullopt;
    return found->second;
}

void MemorySecretStore::Write(std::string_view name, std::string_view secret) {
    _entries[std::string(name)] = std::string(secret);
}

std::optional<std::string> KeyringSecretStore::Read(std::string_view name) {
    // A string_view need not end in a null character, which the C call requires.
    const std::string key(name);
    GError* error = nullptr;
    const CallDeadline deadline(CallLimit);
    gchar* secret = secret_password_lookup_sync(Schema(), deadline.Cancellable(), &error, "folder",
                                                _dataFolder.c_str(), "name", key.c_str(), nullptr);
    // The error has to be looked at first: a null secret without an error only means that there is
    // no such entry.
    if (error) Raise(error, "the keyring could not be read");
    if (!secret) return std::nullopt;
    std::string text(secret);
    secret_password_free(secret);
    return text;
}

void KeyringSecretStore::Write(std::string_view name, std::string_view secret) {
    const std::string key(name);
    const std::string value(secret);
    const std::string label = "Varnox " + key + " (" + _dataFolder + ")";
    GError* error = nullptr;
    const CallDeadline deadline(CallLimit);
    const gboolean stored = secret_password_store_sync(
        Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(), deadline.Cancellable(), &error,
        "folder", _dataFolder.c_str(), "name", key.c_str(), nullptr);
    // The store call can also report failure through its result alone; Raise accepts a null error
    // for that case.
    if (error || !stored) Raise(error, "the keyring could not store the entry");
}

std::unique_ptr<ISecretStore> OpenSecretStore(const std::string& dataFolder, std::string* whyNot) {
    // Opening may block for up to CallLimit, as the probe is a real keyring call. Finding no entry
    // counts as an answer; only an exception leads to the memory store.
    auto keyring = std::make_unique<KeyringSecretStore>(dataFolder);
    try {
        // A lookup of a name we never store tells whether the service answers at all.
        (void)keyring->Read("probe");
        return keyring;
    } catch (const SecretStoreError& error) {
        if (whyNot) *whyNot = error.what();
        return std::make_unique<MemorySecretStore>();
    }
}

} // namespace mox::platform::secrets
