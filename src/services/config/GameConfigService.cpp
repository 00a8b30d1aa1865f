/*
 * Builds the configuration database from the packaged image once and hands it out by reference; a
 * later Initialize keeps the one already held.
 */
#include "services/config/GameConfigService.h"

namespace Game::Services {

GameConfigService::GameConfigService(IGameResources& resources) : _resources(&resources) {}

GameConfigService::GameConfigService(std::shared_ptr<const Game::Config::MemoryDatabase> database)
    : _database(std::move(database)) {}

void GameConfigService::Initialize() {
    if (_database || !_resources) return;
    const std::vector<std::uint8_t> image = _resources->LoadBytes(ConfigResource);
    // The member is assigned only after construction has finished, so an exception leaves the
    // service unloaded.
    _database = std::make_shared<const Game::Config::MemoryDatabase>(image, nullptr, 1);
}

const Game::Config::MemoryDatabase& GameConfigService::Database() const {
    if (!_database) throw ConfigNotLoaded("The game configuration has not been loaded");
    return *_database;
}

} // namespace Game::Services
