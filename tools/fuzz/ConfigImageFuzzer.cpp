// Feeds arbitrary bytes to the configuration image reader: every input must either load or fail
// with one of the two typed errors, within the sanitizers' and libFuzzer's memory limits.
#include "config/ConfigError.h"
#include "config/MemoryDatabase.h"
#include "serialization/SerializationError.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const Game::Config::MemoryDatabase database(std::span<const std::uint8_t>(data, size));
        // Touch what loaded, so that a row the reader built wrongly shows under the sanitizers.
        (void)database.Validate();
        (void)database.Get<Game::Config::UnitConfigTable>().FindByTypeAndRarity(
            {Shared::Entities::Game::UnitType::Troop, Game::Configs::Player::UnitRarity::Common});
    } catch (const Game::Config::ConfigError&) {
    } catch (const mox::serialization::SerializationError&) {
    }
    return 0;
}
