#include "engine/assets/AssetLoader.h"

#include <fstream>
#include <set>
#include <sstream>

#include <SDL2/SDL_image.h>

#include "engine/audio/Audio.h"
#include "runtime/WhenAll.h"

namespace Engine {

namespace {

std::string ReadFile(const std::filesystem::path& file, const std::string& name) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError("missing content file " + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The templates a document nests and the atlases its sprites come from.
void Scan(const YAML::Node& node, std::set<std::string>& templates, std::set<std::string>& atlases) {
    if (node.IsMap()) {
        for (const auto& entry : node) {
            const std::string key = entry.first.as<std::string>("");
            if (entry.second.IsScalar()) {
                const std::string value = entry.second.Scalar();
                if (key == "template")
                    templates.insert(value);
                else if ((key == "sprite" || key == "pressedSprite") && value.find('/') != std::string::npos)
                    atlases.insert(value.substr(0, value.find('/')));
            } else {
                Scan(entry.second, templates, atlases);
            }
        }
    } else if (node.IsSequence()) {
        for (const auto& item : node)
            Scan(item, templates, atlases);
    }
}

} // namespace

Runtime::Task<std::string> AssetLoader::ReadTextAsync(std::string path) {
    const std::filesystem::path file = _content.PathOf(path);
    co_return co_await _loop.RunOnThreadPool([file, path] { return ReadFile(file, path); });
}

Runtime::Task<std::vector<std::string>> AssetLoader::ListAtlasesAsync() {
    const Assets& content = _content;
    co_return co_await _loop.RunOnThreadPool([&content] { return content.AtlasNames(); });
}

Runtime::Task<std::shared_ptr<const Atlas>> AssetLoader::LoadAtlasAsync(std::string name) {
    if (auto loaded = _content.FindLoadedAtlas(name)) co_return loaded;
    const float display = _content.DisplayScale();
    const std::filesystem::path root = _content.PathOf("Atlases");
    struct Decoded {
        int Scale = 1;
        std::string Index;
        std::shared_ptr<SDL_Surface> Pixels;
        std::string Png;
    };
    // Read, decoded and put into the texture's own layout off the main thread. The 1x index says
    // how large the art draws, and so which page this screen takes.
    Decoded decoded = co_await _loop.RunOnThreadPool([root, name, display] {
        const std::string first = name + "@1x.txt";
        Decoded out{1, ReadFile(root / first, "Atlases/" + first), nullptr, {}};
        out.Scale = ChooseAtlasScale(display, OnScreenOf(out.Index));
        const std::string stem = name + "@" + std::to_string(out.Scale) + "x";
        if (out.Scale != 1) out.Index = ReadFile(root / (stem + ".txt"), "Atlases/" + stem + ".txt");
        out.Png = (root / (stem + ".png")).string();
        SDL_Surface* surface = IMG_Load(out.Png.c_str());
        if (!surface) throw ContentError("cannot read the atlas page " + out.Png);
        if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(surface);
            if (!converted) throw ContentError("cannot convert the atlas page " + out.Png);
            surface = converted;
        }
        out.Pixels = std::shared_ptr<SDL_Surface>(surface, SDL_FreeSurface);
        return out;
    });
    _content.NoteOnScreen(name, OnScreenOf(decoded.Index));
    if (auto loaded = _content.FindLoadedAtlas(name)) // another load finished first
        co_return loaded;
    // The page goes up a band per frame: a whole big page at once would hold one frame too long.
    std::shared_ptr<Texture> page = Texture::Adopt(_content.Renderer(), std::move(decoded.Pixels), name);
    const int band = UploadRowsPerFrame(page->Width());
    for (int row = 0; row < page->Height(); row += band) {
        if (row > 0) co_await _loop.NextFrame();
        if (!page->UploadRows(row, band))
            throw ContentError("cannot upload the atlas page " + decoded.Png + ": " + SDL_GetError());
    }
    if (auto loaded = _content.FindLoadedAtlas(name)) co_return loaded;
    co_return _content.AddAtlas(name, decoded.Scale, decoded.Index, std::move(page));
}

Runtime::Task<SpritePtr> AssetLoader::LoadSpriteAsync(std::string address) {
    const auto slash = address.find('/');
    if (slash == std::string::npos) {
        _content.ReportMissing("sprite address without an atlas: " + address);
        co_return nullptr;
    }
    std::shared_ptr<const Atlas> atlas = co_await LoadAtlasAsync(address.substr(0, slash));
    auto it = atlas->Sprites.find(std::string_view(address).substr(slash + 1));
    if (it == atlas->Sprites.end()) {
        _content.ReportMissing("missing sprite " + address);
        co_return nullptr;
    }
    co_return it->second;
}

Runtime::Task<std::shared_ptr<AudioClip>> AssetLoader::LoadClipAsync(std::string path) {
    if (!_audio) co_return nullptr;
    // SDL_mixer decodes on the calling thread; the file itself is read off the main thread first
    // so that the disk never holds a frame.
    const std::filesystem::path file = _content.PathOf(path);
    co_await _loop.RunOnThreadPool([file, path] { return ReadFile(file, path).size(); });
    co_return _audio->Load(file.string());
}

/// What one prefetch has started, so that a template or an atlas named in many documents is
/// read once. Only the main thread touches it; the workers get their inputs by value.
struct AssetLoader::PrefetchState {
    std::set<std::string> Documents;
    std::set<std::string> Atlases;
};

Runtime::Task<> AssetLoader::PrefetchAsync(std::string path) {
    auto state = std::make_shared<PrefetchState>();
    state->Documents.insert(path);
    co_await PrefetchDocument(std::move(path), 0, std::move(state));
}

Runtime::Task<> AssetLoader::LoadAtlasOnly(std::string name) {
    (void)co_await LoadAtlasAsync(std::move(name));
}

Runtime::Task<> AssetLoader::PrefetchDocument(std::string path, int depth,
                                              std::shared_ptr<PrefetchState> state) {
    if (depth > 16) co_return;
    // A file read before has its atlases loaded here all the same: they may have been released.
    const YAML::Node* document = _templates.FindDocument(path);
    if (!document) {
        // Read and parsed on a worker: the main thread only takes the finished tree.
        const std::string file = path + ".yaml";
        const std::filesystem::path where = _content.PathOf(file);
        YAML::Node parsed = co_await _loop.RunOnThreadPool(
            [where, file] { return TemplateLibrary::Parse(ReadFile(where, file), file); });
        document = _templates.FindDocument(path); // read meanwhile by another load
        if (!document) document = &_templates.AddDocument(path, parsed);
    }
    std::set<std::string> templates, atlases;
    Scan(*document, templates, atlases);
    // Every atlas and nested document starts at once: the pages decode on the workers while this
    // thread reads the documents that come back, and each page goes up as soon as it is decoded.
    std::vector<Runtime::Task<>> work;
    for (const std::string& atlas : atlases)
        if (state->Atlases.insert(atlas).second) work.push_back(LoadAtlasOnly(atlas));
    for (const std::string& nested : templates)
        if (state->Documents.insert(nested).second)
            work.push_back(PrefetchDocument(nested, depth + 1, state));
    if (!work.empty()) co_await Runtime::WhenAll(std::move(work));
}

Runtime::Task<Ref<SceneObject>> AssetLoader::InstantiateAsync(std::string path, Scene* scene,
                                                              Ref<SceneObject> parent) {
    const bool hadParent = static_cast<bool>(parent);
    co_await PrefetchAsync(path);
    if (hadParent && !parent) throw MissingObjectError("the parent of " + path + " went while it loaded");
    co_return Ref<SceneObject>(&_templates.Instantiate(path, *scene, parent.Get()));
}

Runtime::Task<Scene*> AssetLoader::LoadSceneAsync(std::string path, World* world) {
    co_await PrefetchAsync(path);
    co_return &_templates.LoadScene(path, *world);
}

} // namespace Engine
