/*
 * Loads the driver's test scene and gives its controls effects that can be read back from its
 * labels. The constructor attaches the host to the loop, loads the scene and hands it to Wire,
 * which looks objects up by path and subscribes the handlers. Clicks and typing meet in `_clicks`
 * and `_last`, which ShowStatus prints on one label. Slower effects run as tasks on the loop, so
 * they move on as the driver runs frames.
 */
#include "TestScene.h"

#include <cstdio>
#include <stdexcept>
#include <thread>

#include "engine/assets/Assets.h"
#include "engine/ui/Controls.h"
#include "runtime/Task.h"

namespace Game::Play {

TestSceneApplication::TestSceneApplication(PlayContext& context)
    : _clock(context.Clock),
      _pending(context.Pending),
      _random(context.Random),
      _host(context.HostOptions()) {
    _host.AttachTo(_loop);
    Engine::ComponentRegistry::RegisterEngine(_registry);
    // The registry is filled first, because the library that takes it loads the scene on the next
    // line.
    _templates = std::make_unique<Engine::TemplateLibrary>(_host.GetAssets(), _registry, &_host.Audio());
    Wire(_templates->LoadScene(ScenePath, _host.GetWorld()));
}

// The destructor body runs before members are destroyed, so the loop shuts down while the host,
// the scene and the labels its callbacks use still exist.
TestSceneApplication::~TestSceneApplication() { _loop.Shutdown(); }

void TestSceneApplication::Wire(Engine::Scene& scene) {
    // A path that is not in the scene throws out of the constructor, so a changed scene stops the
    // start instead of leaving a control dead.
    auto find = [&scene](std::string_view path) -> Engine::SceneObject& {
        Engine::SceneObject* object = scene.Find(path);
        if (!object) throw std::runtime_error("the test scene has no " + std::string(path));
        return *object;
    };
    _blocker = &find("Hud/Blocker");
    _status = find("Hud/Status").GetComponent<Engine::Label>();
    _clockLabel = find("Hud/Clock").GetComponent<Engine::Label>();
    find("Hud/Roll")
        .GetComponent<Engine::Label>()
        ->SetText("roll " + std::to_string(_random.NextInt(1'000'000)));
    _showClock = _loop.Add(Runtime::Phase::Update, [this] {
        if (!_clockLabel) return;
        const std::int64_t ms =
            (_clock.UtcNowTicks() - Runtime::UnixEpochTicks) / (Runtime::TicksPerSecond / 1000);
        // Division is rounded down, not towards zero, so `rest` stays within 0 to 999 before 1970
        // too: for ms = -1500, whole is -((1500 + 999) / 1000) = -2 and rest is 500.
        const std::int64_t whole = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
        const std::int64_t rest = ms - whole * 1000;
        char text[64];
        std::snprintf(text, sizeof text, "device %lld.%03lld, frame %lld", static_cast<long long>(whole),
                      static_cast<long long>(rest), static_cast<long long>(_loop.FrameCount()));
        _clockLabel->SetText(text);
    });

    std::vector<Engine::Button*> buttons;
    for (std::size_t i = 0; i < scene.RootCount(); ++i)
        scene.Root(i).GetComponentsInChildren(buttons, true);
    for (Engine::Button* button : buttons)
        button->Clicked.AddPermanent([this, gate = button->GateName] {
            ++_clicks;
            _last = gate;
            ShowStatus();
        });

    find("Hud/Actions/Fail").GetComponent<Engine::Button>()->Clicked.AddPermanent([this] {
        Runtime::Forget([this]() -> Runtime::Task<> {
            // Waiting one frame moves the throw out of the click handler and into the task.
            co_await _loop.NextFrame();
            throw std::runtime_error("the test scene failed on purpose");
        });
    });
    find("Hud/Actions/Missing").GetComponent<Engine::Button>()->Clicked.AddPermanent([this] {
        (void)_host.GetAssets().FindSprite("PlayTestMissing/nothing");
    });
    find("Hud/Actions/Save").GetComponent<Engine::Button>()->Clicked.AddPermanent([this] {
        Runtime::Forget([this]() -> Runtime::Task<> {
            // The operation begins before the work leaves for the pool, so there is no gap in
            // which the driver sees nothing pending. The pool's closure shares it and finishes it
            // there.
            auto operation =
                std::make_shared<PendingOperations::Operation>(_pending.Begin(PendingOperations::Kind::File));
            const std::int64_t started = _loop.FrameCount();
            co_await _loop.RunOnThreadPool([operation] {
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
                operation->Finish();
            });
            _last = "saved after " + std::to_string(_loop.FrameCount() - started) + " frames";
            ShowStatus();
        });
    });
    find("Hud/Actions/Block").GetComponent<Engine::Button>()->Clicked.AddPermanent([this] {
        if (_blocker) _blocker->SetActive(true);
        Runtime::Forget([this]() -> Runtime::Task<> {
            co_await _loop.Delay(0.5);
            // Half a second is 50 frames of 10 ms, so the reference is tested again after the
            // wait.
            if (_blocker) _blocker->SetActive(false);
        });
    });
    auto* field = find("Hud/Name").GetComponent<Engine::InputField>();
    field->ValueChanged.AddPermanent([this](const std::string& text) {
        _last = "name " + text;
        ShowStatus();
    });
}

void TestSceneApplication::ShowStatus() {
    if (_status) _status->SetText("Clicks: " + std::to_string(_clicks) + ", last: " + _last);
}

bool TestSceneApplication::Blocked() { return _blocker && _blocker->ActiveInHierarchy(); }

void TestSceneApplication::Close() { _host.RequestQuit(); }

} // namespace Game::Play
