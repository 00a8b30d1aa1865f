#pragma once
/// Loading by path without holding a frame: files are read and pictures decoded on the frame
/// loop's background threads, and the results are put together on the main thread (textures are
/// uploaded there, objects made there). Every operation is a task that starts at once; what is
/// already loaded is answered without waiting. After any co_await, a Ref may have become null.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Templates.h"
#include "runtime/FrameLoop.h"
#include "runtime/Task.h"

namespace Engine {

class AssetLoader {
public:
    /// The most of an atlas page uploaded in one frame (whole rows, at least one): 2 MiB, as many
    /// rows of a narrow page as of a wide one's bytes.
    static constexpr int UploadBytesPerFrame = 2 << 20;
    [[nodiscard]] static int UploadRowsPerFrame(int pageWidth) noexcept {
        return std::max(1, UploadBytesPerFrame / (std::max(1, pageWidth) * 4));
    }

    AssetLoader(Runtime::FrameLoop& loop, Assets& content, TemplateLibrary& templates,
                AudioSystem* audio = nullptr)
        : _loop(loop), _content(content), _templates(templates), _audio(audio) {}

    /// The content this loader reads from.
    [[nodiscard]] Assets& Content() noexcept { return _content; }
    /// A whole content file as text.
    Runtime::Task<std::string> ReadTextAsync(std::string path);
    /// The names of the built atlases (Assets::AtlasNames), read off the main thread.
    Runtime::Task<std::vector<std::string>> ListAtlasesAsync();
    /// An atlas at the current scale, by name.
    Runtime::Task<std::shared_ptr<const Atlas>> LoadAtlasAsync(std::string name);
    /// A sprite by address "atlas/sprite"; null (reported as missing) when the atlas lacks it.
    Runtime::Task<SpritePtr> LoadSpriteAsync(std::string address);
    /// A sound by its path under the content.
    Runtime::Task<std::shared_ptr<AudioClip>> LoadClipAsync(std::string path);
    /// A template instance under `parent` (null: a root of `scene`), with the templates it nests and
    /// the atlases it names loaded first. A parent destroyed meanwhile ends it with MissingObjectError.
    Runtime::Task<Ref<SceneObject>> InstantiateAsync(std::string path, Scene* scene,
                                                     Ref<SceneObject> parent = nullptr);
    /// A scene file, as TemplateLibrary::LoadScene, with its files read off the main thread.
    Runtime::Task<Scene*> LoadSceneAsync(std::string path, World* world);
    /// The documents of a template or scene file, with those it nests and the atlases they name,
    /// loaded ahead of time (all at once, the pages decoded in parallel), nothing made from them.
    Runtime::Task<> PrefetchAsync(std::string path);

private:
    struct PrefetchState;
    Runtime::Task<> LoadAtlasOnly(std::string name);
    Runtime::Task<> PrefetchDocument(std::string path, int depth, std::shared_ptr<PrefetchState> state);

    Runtime::FrameLoop& _loop;
    Assets& _content;
    TemplateLibrary& _templates;
    AudioSystem* _audio;
};

} // namespace Engine
