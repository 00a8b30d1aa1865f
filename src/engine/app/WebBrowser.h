#pragma once
/// Opens a web page in the system's browser. Only http and https addresses are opened, and only
/// through SDL (never through a shell), so no address can run anything. Where there is no desktop
/// to show a browser on (an offscreen or dummy video driver: the play driver, the tests), the
/// address is written to the log instead.
#include <string>
#include <string_view>

namespace Engine {

class IWebBrowser {
public:
    virtual ~IWebBrowser() = default;
    /// False, with the reason logged, when the address is refused or the system cannot open it.
    virtual bool OpenUrl(std::string_view url) = 0;
};

/// Whether `url` is an http or https address with a host, and nothing that a browser or a shell
/// might read as more than one address (spaces, control characters).
[[nodiscard]] bool IsWebAddress(std::string_view url);

class SystemWebBrowser final : public IWebBrowser {
public:
    /// The line written instead of opening, followed by the address.
    static constexpr std::string_view WouldOpen = "Web page (no desktop to open it on): ";

    bool OpenUrl(std::string_view url) override;
};

} // namespace Engine
