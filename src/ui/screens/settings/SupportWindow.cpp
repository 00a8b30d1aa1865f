/*
 * Checks what the player typed into the support form and posts it. A Send click runs OnSend, which
 * drops a short message or a malformed address, starts SendSupportMessage on copies of the text,
 * then empties and hides the form. The task builds its body through FormBody and posts it to the
 * address that Construct stored, so Construct has to run before the first send. The helpers at the
 * top work byte by byte and hold no state.
 */
#include "ui/screens/settings/SupportWindow.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <stdexcept>

#include "core/Utf16.h"
#include "platform/net/Endpoint.h"
#include "ui/framework/widgets/UiExtensions.h"

namespace Game::UI::Windows {

namespace {

bool IsAtext(char c) {
    // std::isalnum is undefined for negative values, which a plain char above 0x7F can be, hence
    // the unsigned byte.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) return true; // letters of other scripts, as internationalised addresses allow
    if (std::isalnum(byte)) return true;
    return std::string_view("!#$%&'*+-/=?^_`{|}~").find(c) != std::string_view::npos;
}

/// Atoms joined by single dots, none empty.
bool IsDotAtom(std::string_view text) {
    if (text.empty()) return false;
    // True at the start and after each dot: ".a" and "a..b" fail at a dot that finds it set, "a."
    // at the final return.
    bool atomStart = true;
    for (const char c : text) {
        if (c == '.') {
            if (atomStart) return false;
            atomStart = true;
        } else if (IsAtext(c)) {
            atomStart = false;
        } else {
            return false;
        }
    }
    return !atomStart;
}

/// A quoted local part: "..." with backslash escapes, no bare quote or line break inside.
bool IsQuotedString(std::string_view text) {
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return false;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n' || c == '"') return false;
        if (c == '\\') {
            // The escaped character must lie before the closing quote. In "a\" (four characters)
            // the backslash is at 2 and 2 + 2 reaches the size, so the last quote would be the
            // escaped one and the text is refused.
            if (i + 2 >= text.size()) return false;
            ++i;
        }
    }
    return true;
}

/// An address literal: [ ... ] without brackets or backslashes inside.
bool IsDomainLiteral(std::string_view text) {
    if (text.size() < 3 || text.front() != '[' || text.back() != ']') return false;
    const std::string_view inside = text.substr(1, text.size() - 2);
    return inside.find_first_of("[]\\ \r\n") == std::string_view::npos;
}

std::string FormEncode(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    // Worst case: each byte becomes three characters, as "&" (0x26) becomes "%26".
    out.reserve(text.size() * 3);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '*') {
            out += c;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += Hex[byte >> 4];
            out += Hex[byte & 0xF];
        }
    }
    return out;
}

} // namespace

bool SupportWindow::IsEmailsValid(std::string_view emailAddress) {
    // The last "@" splits the text, since a quoted local part may hold one itself: "a@b"@host
    // gives the local part "a@b" and the domain host.
    const auto at = emailAddress.rfind('@');
    if (at == std::string_view::npos) return false;
    const std::string_view local = emailAddress.substr(0, at);
    const std::string_view domain = emailAddress.substr(at + 1);
    const bool localOk = IsDotAtom(local) || IsQuotedString(local);
    const bool domainOk = IsDotAtom(domain) || IsDomainLiteral(domain);
    return localOk && domainOk;
}

std::string SupportWindow::FormBody(const SupportData& data) {
    // The object is encoded as a whole, with no key=value pairs, so the body starts with
    // %7B%22Email%22%3A. Keys keep the order in which they are added here.
    nlohmann::ordered_json body;
    body["Email"] = data.Email;
    body["Message"] = data.Message;
    // Text that is not UTF-8 is sent with replacement characters rather than refused.
    return FormEncode(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void SupportWindow::Awake() {
    if (Send) Send->OnClick().AddPermanent([this] { OnSend(); });
    // Hides the form without OnClose, so the typed text stays in the fields.
    if (Close) Close->OnClick().AddPermanent([this] { TrySetActive(&Owner(), false); });
}

void SupportWindow::OnEnable() {
    if (Animation) Animation->Play();
}

void SupportWindow::OnSend() {
    const std::string email = EmailInput ? EmailInput->Text() : "";
    const std::string message = MessageInput ? MessageInput->Text() : "";
    // Nine units are refused and ten pass; a character outside the basic plane counts as two, so
    // five such emoji are enough.
    if (mox::core::Utf16Length(message) <= MaxIgnoredMessageLength) return;
    if (email.empty() || !IsEmailsValid(email)) return;
    // The task takes its strings by value, so OnClose can empty the fields while the post is still
    // under way.
    Runtime::Forget(SendSupportMessage(email, message));
    OnClose();
}

void SupportWindow::OnClose() {
    if (EmailInput) EmailInput->SetText("");
    if (MessageInput) MessageInput->SetText("");
    TrySetActive(&Owner(), false);
}

Runtime::Task<> SupportWindow::SendSupportMessage(std::string email, std::string message) {
    if (!_poster) throw std::logic_error("SupportWindow was used before it was injected");
    mox::platform::net::HttpPoster& poster = *_poster;
    const mox::platform::net::Endpoint endpoint = mox::platform::net::ParseEndpoint(_supportUrl);
    // After this await the code reads just the local result, no member of the window.
    const mox::platform::net::HttpResult result = co_await poster.Post(
        endpoint, std::string(ContentType), FormBody({std::move(email), std::move(message)}));
    // The error text wins when there is one; otherwise the message ends in, say, "(status 500)".
    if (!result.Ok)
        throw std::runtime_error(
            "The support message was not delivered (" +
            (result.Error.empty() ? "status " + std::to_string(result.Status) : result.Error) + ")");
}

void SupportWindow::Register(Engine::ComponentRegistry& registry) {
    registry.Register<SupportWindow>("SupportWindow", [](Engine::FieldList<SupportWindow>& f) {
        f.Add("send", &SupportWindow::Send);
        f.Add("close", &SupportWindow::Close);
        f.Add("emailInput", &SupportWindow::EmailInput);
        f.Add("messageInput", &SupportWindow::MessageInput);
        f.Add("animation", &SupportWindow::Animation);
    });
}

} // namespace Game::UI::Windows
