// Requests by name pass the player's two switches and the sound table, or do nothing; the switches
// live in the record, and a record without them gets both on.
#include "services/audio/AudioHandler.h"
#include "config/ConfigTables.h"
#include "services/ServicesTesting.h"

#include <functional>
#include <optional>

namespace Game::Services::Testing {
namespace {

using namespace Game::Services::Audio;

// The cases below depend on "Whistle" being absent from these rows.
std::vector<SoundConfig> SoundRows() {
    return {{.SoundType = "Click", .Path = "Audio/click", .Volume = 0.7f, .OverrideSound = true},
            {.SoundType = "HomeTheme", .Path = "Audio/home_theme", .Volume = 0.5f, .Repeat = true},
            {.SoundType = "LevelTheme", .Path = "Audio/level_theme", .Volume = 0.6f, .Repeat = true}};
}

class AudioHandlerTest : public ServiceTest {
protected:
    // Writes the record directly, music first and sound second. Going through the handler's
    // toggles instead would publish stop or theme messages and disturb the log.
    void Switches(bool music, bool sound) { Player().SettingData = Records::SettingData{music, sound}; }

    // Declared before `config`, which is initialised from it; members are set up in the order of
    // their declaration.
    std::shared_ptr<const Game::Config::MemoryDatabase> database =
        Tables().Set<Game::Config::SoundConfigTable>(SoundRows()).Build();
    GameConfigService config{database};
    Recorded<OnSoundConfigPlay> plays;
    Recorded<OnUISoundStop> stops;
    Recorded<OnStopThemeSound> themeStops;
    Recorded<OnStopAllSounds> allStops;
    AudioHandler handler{plays.Broker, stops.Broker, themeStops.Broker, allStops.Broker, config, store};
    /// The messages, as text, in the order they were published.
    std::vector<std::string> published;
    // The lambda runs while the fixture is being built and uses the brokers and `published`, so
    // this member has to come after them. Being last, it is also destroyed first, which ends the
    // subscriptions before the brokers and the log they write to are gone.
    std::vector<Runtime::Subscription> listening = [this] {
        std::vector<Runtime::Subscription> all;
        all.push_back(plays.Broker.Subscribe([this](const OnSoundConfigPlay& m) {
            // The delay is cut to three characters, so 0.5, which std::to_string writes as
            // "0.500000", appears as "0.5". Delays that differ only after the first decimal would
            // look the same.
            published.push_back((m.Type == SoundType::Clip ? "clip " : "theme ") + m.Config.SoundType +
                                " after " + std::to_string(m.Delay).substr(0, 3));
        }));
        all.push_back(stops.Broker.Subscribe(
            [this](const OnUISoundStop& m) { published.push_back("stop " + m.Config.SoundType); }));
        all.push_back(themeStops.Broker.Subscribe(
            [this](const OnStopThemeSound&) { published.push_back("stop theme"); }));
        all.push_back(
            allStops.Broker.Subscribe([this](const OnStopAllSounds&) { published.push_back("stop all"); }));
        return all;
    }();
};

TEST_F(AudioHandlerTest, RequestsPassTheirSwitchAndTheSoundTable) {
    // Each case sets both switches, makes one request and lists the exact messages expected; an
    // empty list means that the request is dropped silently.
    struct Case {
        const char* name;
        bool music, sound;
        std::function<void(AudioHandler&)> request;
        /// The messages, as text, in the order they were published.
        std::vector<std::string> published;
    };
    const Case cases[] = {
        {"an effect with sound on",
         true,
         true,
         [](AudioHandler& h) { h.PlaySound("Click", 0.5f); },
         {"clip Click after 0.5"}},
        {"an effect with sound off", true, false, [](AudioHandler& h) { h.PlaySound("Click"); }, {}},
        {"an effect the table lacks", true, true, [](AudioHandler& h) { h.PlaySound("Whistle"); }, {}},
        {"a theme with music on, sound off",
         true,
         false,
         [](AudioHandler& h) { h.PlayTheme("LevelTheme"); },
         {"theme LevelTheme after 0.0"}},
        {"a theme with music off", false, true, [](AudioHandler& h) { h.StartTheme(); }, {}},
        {"the home theme",
         true,
         true,
         [](AudioHandler& h) { h.StartTheme(); },
         {"theme HomeTheme after 0.0"}},
        {"a stop ignores the switches",
         false,
         false,
         [](AudioHandler& h) { h.StopSound("Click"); },
         {"stop Click"}},
        {"a stop the table lacks", true, true, [](AudioHandler& h) { h.StopSound("Whistle"); }, {}},
        {"the theme stops", false, false, [](AudioHandler& h) { h.StopThemeSound(); }, {"stop theme"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the text log only. The messages recorded in `plays` pile up over all cases, which
        // the checks after the loop rely on.
        published.clear();
        Switches(c.music, c.sound);
        c.request(handler);
        EXPECT_EQ(published, c.published);
    }
    // The message carries the whole row.
    ASSERT_FALSE(plays.Messages.empty());
    // The first message recorded is the "Click" of the first case, so path and volume must match
    // that row.
    EXPECT_EQ(plays.Messages.front().Config.Path, "Audio/click");
    EXPECT_FLOAT_EQ(plays.Messages.front().Config.Volume, 0.7f);
}

TEST_F(AudioHandlerTest, SwitchingSoundOffStopsEffectsAndMusicOffStopsTheTheme) {
    Switches(true, true);
    // A toggle returns the new state, here off. It also stores it in the player's record, where
    // the next two checks read it.
    EXPECT_FALSE(handler.ToggleSoundState());
    EXPECT_EQ(published, (std::vector<std::string>{"stop all"})) << "the theme plays on";
    EXPECT_FALSE(Player().SettingData->Sound);
    EXPECT_FALSE(handler.GetSoundSettingState());
    EXPECT_TRUE(handler.ToggleSoundState());
    EXPECT_EQ(published.size(), 1u) << "switching on plays nothing by itself";

    published.clear();
    // The two directions differ for music: off stops the theme, and on starts the home theme
    // again, whereas switching sound on publishes nothing.
    EXPECT_FALSE(handler.ToggleMusicState());
    EXPECT_TRUE(handler.ToggleMusicState());
    EXPECT_EQ(published, (std::vector<std::string>{"stop theme", "theme HomeTheme after 0.0"}));
    EXPECT_EQ(Player().SettingData, Records::SettingData::On());
}

TEST_F(AudioHandlerTest, InitialiseGivesARecordWithoutSettingsBothSwitchesOn) {
    Player().SettingData.reset();
    // Removes the settings altogether, which is not the same as having both switches off: only a
    // missing value is filled in.
    handler.Initialize();
    EXPECT_EQ(Player().SettingData, Records::SettingData::On());

    // A mixed pair, so that neither a reset to both on nor a swap of the two switches could pass
    // unnoticed.
    Switches(false, true);
    handler.Initialize();
    EXPECT_EQ(Player().SettingData, (Records::SettingData{false, true})) << "existing settings are kept";
    EXPECT_FALSE(handler.GetMusicSettingState());
    EXPECT_TRUE(handler.GetSoundSettingState());
}

// A plain test with its own store, because the shared fixture already comes with a player. No
// record is loaded here, so the handler has no switches to read or change.
TEST(AudioHandlerWithoutRecordTest, PlaysNothingAndToggleChangesNothing) {
    SilentLoads silent;
    Game::Services::PlayerData::PlayerDataStore store{silent, silent};
    GameConfigService config{Tables().Set<Game::Config::SoundConfigTable>(SoundRows()).Build()};
    Recorded<OnSoundConfigPlay> plays;
    Recorded<OnUISoundStop> stops;
    Recorded<OnStopThemeSound> themeStops;
    Recorded<OnStopAllSounds> allStops;
    AudioHandler handler{plays.Broker, stops.Broker, themeStops.Broker, allStops.Broker, config, store};
    handler.Initialize();
    handler.PlaySound("Click");
    handler.StartTheme();
    // Off is reported without a record, and no theme stop is published, since no switch has
    // actually changed.
    EXPECT_FALSE(handler.ToggleMusicState());
    EXPECT_TRUE(plays.Messages.empty());
    EXPECT_TRUE(themeStops.Messages.empty());
}

} // namespace
} // namespace Game::Services::Testing
