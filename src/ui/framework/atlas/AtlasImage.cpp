/*
 * Starts a sprite request on each enable and applies the result in a detached task, so enabling
 * does not wait for loading. Register describes the scene fields, including the address that the
 * request uses.
 */
#include "ui/framework/atlas/AtlasImage.h"

#include <yaml-cpp/yaml.h>

#include "engine/ui/ImageFields.h"
#include "ui/framework/widgets/UiExtensions.h"

namespace Game::UI::Atlas {

void AtlasImage::OnEnable() {
    Image::OnEnable();
    if (_registry) Runtime::Forget(Show(_registry->LoadSprite(Address), this));
}

// Static, and given a Ref instead of this, because the component may be destroyed while the
// request is pending.
Runtime::Task<> AtlasImage::Show(Runtime::Task<Engine::SpritePtr> request, Engine::Ref<Engine::Image> image) {
    const Engine::SpritePtr sprite = co_await std::move(request);
    TrySetSprite(image, sprite); // an image destroyed meanwhile is missing, and left alone
}

void AtlasImage::Register(Engine::ComponentRegistry& registry) {
    registry.Register<AtlasImage>("AtlasImage", [](Engine::FieldList<AtlasImage>& f) {
        Engine::DescribeImage(f);
        f.Custom("address", [](AtlasImage& target, const YAML::Node& node, Engine::ReadContext& context) {
            // IsMap comes first because yaml-cpp throws its own error when a scalar is indexed by
            // key.
            if (!node.IsMap() || !node["atlas"] || !node["sprite"])
                throw context.Error(node, "an atlas address needs an atlas and a sprite");
            target.Address = ReferenceAtlasedSprite{
                .AssetId = Engine::ValueReader<std::string>::Read(node["atlas"], context, target.Owner()),
                .SubObjectName =
                    Engine::ValueReader<std::string>::Read(node["sprite"], context, target.Owner()),
            };
        });
    });
}

} // namespace Game::UI::Atlas
