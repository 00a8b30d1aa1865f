#pragma once
/// The popup that celebrates a finished chapter.
#include <string_view>

#include "engine/scene/Component.h"

namespace Game::UI::Windows {

class ChapterCompletedWindow final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "ChapterCompletedWindow"; }
};

} // namespace Game::UI::Windows
