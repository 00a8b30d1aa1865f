#pragma once
/// The popup that celebrates a finished chapter. Closing it moves the home screen on to the new
/// chapter: it announces ChapterChanged and hides itself (it is shown by activation, not through
/// the popup presenter).
#include <string_view>

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Component.h"
#include "runtime/MessageBroker.h"
#include "ui/framework/widgets/CustomButton.h"

namespace Game::UI::Windows {

/// The campaign moved to another chapter: the home screen's play button and the path redraw.
struct ChapterChanged {};

class ChapterCompletedWindow final : public Engine::Component {
public:
    [[nodiscard]] std::string_view TypeName() const override { return "ChapterCompletedWindow"; }
    void Construct(Runtime::IPublisher<ChapterChanged>& chapterChangedPublisher) {
        _chapterChangedPublisher = &chapterChangedPublisher;
    }

    void OnClose();

    Engine::Ref<CustomButton> CloseButton;

    static void Register(Engine::ComponentRegistry& registry);

protected:
    void Awake() override;

private:
    Runtime::IPublisher<ChapterChanged>* _chapterChangedPublisher = nullptr;
};

} // namespace Game::UI::Windows
