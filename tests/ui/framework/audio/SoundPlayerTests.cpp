// The audio view's rules over six fake sources: which source an effect takes, when it restarts,
// and how themes fade in, cross-fade and stop.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/RuntimeTesting.h"
#include "ui/framework/audio/SoundPlayer.h"

namespace {

using namespace Game::UI::Audio;
using Game::Services::Audio::OnSoundConfigPlay;
using Game::Services::Audio::OnStopAllSounds;
using Game::Services::Audio::OnStopThemeSound;
using Game::Services::Audio::OnUISoundStop;
using Game::Services::Audio::SoundType;
using Role = SoundBehaviourType;

/// A source that plays for as long as nobody stops it.
class FakeSource final : public ISoundSource {
public:
    [[nodiscard]] ClipPtr Clip() const override { return clip; }
    void SetClip(ClipPtr value) override { clip = std::move(value); }
    void SetLoop(bool value) override { loop = value; }
    [[nodiscard]] float Volume() const override { return volume; }
    void SetVolume(float value) override { volume = value; }
    [[nodiscard]] bool IsPlaying() const override { return playing; }
    // Counts every start, even while already playing, so a restart shows as a higher count though
    // `playing` stays true.
    void Play(float delay) override {
        playing = true;
        ++plays;
        lastDelay = delay;
    }
    // The clip stays, so a test that finds it null knows the player cleared it.
    void Stop() override { playing = false; }
    void PlayOneShot(const ClipPtr& shot, float shotVolume) override {
        oneShots.emplace_back(shot->Name(), shotVolume);
    }

    ClipPtr clip;
    bool loop = false;
    // Starts at full volume, so a test that finds an ambience source at 0 knows the player
    // silenced it.
    float volume = 1;
    bool playing = false;
    int plays = 0;
    // No test passes a negative delay, so -1 means that Play was never called.
    float lastDelay = -1;
    std::vector<std::pair<std::string, float>> oneShots;
};

/// One clip per path, the same each time; "Audio/none" holds no sound. Loads take `Frames` frames.
class FakeLoader final : public IClipLoader {
public:
    explicit FakeLoader(Runtime::FrameLoop& loop) : _loop(loop) {}
    // The path is taken by value because the coroutine still needs it after waiting. With `Frames`
    // at 0 it does not wait at all, which lets tests check a source right after Handle.
    Runtime::Task<ClipPtr> LoadClip(std::string path) override {
        if (Frames > 0) co_await _loop.DelayFrames(Frames);
        if (path == "Audio/none") co_return nullptr;
        ClipPtr& clip = _clips[path];
        if (!clip) clip = std::make_shared<Engine::AudioClip>(nullptr, path);
        co_return clip;
    }
    // A path that was never loaded gives null and leaves an empty entry, which a later load fills.
    // Tests compare clips by pointer, so they rely on one shared clip per path.
    ClipPtr Of(const std::string& path) { return _clips[path]; }
    int Frames = 0;

private:
    Runtime::FrameLoop& _loop;
    std::map<std::string, ClipPtr> _clips;
};

const SoundConfig Click{.SoundType = "Click", .Path = "Audio/click", .Volume = 0.7f, .OverrideSound = true};
const SoundConfig Purchase{.SoundType = "Purchase", .Path = "Audio/purchase", .Volume = 0.9f};
const SoundConfig Won{.SoundType = "BattleWon", .Path = "Audio/won", .Volume = 1};
const SoundConfig Lost{.SoundType = "BattleLose", .Path = "Audio/lost", .Volume = 1};
const SoundConfig Die{.SoundType = "TroopDie", .Path = "Audio/die", .Volume = 0.6f};
const SoundConfig Coin{.SoundType = "CoinSpawn", .Path = "Audio/coin", .Volume = 0.7f, .Multiple = true};
const SoundConfig Home{.SoundType = "HomeTheme", .Path = "Audio/home", .Volume = 0.5f, .Repeat = true};
const SoundConfig Level{.SoundType = "LevelTheme", .Path = "Audio/level", .Volume = 0.6f, .Repeat = true};

class SoundPlayerTest : public RuntimeTesting::LoopTest {
protected:
    SoundPlayerTest() { Make(); }

    void Make() {
        std::array<ISoundSource*, SoundPlayer::SourceCount> roles{};
        for (std::size_t i = 0; i < roles.size(); ++i)
            roles[i] = &sources[i];
        player = std::make_unique<SoundPlayer>(roles, loader, loop);
    }
    // Roles count from 1 and the array from 0, so the role with value 1 is `sources[0]`. Make
    // fills the player's list in the same order.
    FakeSource& At(Role role) { return sources[static_cast<std::size_t>(role) - 1]; }
    void Effect(const SoundConfig& row, float delay = 0) {
        player->Handle(OnSoundConfigPlay{row, SoundType::Clip, delay});
    }
    void Theme(const SoundConfig& row) { player->Handle(OnSoundConfigPlay{row, SoundType::Ambience, 0}); }
    /// Fades in steps of 0.003 a frame; the float sums drift a little.
    static void ExpectVolume(const FakeSource& source, float volume) {
        EXPECT_NEAR(source.volume, volume, 1e-4f);
    }

    std::array<FakeSource, SoundPlayer::SourceCount> sources;
    FakeLoader loader{loop};
    // Declared after the sources and the loader so that it is destroyed before them, as it holds
    // references to both.
    std::unique_ptr<SoundPlayer> player;
};

TEST_F(SoundPlayerTest, AnEffectDoesNotRestartItselfUnlessItOverrides) {
    Effect(Purchase, 0.25f);
    FakeSource& a = At(Role::ClipA);
    EXPECT_EQ(a.clip, loader.Of("Audio/purchase"));
    EXPECT_EQ(a.plays, 1);
    EXPECT_FLOAT_EQ(a.lastDelay, 0.25f);
    EXPECT_FLOAT_EQ(a.volume, 0.9f);
    Effect(Purchase);
    EXPECT_EQ(a.plays, 1) << "still playing: not started again";
    EXPECT_EQ(At(Role::ClipB).plays, 0) << "nor started a second time elsewhere";
    // Stands for the sound reaching its end, since a fake source never stops by itself.
    a.Stop();
    Effect(Purchase);
    EXPECT_EQ(a.plays, 2) << "the source that holds it plays it again once it is done";

    // ClipA is playing Purchase again, so Click lands on ClipB. The second Click must restart
    // there and not move on to the free ClipC.
    Effect(Click);
    FakeSource& b = At(Role::ClipB);
    Effect(Click);
    EXPECT_EQ(b.clip, loader.Of("Audio/click"));
    EXPECT_EQ(b.plays, 2) << "an overriding effect restarts on its source while it plays";
    EXPECT_EQ(At(Role::ClipC).plays, 0);
}

TEST_F(SoundPlayerTest, AMultipleEffectOverlapsOnTheFirstClipSourceWithoutItsDelay) {
    // The delay of 1.5 is passed only to show that it is lost: a one-shot call has no delay to
    // give it to.
    for (int i = 0; i < 3; ++i)
        Effect(Coin, 1.5f);
    FakeSource& a = At(Role::ClipA);
    ASSERT_EQ(a.oneShots.size(), 3u);
    for (const auto& [name, volume] : a.oneShots) {
        EXPECT_EQ(name, "Audio/coin");
        EXPECT_FLOAT_EQ(volume, 0.7f);
    }
    EXPECT_EQ(a.clip, nullptr) << "a one-shot leaves the source's own clip alone";
    EXPECT_EQ(a.plays, 0);
}

TEST_F(SoundPlayerTest, WithEveryClipSourceBusyAnEffectIsDropped) {
    // Four different effects fill ClipA to ClipD, leaving none for Click. Each source must keep
    // its first clip and a play count of 1, so nothing is cut off to make room.
    for (const SoundConfig* row : {&Purchase, &Won, &Lost, &Die})
        Effect(*row);
    Effect(Click);
    for (Role role : {Role::ClipA, Role::ClipB, Role::ClipC, Role::ClipD}) {
        EXPECT_EQ(At(role).plays, 1);
        EXPECT_NE(At(role).clip, loader.Of("Audio/click"));
    }
    EXPECT_EQ(At(Role::AmbienceA).clip, nullptr) << "effects never take a theme's source";
    EXPECT_TRUE(Runtime::UnobservedFailures::Texts().empty());
}

TEST_F(SoundPlayerTest, StoppingEffectsLeavesTheThemePlaying) {
    Theme(Home);
    Effect(Purchase);
    Effect(Won);
    // The stop names one row, so only the source holding that row's clip stops and Purchase on
    // ClipA plays on.
    player->Handle(OnUISoundStop{Won});
    EXPECT_TRUE(At(Role::ClipA).playing);
    EXPECT_FALSE(At(Role::ClipB).playing);
    EXPECT_EQ(At(Role::ClipB).clip, loader.Of("Audio/won")) << "a stopped source keeps its clip";
    // Despite its name, this message stops the effects only; the theme has its own stop message.
    player->Handle(OnStopAllSounds{});
    EXPECT_FALSE(At(Role::ClipA).playing);
    EXPECT_TRUE(At(Role::AmbienceA).playing);
}

TEST_F(SoundPlayerTest, AThemeFadesInAndTheSameThemeAgainChangesNothing) {
    FakeSource& a = At(Role::AmbienceA);
    EXPECT_FLOAT_EQ(a.volume, 0) << "ambience sources start silent";
    Theme(Home);
    EXPECT_EQ(a.clip, loader.Of("Audio/home"));
    EXPECT_TRUE(a.loop);
    EXPECT_EQ(a.plays, 1);
    // The first fade step is taken inside Handle, before any frame runs. With 49 more frames that
    // makes 50 steps of 0.003, or 0.15.
    ExpectVolume(a, 0.003f);
    RunFrames(49);
    ExpectVolume(a, 0.15f);
    // Asking again must neither restart the fade nor add a second one beside it: one more frame
    // gives exactly one more step, from 0.15 to 0.153.
    Theme(Home);
    RunFrames(1);
    ExpectVolume(a, 0.153f);
    EXPECT_EQ(a.plays, 1);
    // Reaching 0.5 takes 167 steps, so 200 more frames run well past the end and show that the
    // volume stops at its target.
    RunFrames(200);
    EXPECT_FLOAT_EQ(a.volume, 0.5f) << "the fade ends at the theme's volume";
    EXPECT_EQ(At(Role::AmbienceB).plays, 0);
}

TEST_F(SoundPlayerTest, ANewThemeCrossFadesBetweenTheTwoAmbienceSources) {
    FakeSource& a = At(Role::AmbienceA);
    FakeSource& b = At(Role::AmbienceB);
    Theme(Home);
    RunFrames(200);
    Theme(Level);
    EXPECT_EQ(b.clip, loader.Of("Audio/level"));
    EXPECT_TRUE(b.playing);
    // Both fades take their first step at once: the old theme goes from 0.5 to 0.497 and the new
    // one from 0 to 0.003. Ten frames later, after 11 steps, they stand at 0.467 and 0.033.
    ExpectVolume(a, 0.497f);
    ExpectVolume(b, 0.003f);
    RunFrames(10);
    ExpectVolume(a, 0.467f);
    ExpectVolume(b, 0.033f);
    // The level theme needs 200 steps to reach 0.6 and has 211 by now; the home theme needed only
    // 167 to fall silent.
    RunFrames(200);
    EXPECT_FALSE(a.playing);
    EXPECT_EQ(a.clip, nullptr) << "the lowered source is stopped and cleared";
    EXPECT_FLOAT_EQ(b.volume, 0.6f);

    // Back home: the free source takes the theme, the level theme's source falls.
    Theme(Home);
    EXPECT_EQ(a.clip, loader.Of("Audio/home"));
    RunFrames(250);
    EXPECT_FLOAT_EQ(a.volume, 0.5f);
    EXPECT_FALSE(b.playing);
    EXPECT_EQ(b.clip, nullptr);
}

TEST_F(SoundPlayerTest, StoppingTheThemeEndsItsFadesWhereTheyAre) {
    FakeSource& a = At(Role::AmbienceA);
    FakeSource& b = At(Role::AmbienceB);
    Theme(Home);
    RunFrames(200);
    Theme(Level);
    RunFrames(10);
    // Sent in the middle of the cross-fade, with both sources playing, so that both fades have to
    // be cancelled.
    player->Handle(OnStopThemeSound{});
    EXPECT_FALSE(a.playing);
    EXPECT_FALSE(b.playing);
    EXPECT_EQ(a.clip, nullptr);
    EXPECT_EQ(b.clip, nullptr);
    // Read after the stop, so the test fixes no particular value and only checks that later frames
    // leave it alone.
    const float left = a.volume;
    RunFrames(20);
    EXPECT_FLOAT_EQ(a.volume, left) << "no fade runs on";
    EXPECT_FALSE(player->CurrentAmbience());

    // Music back on: the home theme fades in again from silence.
    Theme(Home);
    EXPECT_EQ(a.clip, loader.Of("Audio/home"));
    // The fade begins at 0 again and not at the volume the stop left behind, or the first step
    // would not give 0.003.
    ExpectVolume(a, 0.003f);
    EXPECT_TRUE(Runtime::UnobservedFailures::Texts().empty()) << "cancelled fades end quietly";
}

TEST_F(SoundPlayerTest, ASoundThatDoesNotLoadPlaysNothing) {
    Effect(SoundConfig{.SoundType = "Broken", .Path = "Audio/none", .Volume = 1});
    // A theme takes another path through the player than an effect, so a null clip is tried on
    // both.
    Theme(SoundConfig{.SoundType = "BrokenTheme", .Path = "Audio/none", .Volume = 1, .Repeat = true});
    RunFrames(5);
    for (const FakeSource& source : sources)
        EXPECT_EQ(source.plays, 0);
    EXPECT_TRUE(Runtime::UnobservedFailures::Texts().empty());
}

TEST_F(SoundPlayerTest, LoadsThatEndAfterTheViewIsGoneTouchNothing) {
    // Two frames of loading keep both requests waiting when the player is destroyed, and the five
    // frames below let them finish. The sources outlive the player, so a late Play would still be
    // counted.
    loader.Frames = 2;
    Effect(Purchase);
    Theme(Home);
    player.reset();
    RunFrames(5);
    for (const FakeSource& source : sources)
        EXPECT_EQ(source.plays, 0);
    EXPECT_TRUE(Runtime::UnobservedFailures::Texts().empty());
}

} // namespace
