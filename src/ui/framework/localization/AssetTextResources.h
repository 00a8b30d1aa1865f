#pragma once
/// Text resources from the built content: the resource "Localization/English" is the file
/// Localization/English.txt under the content root.
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/Assets.h"
#include "ui/framework/localization/ITextResources.h"

namespace Game::UI {

class AssetTextResources final : public ITextResources {
public:
    explicit AssetTextResources(const Engine::Assets& assets) : _assets(assets) {}

    [[nodiscard]] std::optional<std::string> LoadText(std::string_view path) const override {
        try {
            return _assets.ReadText(std::string(path) + ".txt");
        } catch (const Engine::ContentError&) {
            return std::nullopt;
        }
    }

private:
    const Engine::Assets& _assets;
};

} // namespace Game::UI
