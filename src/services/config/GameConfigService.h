#pragma once
/// Holds the game's balance and content database, loaded once at start-up from the
/// configuration image "Data/game_config" and never replaced. Every service reads configuration
/// through Database(); the project-wide scope runs Initialize before anything else can ask.
#include "config/MemoryDatabase.h"
#include "runtime/Container.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace Game::Services {

/// The game's packaged resources, read whole by their path. The engine's asset store implements it.
class IGameResources {
public:
    virtual ~IGameResources() = default;
    /// The bytes of the resource; raises when it is missing or cannot be read.
    virtual std::vector<std::uint8_t> LoadBytes(std::string_view path) = 0;
};

/// Database() before a successful load.
class ConfigNotLoaded : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class GameConfigService final : public Runtime::IInitializable {
public:
    static constexpr std::string_view ConfigResource = "Data/game_config";

    explicit GameConfigService(IGameResources& resources);
    /// A service over a database made elsewhere (tools, tests); Initialize then keeps it.
    explicit GameConfigService(std::shared_ptr<const Game::Config::MemoryDatabase> database);

    /// Loads and builds the database. A missing or damaged image fails the step with its error
    /// and leaves no database: the game cannot run without one, and start-up reports it.
    void Initialize() override;

    /// The loaded database; ConfigNotLoaded before Initialize has succeeded.
    [[nodiscard]] const Game::Config::MemoryDatabase& Database() const;
    [[nodiscard]] bool IsLoaded() const { return _database != nullptr; }

private:
    IGameResources* _resources = nullptr;
    std::shared_ptr<const Game::Config::MemoryDatabase> _database;
};

} // namespace Game::Services
