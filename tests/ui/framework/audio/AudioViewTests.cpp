// The audio view on the engine's own sources, with no audio device: it wakes with its six sources,
// starts the home theme through the handler and keeps going when a sound is missing.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "config/ConfigTables.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/Assets.h"
#include "engine/scene/World.h"
#include "services/ServicesTesting.h"
#include "services/audio/AudioHandler.h"
#include "ui/framework/audio/AudioView.h"

namespace {

namespace fs = std::filesystem;
using namespace Game::Services::Audio;
using Game::Services::Testing::Recorded;
using Game::Services::Testing::SilentLoads;
using Game::Services::Testing::Tables;

// Member order matters here: the loader is built over the loop, assets, templates and audio, and
// the handler over the brokers, config and store, so each must follow what it uses. The world
// comes last and is destroyed first, taking the view with it while the handler and brokers still
// exist.
class AudioViewTest : public RuntimeTesting::LoopTest {
protected:
    AudioViewTest() {
        fs::create_directories(root / "Audio");
        // Only the home theme gets a file. Audio/missing is left out on purpose, so that the Click
        // row below fails to load.
        std::ofstream(root / "Audio" / "home") << "a sound the silent system never decodes";
        store.CreateEmpty();
    }
    ~AudioViewTest() override { fs::remove_all(root); }

    /// Runs frames until `done` holds; the loads read their files on worker threads, so this may
    /// spin for up to half a minute of real time on a busy machine.
    template <class F>
    bool FramesUntil(F done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            loop.RunFrame(0.01);
            // The short sleep gives the worker threads real time to read; without it the loop
            // would spin through frames while the files are still being read.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asking once more counts a condition that the last frame before the deadline made true.
        return done();
    }

    // The process id keeps test processes that run side by side out of each other's folder, which
    // the destructor deletes.
    fs::path root = fs::temp_directory_path() / ("varnox-audio-view-" + std::to_string(::getpid()));
    Engine::AudioSystem audio{false};
    Engine::Assets assets{nullptr, root};
    Engine::ComponentRegistry registry;
    Engine::TemplateLibrary templates{assets, registry};
    Engine::AssetLoader loader{loop, assets, templates, &audio};
    SilentLoads silent;
    Game::Services::PlayerData::PlayerDataStore store{silent, silent};
    Game::Services::GameConfigService config{
        Tables()
            .Set<Game::Config::SoundConfigTable>(
                {{.SoundType = "Click", .Path = "Audio/missing", .Volume = 0.7f, .OverrideSound = true},
                 {.SoundType = "HomeTheme", .Path = "Audio/home", .Volume = 0.5f, .Repeat = true}})
            .Build()};
    Recorded<OnSoundConfigPlay> plays;
    Recorded<OnUISoundStop> stops;
    Recorded<OnStopThemeSound> themeStops;
    Recorded<OnStopAllSounds> allStops;
    AudioHandler handler{plays.Broker, stops.Broker, themeStops.Broker, allStops.Broker, config, store};
    Engine::World world;
};

TEST_F(AudioViewTest, WithoutADeviceItWakesStartsTheHomeThemeAndSkipsAMissingSound) {
    ASSERT_TRUE(audio.Silent());
    Engine::SceneObject& object = world.CreateScene("Main").CreateRoot("Audio");
    // The object is inactive while the view is added and constructed, so the view wakes only at
    // SetActive(true), when it has its handler, brokers and loader.
    object.SetActive(false);
    auto& view = object.AddComponent<Game::UI::Audio::AudioView>();
    view.Construct(handler, plays.Broker, stops.Broker, themeStops.Broker, allStops.Broker, loop, loader);
    object.SetActive(true);

    std::vector<Engine::AudioSource*> sources;
    object.GetComponentsInChildren(sources);
    ASSERT_EQ(sources.size(), 6u);
    ASSERT_EQ(plays.Messages.size(), 1u) << "waking starts the home theme";
    ASSERT_TRUE(FramesUntil([&] { return sources[0]->Clip != nullptr; }));
    EXPECT_TRUE(sources[0]->Loop);
    // 0.5 is the volume in the HomeTheme row, so this waits for the whole fade and not just its
    // start.
    ASSERT_TRUE(FramesUntil([&] { return sources[0]->Volume >= 0.5f; })) << "the theme fades in, silently";

    handler.PlaySound("Click");
    EXPECT_TRUE(FramesUntil(
        [&] { return log.Contains("No sound at Audio/missing: missing content file Audio/missing"); }));
    // Sources 2 to 5 must still have no clip: the failed load may not leave a half-prepared source
    // behind.
    for (std::size_t i = 2; i < sources.size(); ++i)
        EXPECT_EQ(sources[i]->Clip, nullptr);
    EXPECT_TRUE(Runtime::UnobservedFailures::Texts().empty());
}

} // namespace
