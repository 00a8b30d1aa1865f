/*
 * Turns YAML files into scene objects. Document reads and caches the parsed files; Instantiate,
 * InstantiateText and LoadScene each pass a node to Build, which makes the object, or the nested
 * template it names, and then has Apply set its properties, rect, components, children and
 * overrides. A ReadContext travels through the whole build, holding the current file for error
 * messages, the instance and template roots, and the references still to be resolved. The order
 * matters: an instance is built inactive, its references are resolved, and only then is it
 * switched on, so components wake with everything in place.
 */
#include "engine/assets/Templates.h"

#include "engine/audio/Audio.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// Depth grows with each child and override as well as with each template, so a long chain of plain
// children counts too. Depths 0 to 16 are allowed; a template that contains itself is stopped at
// 17.
static constexpr int MaxNesting = 16;

glm::vec2 ValueReader<glm::vec2>::Read(const YAML::Node& node, ReadContext& context, SceneObject&) {
    if (!node.IsSequence() || node.size() != 2) throw context.Error(node, "needs two numbers, like [x, y]");
    // A list of the right length can still hold something that is no number; the conversion's
    // exception is turned into an error that names the place.
    try {
        return {node[0].as<float>(), node[1].as<float>()};
    } catch (const YAML::Exception&) {
        throw context.Error(node, "needs two numbers, like [x, y]");
    }
}

glm::vec4 ValueReader<glm::vec4>::Read(const YAML::Node& node, ReadContext& context, SceneObject&) {
    if (!node.IsSequence() || node.size() != 4)
        throw context.Error(node, "needs four numbers, like [left, bottom, right, top]");
    try {
        return {node[0].as<float>(), node[1].as<float>(), node[2].as<float>(), node[3].as<float>()};
    } catch (const YAML::Exception&) {
        throw context.Error(node, "needs four numbers");
    }
}

// A node that is not a scalar and a scalar that does not parse as a colour both fall through to
// the same error.
Color ValueReader<Color>::Read(const YAML::Node& node, ReadContext& context, SceneObject&) {
    if (node.IsScalar())
        if (auto color = Color::FromHex(node.Scalar())) return *color;
    throw context.Error(node, "needs a colour like \"#RRGGBB\" or \"#RRGGBBAA\"");
}

// "kit/panel" is split at its first slash into the atlas "kit" and the sprite "panel"; in
// "kit/a/b" the sprite is "a/b". Without Content the result is null, before the address is looked
// at any further.
SpritePtr ValueReader<SpritePtr>::Read(const YAML::Node& node, ReadContext& context, SceneObject&) {
    if (!node.IsScalar()) throw context.Error(node, "needs a sprite address like atlas/sprite");
    if (!context.Content) return nullptr;
    const std::string& address = node.Scalar();
    const auto slash = address.find('/');
    if (slash == std::string::npos) throw context.Error(node, "needs a sprite address like atlas/sprite");
    std::shared_ptr<const Atlas> atlas;
    try {
        atlas = context.Content->LoadAtlas(std::string_view(address).substr(0, slash));
    } catch (const ContentError& error) {
        throw context.Error(node, error.what());
    }
    auto it = atlas->Sprites.find(std::string_view(address).substr(slash + 1));
    if (it == atlas->Sprites.end())
        throw context.Error(node, "the atlas " + atlas->Name + " has no sprite " + address.substr(slash + 1));
    return it->second;
}

std::shared_ptr<AudioClip> ValueReader<std::shared_ptr<AudioClip>>::Read(const YAML::Node& node,
                                                                         ReadContext& context, SceneObject&) {
    if (!node.IsScalar()) throw context.Error(node, "needs the path of a sound");
    // Both services are needed: Content turns the name into a path and Audio loads it. If either
    // is missing, the clip is null.
    if (!context.Audio || !context.Content) return nullptr;
    return context.Audio->Load(context.Content->PathOf(node.Scalar()).string());
}

// Asks each entry in turn and returns the first that matches. `name` is written only on a match,
// so a caller must check the result before using it.
const ComponentRegistry::Entry* ComponentRegistry::EntryOf(const Component& component,
                                                           std::string* name) const {
    for (const auto& [key, entry] : _entries)
        if (entry.Is(component)) {
            if (name) *name = key;
            return &entry;
        }
    return nullptr;
}

// Returns the parsed file, reading it on first use. The reference stays valid while other files
// are added, because map elements do not move; Build relies on this when it reads nested templates
// while holding a document.
const YAML::Node& TemplateLibrary::Document(std::string_view path) {
    auto it = _documents.find(path);
    if (it == _documents.end()) {
        AddDocument(path, _content.ReadText(std::string(path) + ".yaml"));
        it = _documents.find(path);
    }
    // Files read during an Instantiate, nested ones included, are marked to outlive the cleanup at
    // the end of LoadScene. The mark is not taken back here, so a file that a scene read first is
    // kept too once it has been instantiated.
    if (_instantiating > 0) it->second.Kept = true;
    return it->second.Node;
}

YAML::Node TemplateLibrary::Parse(const std::string& text, std::string_view file) {
    try {
        return YAML::Load(text);
    } catch (const YAML::Exception& error) {
        throw ContentError(std::string(file) + ":" + std::to_string(error.mark.line + 1) + ": " + error.msg);
    }
}

const YAML::Node& TemplateLibrary::AddDocument(std::string_view path, const std::string& text) {
    return AddDocument(path, Parse(text, std::string(path) + ".yaml"));
}

// The first document under a path wins: emplace leaves an existing entry alone, and the node
// returned is then the old one and not `document`.
const YAML::Node& TemplateLibrary::AddDocument(std::string_view path, const YAML::Node& document) {
    return _documents.emplace(std::string(path), ParsedFile{document}).first->second.Node;
}

// Builds one instance of a cached template, switched on at the end unless its file says `active:
// false`. If anything throws, what was made so far is destroyed and the error passes on.
SceneObject& TemplateLibrary::Instantiate(std::string_view path, Scene& scene, SceneObject* parent) {
    // A counter and not a flag, because a component that wakes in Finish may call Instantiate
    // again; the inner call's end must not clear the state of the outer one. The guard lowers it
    // on a throw as well.
    ++_instantiating;
    const struct Done {
        int& Count;
        ~Done() { --Count; }
    } done{_instantiating};
    const YAML::Node& document = Document(path);
    ReadContext context{std::string(path) + ".yaml", &_content, _audio};
    // With `template` as its only key, the wrapper sends Build down its nested branch, which sets
    // the file name and the template root just as for a template inside another.
    YAML::Node wrapper; // build it as a node that names the template, so nesting and top level agree
    wrapper["template"] = std::string(path);
    (void)document; // read first, so that a missing file fails before anything is made
    SceneObject* root = nullptr;
    try {
        root = &Build(wrapper, scene, parent, context, 0);
        // A template saved inactive (a window that waits to be shown) is made inactive.
        return Finish(*root, context, !document["active"] || document["active"].as<bool>(true));
    } catch (...) {
        // A half-built instance goes at the end of the frame, having woken nothing.
        if (SceneObject* partial = root ? root : context.InstanceRoot) partial->Destroy();
        throw;
    }
}

// Like Instantiate, but for text in hand: the text is parsed at each call and not cached, and
// `file` serves only for error messages. Templates it names still go through Document.
SceneObject& TemplateLibrary::InstantiateText(std::string_view text, std::string_view file, Scene& scene,
                                              SceneObject* parent) {
    const YAML::Node node = Parse(std::string(text), file);
    ReadContext context{std::string(file), &_content, _audio};
    SceneObject* root = nullptr;
    try {
        root = &Build(node, scene, parent, context, 0);
        return Finish(*root, context, !node["active"] || node["active"].as<bool>(true));
    } catch (...) {
        // A half-built instance goes at the end of the frame, having woken nothing.
        if (SceneObject* partial = root ? root : context.InstanceRoot) partial->Destroy();
        throw;
    }
}

Scene& TemplateLibrary::LoadScene(std::string_view path, World& world) {
    // A scene is built once a visit: what it read goes once it stands (or fails), but for the
    // templates that are built on their own too.
    const struct LetGo {
        std::map<std::string, ParsedFile, std::less<>>& Documents;
        ~LetGo() {
            // Also drops documents put in by AddDocument if no Instantiate has read them yet.
            std::erase_if(Documents, [](const auto& entry) { return !entry.second.Kept; });
        }
    } letGo{_documents};
    // Held by value: a node copy shares the parsed tree, so it stays usable even if the cache
    // entry goes.
    const YAML::Node document = Document(path);
    const std::string file = std::string(path) + ".yaml";
    ReadContext context{file, &_content, _audio};
    // An empty file parses as null, not as a map, and is refused here. These checks come before
    // CreateScene, so a file of the wrong shape leaves no scene behind.
    if (!document.IsMap()) throw ContentError(file + ":1: a scene file holds `objects:`, a list of objects");
    for (const auto& entry : document)
        if (entry.first.as<std::string>() != "objects")
            throw context.Error(entry.first, "a scene file has no '" + entry.first.as<std::string>() + "'");
    Scene& scene = world.CreateScene(std::string(path));
    try {
        std::vector<std::pair<SceneObject*, bool>> roots;
        for (const YAML::Node& node : document["objects"]) {
            // A fresh context makes each listed object an instance of its own: Build stages it
            // inactive, and a "/" path does not start from another root.
            ReadContext each{file, &_content, _audio};
            SceneObject& root = Build(node, scene, nullptr, each, 0);
            roots.emplace_back(&root, !node["active"] || node["active"].as<bool>(true));
            ResolveRefs(each);
        }
        for (auto& [root, active] : roots)
            root->SetActive(active); // every object of the scene exists before any wakes
    } catch (...) {
        // Takes away every root built so far along with the scene, so a failed load leaves nothing
        // half made in the world.
        world.UnloadScene(scene);
        throw;
    }
    return scene;
}

// References come first: SetActive can wake components, and they may use their references at once.
// A reference that cannot be resolved throws while the root is still inactive.
SceneObject& TemplateLibrary::Finish(SceneObject& root, ReadContext& context, bool active) {
    ResolveRefs(context);
    root.SetActive(active);
    return root;
}

// Runs after the build because a reference may name an object that appears later in the file.
// "/List/Row" is looked up as "List/Row" from the reference's own root, or from the instance root
// if it has none; a path without the slash starts at the object that holds the reference.
void TemplateLibrary::ResolveRefs(ReadContext& context) {
    for (const auto& ref : context.Refs) {
        // Uses the file and line stored with the reference: the context has moved on since it was
        // read.
        auto fail = [&](const std::string& message) {
            return ContentError(ref.File + ":" + std::to_string(ref.Line) + ": " + message);
        };
        SceneObject* found =
            ref.Path.starts_with("/")
                ? (ref.Root ? ref.Root : context.InstanceRoot)->Find(std::string_view(ref.Path).substr(1))
                : ref.From->Find(ref.Path);
        if (!found) throw fail("no object at '" + ref.Path + "' from " + ref.From->Name());
        if (!ref.Assign(found)) throw fail("the object at '" + ref.Path + "' lacks the wanted component");
    }
    context.Refs.clear();
}

// Makes the object for one node and returns it. A node with `template` builds that template first
// and then applies its own keys on top; another creates an object under `parent`, or a scene root
// if there is none. The first object of an instance becomes its InstanceRoot, which the callers
// also use to clean up after a failure.
SceneObject& TemplateLibrary::Build(const YAML::Node& node, Scene& scene, SceneObject* parent,
                                    ReadContext& context, int depth) {
    if (!node.IsMap()) throw context.Error(node, "an object is a map of name, components, children, ...");
    if (depth > MaxNesting) throw context.Error(node, "templates nest too deep (does one contain itself?)");
    SceneObject* object = nullptr;
    const bool outermost = context.InstanceRoot == nullptr;
    if (const YAML::Node nested = node["template"]) {
        const std::string path = nested.as<std::string>("");
        const YAML::Node* document = nullptr;
        try {
            document = &Document(path);
        } catch (const ContentError& error) {
            // Reported at the `template` line of the file that asked, as context.File is not
            // changed until below.
            throw context.Error(nested, error.what());
        }
        const std::string outerFile = context.File;
        SceneObject* outerTemplateRoot = context.TemplateRoot;
        context.File = path + ".yaml";
        // Taken up by the next object created. If the template's own root is yet another template,
        // the flag passes down to the innermost one, where the object is really made.
        context.NextIsTemplateRoot = true;
        object = &Build(*document, scene, parent, context, depth + 1);
        context.File = outerFile;
        if (outermost) context.InstanceRoot = object;
        context.TemplateRoot = object; // this node's own lines and overrides speak of the template
        // File and template root have to be right before this call: errors must name the outer
        // file, while "/" references in the overrides start at the template.
        Apply(node, *object, context, depth, true);
        context.TemplateRoot = outerTemplateRoot;
        return *object;
    }
    const std::string name = node["name"] ? node["name"].as<std::string>("") : std::string("Object");
    if (parent) {
        object = &parent->CreateChild(name);
    } else {
        object = &scene.CreateRoot(name);
    }
    if (outermost) {
        context.InstanceRoot = object;
        // Children are created under this inactive root, so they need no staging of their own.
        object->SetActive(false); // staged: nothing wakes before the whole instance exists
    }
    if (context.NextIsTemplateRoot) {
        context.NextIsTemplateRoot = false;
        context.TemplateRoot = object;
    }
    Apply(node, *object, context, depth, false);
    return *object;
}

// Applies the keys in the order the file gives them, so a later key sees what earlier ones did.
// `nestedRoot` is true only for a node that named a template; it is what permits `template` and
// `overrides`.
void TemplateLibrary::Apply(const YAML::Node& node, SceneObject& object, ReadContext& context, int depth,
                            bool nestedRoot) {
    const bool isInstanceRoot = &object == context.InstanceRoot;
    for (const auto& entry : node) {
        const std::string key = entry.first.as<std::string>("");
        const YAML::Node& value = entry.second;
        if (key == "template") {
            if (!nestedRoot)
                throw context.Error(entry.first, "'template' must come with the object it makes");
        } else if (key == "name") {
            object.SetName(value.as<std::string>(""));
        } else if (key == "active") {
            // Read even for the instance root, so that a bad value is reported with its place,
            // although the caller decides the root's activity.
            bool active = ValueReader<bool>::Read(value, context, object);
            if (!isInstanceRoot)
                object.SetActive(active); // the instance root's activity is set once it is complete
        } else if (key == "position") {
            object.SetLocalPosition(ValueReader<glm::vec2>::Read(value, context, object));
        } else if (key == "rotation") {
            object.SetLocalRotation(ValueReader<float>::Read(value, context, object));
        } else if (key == "scale") {
            object.SetLocalScale(ValueReader<glm::vec2>::Read(value, context, object));
        } else if (key == "depth") {
            object.SetLocalDepth(ValueReader<float>::Read(value, context, object));
        } else if (key == "layer") {
            object.Layer = ValueReader<int>::Read(value, context, object);
        } else if (key == "rect") {
            ApplyRect(value, object, context);
        } else if (key == "components") {
            ApplyComponents(value, object, context);
        } else if (key == "children") {
            // Beside a `template` key, these children are added to the ones the template already
            // made.
            if (!value.IsSequence()) throw context.Error(value, "'children' is a list of objects");
            for (const YAML::Node& child : value) {
                SceneObject* outerRoot = context.InstanceRoot;
                Build(child, *object.GetScene(), &object, context, depth + 1);
                context.InstanceRoot = outerRoot;
            }
        } else if (key == "overrides") {
            if (!nestedRoot) throw context.Error(entry.first, "'overrides' belongs beside 'template'");
            if (!value.IsMap()) throw context.Error(value, "'overrides' maps child paths to what changes");
            for (const auto& change : value) {
                const std::string path = change.first.as<std::string>("");
                // Paths are looked up from this object at this point, so an override can also
                // reach children that were listed above it in the same node.
                SceneObject* target = object.Find(path);
                if (!target)
                    throw context.Error(change.first, "the template has no object at '" + path + "'");
                if (change.second["template"] || change.second["overrides"])
                    throw context.Error(change.first, "an override changes an object; it cannot replace it");
                // An override may carry any other key an object has, components and children
                // included, and leaves alone what it does not name.
                Apply(change.second, *target, context, depth + 1, false);
            }
        } else {
            throw context.Error(entry.first, "an object has no '" + key + "'");
        }
    }
}

// Keys take effect in file order. `stretch: true` followed by `size: [0, -80]` ends with a
// SizeDelta of (0, -80); the other way round, stretch sets it back to (0, 0).
void TemplateLibrary::ApplyRect(const YAML::Node& node, SceneObject& object, ReadContext& context) {
    if (!node.IsMap())
        throw context.Error(node, "'rect' is a map of anchorMin, anchorMax, pivot, position, size");
    RectTransform& rect = RectTransform::On(object);
    for (const auto& entry : node) {
        const std::string key = entry.first.as<std::string>("");
        const YAML::Node& value = entry.second;
        if (key == "anchorMin")
            rect.AnchorMin = ValueReader<glm::vec2>::Read(value, context, object);
        else if (key == "anchorMax")
            rect.AnchorMax = ValueReader<glm::vec2>::Read(value, context, object);
        else if (key == "anchor")
            rect.AnchorMin = rect.AnchorMax = ValueReader<glm::vec2>::Read(value, context, object);
        else if (key == "pivot")
            rect.Pivot = ValueReader<glm::vec2>::Read(value, context, object);
        else if (key == "position")
            rect.AnchoredPosition = ValueReader<glm::vec2>::Read(value, context, object);
        else if (key == "size")
            rect.SizeDelta = ValueReader<glm::vec2>::Read(value, context, object);
        else if (key == "stretch") {
            // `stretch: false` changes nothing; it does not undo anchors set earlier.
            if (ValueReader<bool>::Read(value, context, object)) {
                rect.AnchorMin = {0, 0};
                rect.AnchorMax = {1, 1};
                rect.SizeDelta = {0, 0};
            }
        } else
            throw context.Error(entry.first, "a rect has no '" + key + "'");
    }
}

void TemplateLibrary::ApplyComponents(const YAML::Node& list, SceneObject& object, ReadContext& context) {
    if (!list.IsSequence())
        throw context.Error(list, "'components' is a list like [{Image: {sprite: kit/panel}}]");
    for (const YAML::Node& item : list) {
        // The list form keeps the order and gives each item one type: `- Image: {sprite:
        // kit/panel}` has one entry, while a bare `- Image` is a scalar and is refused.
        if (!item.IsMap() || item.size() != 1)
            throw context.Error(item, "each component is one entry: its type, then its fields");
        const auto pair = *item.begin();
        const std::string type = pair.first.as<std::string>("");
        const ComponentRegistry::Entry* entry = _registry.Find(type);
        if (!entry) throw context.Error(pair.first, "unknown component '" + type + "'");
        Component* component = nullptr;
        // Looks for a component of this type first, so a type named twice in one list does not
        // make two: the second item sets fields on the first one's component.
        for (std::size_t i = 0; i < object.ComponentCount(); ++i)
            if (entry->Is(object.ComponentAt(i))) {
                component = &object.ComponentAt(i); // from a nested template: these fields override
                break;
            }
        if (!component) {
            auto made = entry->Make();
            component = made.get();
            // Attached before its fields are set, because setters such as those for the label text
            // ask the component for its Owner.
            object.Attach(std::move(made));
        }
        const YAML::Node& fields = pair.second;
        // `- Image:` with nothing after it is enough to add the component, or to leave an existing
        // one as it is.
        if (fields.IsNull()) continue;
        if (!fields.IsMap()) throw context.Error(fields, type + "'s fields are a map");
        for (const auto& field : fields) {
            const std::string name = field.first.as<std::string>("");
            // Checked before Set so that a misspelt field is reported at its own line together
            // with the type's name.
            if (!entry->HasField(name))
                throw context.Error(field.first, type + " has no field '" + name + "'");
            entry->Set(*component, name, field.second, context);
        }
    }
}

} // namespace Engine
