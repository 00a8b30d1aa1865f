#pragma once
/// The popups that are opened and closed by their type rather than through their holder.
#include <cstdint>

namespace Game::Services {

enum class PopupType : std::uint8_t {
    None = 0,
    TestWindow1 = 1,
};

} // namespace Game::Services
