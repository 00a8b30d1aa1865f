#pragma once
/// Text files shipped with the game, read whole by their resource path ("Localization/English").
/// The engine's content supplies the real one; tests give a map of texts.
#include <optional>
#include <string>
#include <string_view>

namespace Game::UI {

class ITextResources {
public:
    virtual ~ITextResources() = default;
    /// The whole text, or nothing when there is no such resource.
    [[nodiscard]] virtual std::optional<std::string> LoadText(std::string_view path) const = 0;
};

} // namespace Game::UI
