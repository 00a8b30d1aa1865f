#include "ui/screens/intro/IntroStory.h"

#include "ui/framework/widgets/UiExtensions.h"

namespace Game::UI::Windows {

// The buttons stay bound for the window's whole life, so that the story also works when shown
// again (the handler shows it once per record, but a new record can come in the same run).
void IntroStory::Awake() {
    if (CustomButton* button = Continue.Get())
        _continue = button->OnClick().Subscribe([this] { OnContinue(); });
    if (CustomButton* button = Skip.Get()) _skip = button->OnClick().Subscribe([this] { OnClose(); });
}

void IntroStory::SetStory() {
    // A story told to the end starts over when it is shown again.
    if (_currentStory >= static_cast<std::int32_t>(StorySequence.size())) _currentStory = 0;
    for (std::size_t i = 0; i < StorySequence.size(); ++i)
        TrySetActive(StorySequence[i], static_cast<std::int32_t>(i) == _currentStory);
}

void IntroStory::OnContinue() {
    ++_currentStory;
    if (_currentStory < static_cast<std::int32_t>(StorySequence.size()))
        SetStory();
    else
        OnClose();
}

void IntroStory::OnClose() { TrySetActive(&Owner(), false); }

void IntroStory::Register(Engine::ComponentRegistry& registry) {
    registry.Register<IntroStory>("IntroStory", [](Engine::FieldList<IntroStory>& f) {
        f.Add("storySequence", &IntroStory::StorySequence);
        f.Add("continue", &IntroStory::Continue);
        f.Add("skip", &IntroStory::Skip);
    });
}

} // namespace Game::UI::Windows
