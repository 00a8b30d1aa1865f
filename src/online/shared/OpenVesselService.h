#pragma once
/// The wallet connection of the main scene. The developer panel's wallet entries call it; there
/// is no wallet to connect yet, so every operation does nothing.
#include "runtime/Container.h"

namespace Game::Services::OpenVessel {

class OpenVesselService final : public Runtime::IInitializable {
public:
    void Initialize() override {}
    void Connect() {}
    void Disconnect() {}
};

} // namespace Game::Services::OpenVessel
