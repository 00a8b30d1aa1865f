#pragma once
/// The army screen's collaborators over real services: the home screen's services (record,
/// wallet, decks, tutorials, bubbles, alerts, popups), telemetry, the sprite atlases, the window
/// registry on a canvas of its own, the out-of-offers handler and the troops handler. Made inside
/// a UiHostTest's Register, before the container, which it then fills.
#include <memory>
#include <string_view>

#include "platform/net/HttpPoster.h"
#include "services/units/UnitService.h"
#include "ui/framework/atlas/SpriteAtlasRegistry.h"
#include "ui/handlers/OutOfOffersHandler.h"
#include "ui/handlers/TroopsHandler.h"
#include "ui/screens/UiRoot.h"
#include "ui/screens/home/HomeTesting.h"

namespace Game::UI::Testing {

class TroopsRig {
public:
    static constexpr std::string_view Canvas = R"(
name: Main
rect: {stretch: true}
components:
  - Canvas: {order: 10}
  - UiRoot: {parent: Windows, touchBlocker: Blocker}
children:
  - name: Windows
    rect: {stretch: true}
  - name: Blocker
    active: false
    rect: {stretch: true}
    components: [{Image: {color: "#00000000"}}, {TouchBlockerWindow: {}}]
)";

    TroopsRig(Runtime::FrameLoop& loop, Engine::AssetLoader& loader, Engine::TemplateLibrary& templates,
              Engine::Scene& scene, const Services::Testing::Tables& tables,
              Runtime::ContainerBuilder& builder)
        : home(loop, tables),
          poster(loop),
          telemetry(home.store, clock.Clock, poster, {.Url = "http://127.0.0.1:9/proc/", .Version = "test"},
                    loop, pauses, home.sectionToggled, sceneLoads),
          atlases(loop, loader),
          units(home.store),
          main(&templates.InstantiateText(Canvas, "Main.yaml", scene)),
          root(main->GetComponent<Windows::UiRoot>()) {
        // Made before the container, so its loaded windows are bound here.
        root->Construct(loop, loader);
        offers = std::make_unique<Handlers::OutOfOffersHandler>(*root, home.wallet, home.alerts, home.popups);
        handler = std::make_unique<Handlers::TroopsHandler>(
            *root, home.sectionToggled, home.store, home.decks, home.wallet, home.config, upgraded.Broker,
            home.unlocks.Broker, home.tutorial, home.changes.Broker, home.alerts, *offers, home.bubbles,
            telemetry, home.popups, units);
        builder.RegisterInstance(atlases);
        builder.RegisterInstance(*handler);
        builder.RegisterInstance(home.tutorial);
        builder.RegisterInstance(home.wallet);
        builder.RegisterInstance(home.popups).As<Services::IPopupCommandListener>();
        builder.RegisterInstance(home.sectionToggled)
            .As<Runtime::IAsyncPublisher<Services::Messages::ToggleSection>>();
    }

    Services::Testing::TestClock clock;
    Runtime::MessageBroker<Services::Utility::ApplicationFlow::Pause> pauses;
    Runtime::MessageBroker<Services::Menu::MainSceneLoaded> sceneLoads;
    Services::Testing::Recorded<Handlers::TroopUpgraded> upgraded;
    HomeTesting::HomeServices home;
    mox::platform::net::HttpPoster poster;
    Services::Telemetry::Telemetry telemetry;
    Atlas::SpriteAtlasRegistry atlases;
    Services::UnitService units;
    Engine::SceneObject* main;
    Windows::UiRoot* root;
    std::unique_ptr<Handlers::OutOfOffersHandler> offers;
    std::unique_ptr<Handlers::TroopsHandler> handler;
};

} // namespace Game::UI::Testing
