#pragma once
/// The developer preview behind the play driver: the preview on the driver's offscreen host, with
/// the driver's random numbers.
#include "PlayDriver.h"
#include "battle/presentation/preview/PreviewApplication.h"

namespace Game::Play {

class PreviewPlayApplication final : public IPlayApplication {
public:
    explicit PreviewPlayApplication(PlayContext& context)
        : _preview({.Host = context.HostOptions(), .Random = &context.Random}) {}

    [[nodiscard]] Engine::EngineHost& Host() override { return _preview.Host(); }
    [[nodiscard]] Runtime::FrameLoop& Loop() override { return _preview.Loop(); }
    void Close() override { _preview.Close(); }

private:
    Game::Battle::Preview::PreviewApplication _preview;
};

} // namespace Game::Play
