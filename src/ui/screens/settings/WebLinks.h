#pragma once
/// The game's two web addresses that the settings use: the support form's endpoint and the
/// privacy-policy page, both under the game's web address.
#include <string>
#include <string_view>

namespace Game::UI::Windows {

struct WebLinks {
    static constexpr std::string_view SupportPath = "/proc/support_submit";
    static constexpr std::string_view PrivacyPath = "/privacy";

    std::string SupportUrl;
    std::string PrivacyUrl;

    /// Both addresses under `webBase` ("https://host[/path]"); a trailing "/" is dropped.
    static WebLinks Under(std::string_view webBase) {
        while (webBase.ends_with('/'))
            webBase.remove_suffix(1);
        return {.SupportUrl = std::string(webBase) + std::string(SupportPath),
                .PrivacyUrl = std::string(webBase) + std::string(PrivacyPath)};
    }
};

} // namespace Game::UI::Windows
