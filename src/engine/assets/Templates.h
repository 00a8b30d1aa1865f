#pragma once
/// Scenes and templates (prefabs) from YAML files of the built content, named by the path the
/// game loads them by ("Prefabs/Battle/Unit" is Prefabs/Battle/Unit.yaml). One object is
///
///     name: Bar
///     active: true                  # optional, as are all the lines below
///     position: [0, 0]              # or `rect:` for a canvas element:
///     rect: {anchorMin: [0, 0], anchorMax: [1, 1], pivot: [0.5, 0.5], position: [0, 0], size: [0, 0]}
///     rotation: 0
///     scale: [1, 1]
///     depth: 0
///     layer: 0
///     components:
///       - Image: {sprite: kit/bar, type: Filled}
///     children:
///       - name: Fill
///       - template: Prefabs/Common/Button   # a nested template, with this node's lines on top
///         name: PlayButton
///         overrides:
///           Label: {components: [{Label: {text: Play}}]}   # by child path inside the template
///
/// A reference field holds a path of child names from the component's object ("Fill",
/// "../Label"); one that begins with '/' starts at the root of the template it is written in. A
/// list of references holds a list of such paths, `~` leaving its place empty. A clip is named by
/// its controller file and the state that plays it ("Animations/Popup#Show"). A template whose
/// root says `active: false` (a window that waits to be shown) is made inactive.
/// A scene file holds `objects:`, a list of such nodes. Anything wrong (a file, a component or a
/// field unknown, a value of the wrong kind, a path that leads nowhere) is a ContentError that
/// names the file and the line. The instance wakes only when complete, after injection.
#include <map>
#include <string>
#include <string_view>

#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/World.h"

namespace Engine {

class TemplateLibrary {
public:
    TemplateLibrary(Assets& content, const ComponentRegistry& registry, AudioSystem* audio = nullptr)
        : _content(content), _registry(registry), _audio(audio) {}

    /// Builds the template at `path` under `parent` (null: as a root of `scene`).
    SceneObject& Instantiate(std::string_view path, Scene& scene, SceneObject* parent = nullptr);
    /// Builds the scene file at `path` into a new scene of the world, named by the path.
    Scene& LoadScene(std::string_view path, World& world);
    /// Builds objects from YAML text, as if it were the file `file` (tests, tools).
    SceneObject& InstantiateText(std::string_view text, std::string_view file, Scene& scene,
                                 SceneObject* parent = nullptr);

    [[nodiscard]] bool HasDocument(std::string_view path) const { return _documents.contains(path); }
    /// The parsed file of `path`, or null when it has not been read yet or was let go.
    [[nodiscard]] const YAML::Node* FindDocument(std::string_view path) const {
        auto it = _documents.find(path);
        return it == _documents.end() ? nullptr : &it->second.Node;
    }
    /// Parses `text` as the file of `path` (read elsewhere, off the main thread).
    const YAML::Node& AddDocument(std::string_view path, const std::string& text);
    /// Takes `document`, parsed elsewhere (off the main thread), as the file of `path`; a file
    /// parsed meanwhile is kept.
    const YAML::Node& AddDocument(std::string_view path, const YAML::Node& document);
    /// `text` parsed as the YAML file `file`; a ContentError names the file and the line. It
    /// shares nothing with any library's state, so the loading workers call it.
    [[nodiscard]] static YAML::Node Parse(const std::string& text, std::string_view file);
    /// Forgets the parsed files (after the content changed on disk).
    void Clear() { _documents.clear(); }

private:
    const YAML::Node& Document(std::string_view path);
    SceneObject& Build(const YAML::Node& node, Scene& scene, SceneObject* parent, ReadContext& context,
                       int depth);
    void Apply(const YAML::Node& node, SceneObject& object, ReadContext& context, int depth,
               bool isRootOfTemplate);
    void ApplyComponents(const YAML::Node& list, SceneObject& object, ReadContext& context);
    void ApplyRect(const YAML::Node& node, SceneObject& object, ReadContext& context);
    void ResolveRefs(ReadContext& context);
    SceneObject& Finish(SceneObject& root, ReadContext& context, bool active);

    Assets& _content;
    const ComponentRegistry& _registry;
    AudioSystem* _audio;
    /// A parsed file is kept once a template has been built from it (templates are built again and
    /// again); the files that only a scene used go when the scene is built, and are read again
    /// should they be wanted.
    struct ParsedFile {
        YAML::Node Node;
        bool Kept = false;
    };
    std::map<std::string, ParsedFile, std::less<>> _documents;
    int _instantiating = 0; // Instantiate calls under way: the documents they read are kept
};

} // namespace Engine
