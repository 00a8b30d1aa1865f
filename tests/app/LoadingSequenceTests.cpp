// The loading sequence over steps of the test's own: the bar's fills, what stops it, and what
// each yielded player record leads to.
#include "app/LoadingSequence.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/extensions/DateTimeExtensions.h"
#include "playerdata/NewPlayer.h"
#include "runtime/FrameLoop.h"
#include "runtime/Log.h"

namespace {

using Game::App::LoadingFailed;
using Game::App::LoadingSequence;
using Game::App::LoadingStage;
using Record = Game::Services::PlayerData::PlayerDataRecord;
using mox::core::DateTime;
using mox::core::DateTimeKind;

// No id (nullopt) and an empty id ("") are different inputs, and both count as having none. The
// record is shared, so a test that keeps the pointer sees what the sequence writes into it.
std::shared_ptr<Record> RecordWith(std::optional<std::string> playerId, std::int64_t firstPlayTime) {
    auto record = std::make_shared<Record>(Shared::Entities::PlayerData::NewPlayerRecord());
    record->Identity->PlayerId = std::move(playerId);
    record->Stats->FirstPlayTime = firstPlayTime;
    return record;
}

/// Steps that each take a frame, with a failure where the test puts one.
class ScriptedSteps final : public Game::App::ILoadingSteps {
public:
    // Keeps a reference, so the loop must outlive the steps; the fixture declares it before them
    // for that reason.
    explicit ScriptedSteps(Runtime::FrameLoop& loop) : _loop(loop) {}

    void InitializeLocalization() override { Calls.emplace_back("localization"); }
    // The call is noted before the wait and the failure comes after it, so a failing step still
    // appears in Calls and fails on a later frame than it began.
    Runtime::Task<> ProcessServerStatus() override {
        Calls.emplace_back("status");
        co_await _loop.NextFrame();
        if (StatusFails) throw std::runtime_error("no server");
    }
    Runtime::AsyncSequence<std::shared_ptr<Record>> LoadPlayerDataGameStart() override {
        Calls.emplace_back("player data");
        // Null entries are yielded like the others, which lets a test hand the sequence a missing
        // record.
        for (const auto& record : Records) {
            co_await _loop.NextFrame();
            co_yield record;
        }
        // Thrown after the last record has been yielded, so the sequence has already received them
        // all when the step fails.
        if (PlayerDataFails) throw std::runtime_error("the save could not be read");
    }
    Runtime::Task<> PreloadNaming() override {
        Calls.emplace_back("naming");
        co_await _loop.NextFrame();
    }
    void PlayerIdentified(const std::string& playerId) override { Identified.push_back(playerId); }
    Runtime::Task<> LoadMainScene(Runtime::IProgress<float>& progress) override {
        Calls.emplace_back("scene");
        for (const float part : SceneProgress) {
            progress.Report(part);
            // Runs right after the report and before the frame ends, so the hook sees the bar as
            // that report left it.
            if (OnSceneProgress) OnSceneProgress();
            co_await _loop.NextFrame();
        }
        // By now all the progress has been reported, which is why a failed scene leaves the bar at
        // 1.0.
        if (SceneFails) throw std::runtime_error("Scenes/MainScene.yaml is missing");
    }
    void PublishMainSceneLoaded() override { ++Published; }

    /// Every step succeeds again, and nothing has been called.
    void Reset() {
        // Records, SceneProgress and OnSceneProgress keep their values; a test that needs fresh
        // records sets them itself.
        Calls.clear();
        Identified.clear();
        StatusFails = PlayerDataFails = SceneFails = false;
        Published = 0;
    }

    std::vector<std::string> Calls;
    std::vector<std::shared_ptr<Record>> Records;
    std::vector<float> SceneProgress{0.0F, 0.4F, 1.0F};
    std::function<void()> OnSceneProgress;
    std::vector<std::string> Identified;
    bool StatusFails = false;
    bool PlayerDataFails = false;
    bool SceneFails = false;
    int Published = 0;

private:
    Runtime::FrameLoop& _loop;
};

class LoadingSequenceTest : public ::testing::Test {
protected:
    LoadingSequenceTest() {
        serverTime.Update(now);
        // By default there is one record without an id and one null, so a plain run shows no label
        // and identifies nobody.
        steps.Records = {RecordWith(std::nullopt, 0), nullptr};
    }
    // The body runs before the members are destroyed, so the loop is shut down while the steps,
    // bars and labels still exist.
    ~LoadingSequenceTest() override { loop.Shutdown(); }

    /// Runs the sequence to its end; the failure it ended with, if any.
    std::optional<LoadingFailed> Run() {
        // The callbacks append to the fixture's lists, which are not cleared here; a test that
        // runs the sequence more than once must clear them between runs.
        LoadingSequence sequence(steps, serverTime,
                                 {.SetBar = [this](float fill) { bars.push_back(fill); },
                                  .SetPlayerId = [this](const std::string& id) { labels.push_back(id); }});
        auto task = sequence.Run();
        // The limit turns a sequence that never ends into a failed check instead of a hang. The
        // default steps wait for seven frames: one for the status, two for records, one for naming
        // and three for the scene.
        for (int i = 0; i < 100 && !task.IsDone(); ++i)
            loop.RunFrame(0.01);
        EXPECT_TRUE(task.IsDone());
        try {
            // Result throws the failure again. An exception of another type is not caught here and
            // fails the test.
            task.Result();
        } catch (const LoadingFailed& failure) {
            return failure;
        }
        return std::nullopt;
    }

    Runtime::LogCapture log;
    Runtime::FrameLoop loop;
    // A fixed time that the clock below reads, so a test can work out the exact stamp a record
    // should get.
    DateTime now = DateTime(2031, 5, 6, 7, 8, 9, DateTimeKind::Utc);
    ServerTime serverTime{[this] { return now; }, [](DateTime) { return mox::core::TimeSpan::Zero(); }};
    ScriptedSteps steps{loop};
    std::vector<float> bars;
    std::vector<std::string> labels;
};

TEST_F(LoadingSequenceTest, TheBarFollowsTheStepsAndTheSceneLoadsLast) {
    std::vector<float> barWhenSceneAt40;
    steps.OnSceneProgress = [&] {
        // The hook runs at each of the three reports. At the first the bar is 0.5 and is passed
        // over, at the second it is 0.7 and is kept, and at the third the list is no longer empty.
        if (barWhenSceneAt40.empty() && bars.size() >= 2 && bars.back() > 0.6F)
            barWhenSceneAt40.push_back(bars.back());
    };
    EXPECT_FALSE(Run());
    // The scene fills the second half of the bar: a progress of 0.4 gives 0.5 + 0.5 × 0.4 = 0.7.
    // The values are compared exactly and in order, repeats included.
    EXPECT_EQ(bars, (std::vector<float>{0.1F, 0.3F, 0.5F, 0.5F, 0.7F, 1.0F, 1.0F}));
    ASSERT_EQ(barWhenSceneAt40.size(), 1U);
    EXPECT_FLOAT_EQ(barWhenSceneAt40[0], 0.7F) << "with the scene at 40 % the bar shows 0.7";
    EXPECT_EQ(steps.Calls,
              (std::vector<std::string>{"localization", "status", "player data", "naming", "scene"}));
    EXPECT_EQ(steps.Published, 1);
}

TEST_F(LoadingSequenceTest, EachFailureStopsAtItsStepWithTheBarWhereItWas) {
    struct Case {
        const char* Name;
        bool ScriptedSteps::*Fails;
        LoadingStage Stage;
        float Bar;
        std::vector<std::string> Calls;
    };
    // Naming is among the calls even when the player data fails, so its preload has to begin
    // before that failure ends the step.
    const std::vector<Case> cases = {
        {"status", &ScriptedSteps::StatusFails, LoadingStage::ServerStatus, 0.1F, {"localization", "status"}},
        {"player data",
         &ScriptedSteps::PlayerDataFails,
         LoadingStage::PlayerData,
         0.3F,
         {"localization", "status", "player data", "naming"}},
        {"scene",
         &ScriptedSteps::SceneFails,
         LoadingStage::MainScene,
         1.0F,
         {"localization", "status", "player data", "naming", "scene"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        steps.Reset();
        // Made anew for each case, because Reset keeps the records and an earlier run may have
        // stamped a first play time into this one.
        steps.Records = {RecordWith("p-1", 0)};
        // `Fails` points to a member, so each case switches on its own flag after Reset has
        // cleared all three.
        steps.*test.Fails = true;
        bars.clear();
        const auto failure = Run();
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->Stage(), test.Stage);
        EXPECT_EQ(bars.back(), test.Bar);
        EXPECT_EQ(steps.Calls, test.Calls);
        EXPECT_EQ(steps.Published, 0) << "nothing is published after a failure";
    }
}

TEST_F(LoadingSequenceTest, OnlyRecordsWithAnIdAreShownIdentifiedAndGetAFirstPlayTime) {
    const auto local = RecordWith("", 0);
    const auto server = RecordWith("p-77", 0);
    const auto again = RecordWith("p-77", 1'900'000'000);
    // Covers no id, an empty id, a null record, an id without a play time, and the same id with
    // one. The repeated id shows that the sequence acts on each record, not on each new player.
    steps.Records = {RecordWith(std::nullopt, 0), local, nullptr, server, again};
    EXPECT_FALSE(Run());

    EXPECT_EQ(labels, (std::vector<std::string>{"p-77", "p-77"}));
    EXPECT_EQ(steps.Identified, (std::vector<std::string>{"p-77", "p-77"})) << "once per record with an id";
    EXPECT_EQ(local->Stats->FirstPlayTime, 0) << "a record without an id is passed over";
    EXPECT_EQ(server->Stats->FirstPlayTime, mox::core::extensions::ToUnixTimestamp(now));
    EXPECT_EQ(again->Stats->FirstPlayTime, 1'900'000'000) << "a first play time already set is kept";
}

TEST_F(LoadingSequenceTest, AFailureInsideTheRecordsEndsThePlayerDataStep) {
    const auto first = RecordWith("p-5", 0);
    steps.Records = {first};
    steps.PlayerDataFails = true;
    const auto failure = Run();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Stage(), LoadingStage::PlayerData);
    // The failure keeps the text of the exception thrown inside the step.
    EXPECT_STREQ(failure->what(), "the save could not be read");
    EXPECT_EQ(steps.Identified, std::vector<std::string>{"p-5"})
        << "the record before the failure was handled";
    EXPECT_EQ(std::count(steps.Calls.begin(), steps.Calls.end(), "scene"), 0);
}

} // namespace
