// What the support form accepts as an e-mail address, and the exact body it posts.
#include "engine/app/WebBrowser.h"
#include "ui/screens/settings/FpsMeter.h"
#include "ui/screens/settings/SupportWindow.h"
#include "ui/screens/settings/WebLinks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "runtime/RuntimeTesting.h"

namespace Game::UI::Windows {
namespace {

// Checks the support form's pure functions on tables of input, then its sending on a real poster,
// and after that two neighbours from the same settings screens: the filter for web addresses and
// the colours of the frame rate meter. The validation, encoding and colour tests need no loop.
// Only the sending test does, because a post that gets as far as the network finishes while frames
// run. Its two failures are told apart by exception type.
TEST(SupportForm, AcceptsAMailAddressAndNothingElse) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The accepted rows include less common forms: a quoted name with a space, an address literal
    // in brackets and a domain without a dot. The refused rows cover a missing half, a doubled @,
    // stray white space, and dots that lead, trail or repeat.
    const Case cases[] = {
        {"player@example.com", true},
        {"first.last+tag@mail.example.co.uk", true},
        {"\"two words\"@example.com", true},
        {"ops@[127.0.0.1]", true},
        {"a@b", true},
        {"player@", false},
        {"@example.com", false},
        {"player", false},
        {"", false},
        {"player@@example.com", false},
        {"pla yer@example.com", false},
        {".player@example.com", false},
        {"player.@example.com", false},
        {"pl..ayer@example.com", false},
        {"player@example..com", false},
        {"player@example.com\n", false},
        {"player@exa mple.com", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SupportWindow::IsEmailsValid(c.text), c.valid) << '"' << c.text << '"';
}

TEST(SupportForm, PostsTheCompactJsonObjectPercentEncodedAsAForm) {
    EXPECT_EQ(SupportWindow::FormBody({.Email = "a@b.c", .Message = "Hi there"}),
              "%7B%22Email%22%3A%22a%40b.c%22%2C%22Message%22%3A%22Hi+there%22%7D");
    // JSON escaping first (quote, backslash, line break), then the form's.
    EXPECT_EQ(SupportWindow::FormBody({.Email = "x@y", .Message = "say \"hi\"\\\n"}),
              "%7B%22Email%22%3A%22x%40y%22%2C%22Message%22%3A%22say+%5C%22hi%5C%22%5C%5C%5Cn%22%7D");
    // Broken UTF-8 typed or pasted in is replaced, not refused and not passed through.
    EXPECT_EQ(SupportWindow::FormBody({.Email = "x@y", .Message = "\xFF"}),
              "%7B%22Email%22%3A%22x%40y%22%2C%22Message%22%3A%22%EF%BF%BD%22%7D");
}

TEST(SupportForm, TheWebPagesLieUnderTheWebAddress) {
    // The address already ends in a slash, and the results must not double it.
    const WebLinks links = WebLinks::Under("https://play.example.com/varnox/");
    EXPECT_EQ(links.SupportUrl, "https://play.example.com/varnox/proc/support_submit");
    EXPECT_EQ(links.PrivacyUrl, "https://play.example.com/varnox/privacy");
}

class SupportPost : public RuntimeTesting::LoopTest {};

TEST_F(SupportPost, APostThatIsRefusedOrCannotBeDeliveredFailsItsTask) {
    mox::platform::net::HttpPoster poster{loop, 2000};
    SupportWindow insecure;
    insecure.Construct(poster, WebLinks::Under("http://support.example.com"));
    // Plain http to another host is refused inside the call, so the task is done before a single
    // frame has run.
    Runtime::Task<> plain = insecure.SendSupportMessage("a@b.c", "0123456789");
    ASSERT_TRUE(plain.IsDone()) << "refused before anything connects";
    EXPECT_THROW(plain.Result(), std::invalid_argument);

    // Nothing listens on the discard port of this machine.
    SupportWindow unreachable;
    unreachable.Construct(poster, WebLinks::Under("http://127.0.0.1:9"));
    Runtime::Task<> lost = unreachable.SendSupportMessage("a@b.c", "0123456789");
    // Each round sleeps because a connection needs real time, which the 0.01 given to the frame
    // does not supply. The bound of 1000 rounds keeps a post that hangs from hanging the test.
    for (int i = 0; i < 1000 && !lost.IsDone(); ++i) {
        loop.RunFrame(0.01);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(lost.IsDone());
    // This http address gets past the check that refused the first one. std::invalid_argument is
    // not a std::runtime_error, so a refusal here would fail the test.
    EXPECT_THROW(lost.Result(), std::runtime_error);
}

TEST(WebPages, OnlyPlainHttpAndHttpsAddressesOpen) {
    const std::pair<const char*, bool> cases[] = {
        {"https://play.example.com/privacy", true},
        {"http://127.0.0.1:8080/privacy", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///privacy", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {"https://example.com/\x01", false},
        {"ftp://example.com", false},
        {"HTTPS://example.com", false},
    };
    for (const auto& [url, opens] : cases)
        EXPECT_EQ(Engine::IsWebAddress(url), opens) << url;
    // The length is given because a plain literal would end at the NUL: 20 characters of address,
    // the NUL and the x make 22.
    EXPECT_FALSE(Engine::IsWebAddress(std::string("https://example.com/\0x", 22))) << "a NUL inside";
}

TEST(FrameRateMeter, ColoursTheAverageGreenYellowOrRed) {
    // Both limits belong to the lower colour: 45.0 is already yellow and 20.0 already red.
    const std::pair<double, Engine::Color> cases[] = {
        {45.1, {0, 1, 0, 1}},
        {45.0, {1, 0.92156863F, 0.015686275F, 1}},
        {20.1, {1, 0.92156863F, 0.015686275F, 1}},
        {20.0, {1, 0, 0, 1}},
    };
    for (const auto& [average, color] : cases) {
        const Engine::Color shown = FPSOMeter::ColorOf(average);
        EXPECT_EQ(std::tie(shown.R, shown.G, shown.B), std::tie(color.R, color.G, color.B)) << average;
    }
}

} // namespace
} // namespace Game::UI::Windows
