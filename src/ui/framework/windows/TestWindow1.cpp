#include "ui/framework/windows/TestWindow1.h"

namespace Game::UI::Windows {

void TestWindow1::Awake() {
    if (Engine::Button* close = _close.Get())
        _clicks.push_back(close->Clicked.Subscribe([this] { Close(); }));
    // The two others lead nowhere yet: a typed popup has no next one to open or queue.
    if (Engine::Button* openNext = _openNext.Get()) _clicks.push_back(openNext->Clicked.Subscribe([] {}));
    if (Engine::Button* queueNext = _queueNext.Get()) _clicks.push_back(queueNext->Clicked.Subscribe([] {}));
}

void TestWindow1::Register(Engine::ComponentRegistry& registry) {
    registry.Register<TestWindow1>("TestWindow1", [](Engine::FieldList<TestWindow1>& f) {
        f.Add("animation", &TestWindow1::Animation);
        f.Add("openNext", &TestWindow1::_openNext);
        f.Add("close", &TestWindow1::_close);
        f.Add("queueNext", &TestWindow1::_queueNext);
    });
}

} // namespace Game::UI::Windows
