#pragma once
/// The support form: the player's e-mail address and a message, posted to the game's support
/// endpoint. A message shorter than 10 characters or an address that does not parse sends nothing
/// and says nothing; a sent form is cleared and closed at once, so the player never waits for (or
/// sees) the outcome. A post that fails is logged.
#include <string>
#include <string_view>

#include "engine/animation/Animation.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Controls.h"
#include "platform/net/HttpPoster.h"
#include "runtime/Task.h"
#include "ui/framework/widgets/CustomButton.h"
#include "ui/screens/settings/WebLinks.h"

namespace Game::UI::Windows {

class SupportWindow final : public Engine::Component {
public:
    /// The body of the support form.
    struct SupportData {
        std::string Email;
        std::string Message;
    };

    /// Messages of this many UTF-16 units or fewer are not sent.
    static constexpr std::size_t MaxIgnoredMessageLength = 9;
    static constexpr std::string_view ContentType = "application/x-www-form-urlencoded";

    [[nodiscard]] std::string_view TypeName() const override { return "SupportWindow"; }
    void Construct(mox::platform::net::HttpPoster& poster, const WebLinks& links) {
        _poster = &poster;
        _supportUrl = links.SupportUrl;
    }

    void OnSend();
    /// Clears both fields and hides the form.
    void OnClose();
    /// Whether the text is one mail address: a local part, "@" and a domain, as a mail address is
    /// written (dot-atoms or a quoted local part, a domain of dot-atoms or an address literal).
    [[nodiscard]] static bool IsEmailsValid(std::string_view emailAddress);
    /// The compact JSON object {"Email":...,"Message":...}, percent-encoded as a form body.
    [[nodiscard]] static std::string FormBody(const SupportData& data);
    /// Posts the form; fails when the endpoint refuses it or cannot be reached.
    Runtime::Task<> SendSupportMessage(std::string email, std::string message);

    Engine::Ref<CustomButton> Send;
    Engine::Ref<CustomButton> Close;
    Engine::Ref<Engine::InputField> EmailInput;
    Engine::Ref<Engine::InputField> MessageInput;
    Engine::Ref<Engine::ClipPlayer> Animation;

    /// The scene fields: `send`, `close`, `emailInput`, `messageInput`, `animation`.
    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    mox::platform::net::HttpPoster* _poster = nullptr;
    std::string _supportUrl;
};

} // namespace Game::UI::Windows
