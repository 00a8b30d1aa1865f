// varnox-enginedemo [--window WxH] [--offscreen] [--shot FILE [--frames N]] [--seconds S] [--type TEXT]
//
// --type focuses the panel's name field and types TEXT into it (to see the caret and other scripts).
//
// Shows the engine's test scene. Prints one line per event on standard output, for the
// real-window test: "ready W H" once the first frame is drawn, "click GATE" for each click,
// "resized W H" after the window changed size, "pause 0|1" for the application's pause.
// With --shot it runs N frames (default 30) of 1/60 s, writes the picture and exits.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/app/EngineHost.h"
#include "engine/assets/Templates.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Renderer.h"
#include "engine/ui/Controls.h"
#include "runtime/Log.h"

namespace {

void Say(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    Engine::HostOptions options;
    std::string shot;
    std::string typed;
    int frames = 30;
    double seconds = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&] { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
        if (arg == "--window") {
            const std::string size = next();
            const auto x = size.find('x');
            if (x == std::string::npos) {
                std::cerr << "--window needs WxH\n";
                return 2;
            }
            options.Width = std::stoi(size.substr(0, x));
            options.Height = std::stoi(size.substr(x + 1));
        } else if (arg == "--offscreen") {
            options.Offscreen = true;
        } else if (arg == "--shot") {
            shot = next();
        } else if (arg == "--frames") {
            frames = std::stoi(next());
        } else if (arg == "--type") {
            typed = next();
        } else if (arg == "--seconds") {
            seconds = std::stod(next());
        } else {
            std::cerr << "usage: varnox-enginedemo [--window WxH] [--offscreen] [--shot FILE [--frames N]] "
                         "[--seconds S]\n";
            return 2;
        }
    }
    options.Title = "Varnox engine demo";
    try {
        Engine::EngineHost host(options);
        Engine::ComponentRegistry registry;
        Engine::ComponentRegistry::RegisterEngine(registry);
        Engine::TemplateLibrary templates(host.GetAssets(), registry, &host.Audio());
        Engine::Scene& scene = templates.LoadScene("EngineTest/Scenes/Demo", host.GetWorld());

        // The portrait: a second camera draws the studio's rig into a texture the panel shows.
        auto portrait =
            std::make_shared<Engine::Texture>(host.GetRenderer().Native(), 180, 180, true, "portrait");
        scene.Find("Studio/PortraitCamera")->GetComponent<Engine::Camera>()->Target = portrait;
        scene.Find("Hud/Safe/Reward/Portrait")->GetComponent<Engine::Image>()->SetTexture(portrait);

        std::vector<Engine::Button*> buttons;
        for (std::size_t i = 0; i < scene.RootCount(); ++i)
            scene.Root(i).GetComponentsInChildren(buttons, true);
        int clicks = 0;
        for (Engine::Button* button : buttons)
            button->Clicked.AddPermanent([&clicks, gate = button->GateName] {
                ++clicks;
                Say("click " + gate);
            });
        host.PauseChanged.AddPermanent(
            [](bool paused) { Say(std::string("pause ") + (paused ? "1" : "0")); });

        auto animator = [&](const char* path) { return scene.Find(path)->GetComponent<Engine::Animator>(); };
        animator("Lane/Runner")->SetTrigger("run");
        animator("Lane/Mirrored")->SetTrigger("run");
        animator("Studio/Model")->SetTrigger("run");
        Engine::Animator* shooter = animator("Lane/Shooter");
        double nextShot = 0.5;
        bool ready = false;
        int lastW = 0, lastH = 0;
        const Uint64 deadline = seconds > 0 ? SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000) : 0;
        host.SetPhases({.Update =
                            [&] {
                                if (deadline != 0 && SDL_GetTicks64() > deadline) host.RequestQuit();
                                const double now = host.GetWorld().Time().Time;
                                if (now >= nextShot) {
                                    shooter->SetTrigger("attack");
                                    nextShot = now + 1.2;
                                }
                            },
                        .EndOfFrame =
                            [&] {
                                const SDL_Point size = host.GetRenderer().OutputSize();
                                if (!ready && host.DrawnFrames() > 0) {
                                    ready = true;
                                    Say("ready " + std::to_string(size.x) + " " + std::to_string(size.y));
                                } else if (ready && (size.x != lastW || size.y != lastH)) {
                                    Say("resized " + std::to_string(size.x) + " " + std::to_string(size.y));
                                }
                                lastW = size.x;
                                lastH = size.y;
                            }});

        if (!typed.empty()) { // focus the name field and type into it, as a player would
            auto* field = scene.Find("Hud/Safe/Reward/Name")->GetComponent<Engine::InputField>();
            host.GetWorld().Extension<Engine::UiSystem>().Focus(field);
            host.GetInput().AddText(typed);
        }
        if (!shot.empty()) {
            for (int i = 0; i < frames; ++i)
                host.RunFrame(1.0f / 60);
            return host.Screenshot(shot) ? 0 : 1;
        }
        host.Run();
        Say("clicks " + std::to_string(clicks));
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "varnox-enginedemo: " << error.what() << "\n";
        return 1;
    }
}
