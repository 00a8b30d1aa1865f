// The frame-rate average over windows of game time, and what the monitor sends to telemetry.
#include "outside/fps/FpsService.h"
#include "outside/fps/FrameRateWindow.h"
#include "services/ServicesTesting.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace Game::Outside::Fps {
namespace {

TEST(FrameRateWindow, ClosesOnTheMeanOfTheFrameRates) {
    // Frames of 1 s and 0.25 s: rates 1 and 4, so the mean rate is 2.5 (not the 1.6 of frames
    // over time), and a half goes to the even neighbour.
    FrameRateWindow window(1.25F);
    EXPECT_FALSE(window.Add(1));
    const std::optional<double> average = window.Add(0.25F);
    ASSERT_TRUE(average);
    EXPECT_DOUBLE_EQ(*average, 2.5);
    EXPECT_EQ(FrameRateWindow::Round(*average), 2);
    EXPECT_FALSE(window.Add(1)) << "the next window starts empty";
}

TEST(FrameRateWindow, RoundsHalvesToTheEvenNeighbour) {
    const std::pair<double, std::int32_t> cases[] = {
        {52.5, 52}, {53.5, 54}, {59.6, 60}, {60.4, 60}, {0.5, 0}};
    for (const auto& [average, shown] : cases)
        EXPECT_EQ(FrameRateWindow::Round(average), shown) << average;
}

TEST(FrameRateWindow, AFrameOfNoLengthIsSkippedInsteadOfMakingTheAverageInfinite) {
    FrameRateWindow window(0.5F);
    std::optional<double> average;
    for (int i = 0; i < 200 && !average; ++i) {
        EXPECT_FALSE(window.Add(0)) << "a frame of no time closes nothing";
        average = window.Add(0.01F);
    }
    ASSERT_TRUE(average);
    EXPECT_TRUE(std::isfinite(*average));
    EXPECT_NEAR(*average, 100, 0.01);
    EXPECT_FALSE(window.Add(-0.01F)) << "nor does a clock that ran back";
}

class FpsServiceTest : public Game::Services::Testing::ServiceTest {
protected:
    /// The "fps-value" events waiting in telemetry, in order.
    [[nodiscard]] std::vector<std::int32_t> Sent() const {
        std::vector<std::int32_t> values;
        for (const auto& event : nlohmann::json::parse(PendingTelemetry()))
            if (event["Key"] == "fps-value") values.push_back(event["Data"].get<std::int32_t>());
        return values;
    }

    FpsService service{telemetry, loop};
};

TEST_F(FpsServiceTest, SendsEachThirtySecondWindowOnceInitialised) {
    for (int i = 0; i < 100; ++i)
        service.AddFrame(1.0F / 60);
    EXPECT_TRUE(Sent().empty()) << "nothing is measured before the initialise step";

    service.Initialize();
    for (int i = 0; i < 30 * 60 - 5; ++i)
        service.AddFrame(1.0F / 60);
    EXPECT_TRUE(Sent().empty()) << "the window is not over yet";
    for (int i = 0; i < 10; ++i) {
        service.AddFrame(0);
        service.AddFrame(1.0F / 60);
    }
    EXPECT_EQ(Sent(), std::vector<std::int32_t>{60});
}

} // namespace
} // namespace Game::Outside::Fps
