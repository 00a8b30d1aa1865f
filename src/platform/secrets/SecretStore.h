#pragma once
/// Small secrets that must outlive a run but never reach a file or a log (the server's bearer
/// token). On the desktop they live in the user's keyring through the Secret Service (libsecret),
/// one entry per name and data folder, so two data folders of the same user keep apart.
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

namespace mox::platform::secrets {

class SecretStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ISecretStore {
public:
    virtual ~ISecretStore() = default;
    /// The stored text, or nullopt when there is none; SecretStoreError when the store fails.
    virtual std::optional<std::string> Read(std::string_view name) = 0;
    /// Replaces the entry; SecretStoreError when the store fails.
    virtual void Write(std::string_view name, std::string_view secret) = 0;
    /// False for a store that forgets everything at the end of the run.
    [[nodiscard]] virtual bool Persistent() const = 0;
};

/// Holds entries for this run only.
class MemorySecretStore final : public ISecretStore {
public:
    std::optional<std::string> Read(std::string_view name) override;
    void Write(std::string_view name, std::string_view secret) override;
    [[nodiscard]] bool Persistent() const override { return false; }

private:
    std::unordered_map<std::string, std::string> _entries;
};

/// The user's keyring. Every call talks to the session bus and may block briefly; one that has no
/// answer within CallLimit is given up and fails like any other keyring failure.
class KeyringSecretStore final : public ISecretStore {
public:
    static constexpr std::chrono::milliseconds CallLimit{5000};

    /// Schema of our entries: attributes "folder" (the data folder) and "name".
    static constexpr std::string_view SchemaName = "org.varnox.Secret";

    explicit KeyringSecretStore(std::string dataFolder) : _dataFolder(std::move(dataFolder)) {}
    std::optional<std::string> Read(std::string_view name) override;
    void Write(std::string_view name, std::string_view secret) override;
    [[nodiscard]] bool Persistent() const override { return true; }

private:
    std::string _dataFolder;
};

/// The keyring when it answers, else a memory store; `whyNot` receives the reason in that case
/// (never a secret).
std::unique_ptr<ISecretStore> OpenSecretStore(const std::string& dataFolder, std::string* whyNot = nullptr);

} // namespace mox::platform::secrets
