/*
 * Maps component names to type-erased functions that make a component, set its fields from YAML
 * and inject its services. Register runs a type's description once into a FieldList, which the
 * functions of its Entry share. Setting a field goes from Entry::Set to the setter stored under
 * the field's name; for a plain value it converts the node through the ValueReader of that type
 * and assigns it at once. References take a second pass: their setters queue a PendingRef in the
 * ReadContext, and its Assign fills the member once the object has been found.
 */
#pragma once
/// The components that scene and template files may name, each with the list of its scene
/// fields, written once where the type is registered:
///
///     registry.Register<Button>("Button", [](FieldList<Button>& f) {
///         f.Add("gate", &Button::GateName);        // a member
///         f.Add("interactable", &Button::SetInteractable); // a setter
///         f.Add("image", &Button::TargetImage);    // a Ref<T>: a child path, checked after loading
///     });
///
/// A component with `void Construct(Services&...)` gets those from the container before it wakes.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <yaml-cpp/yaml.h>

#include "core/Fields.h"
#include "engine/assets/Assets.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/SceneObject.h"

namespace Runtime {
class LifetimeScope;
}

namespace Engine {

class AudioClip;
class AudioSystem;

/// Where a value is being read: the file for messages, the content for sprites and sounds, and
/// the references to resolve once the whole instance exists.
struct ReadContext {
    std::string File;
    Assets* Content = nullptr;
    AudioSystem* Audio = nullptr;
    struct PendingRef {
        std::string File;
        int Line;
        std::string Path;
        SceneObject* From;
        // Needs a non-null object: where a component is wanted, it is looked up on the object
        // without a check.
        std::function<bool(SceneObject*)> Assign; // false: the object lacks the wanted component
        std::string Wanted;
        SceneObject* Root; // what a path beginning with '/' starts from: the root of its own template
    };
    std::vector<PendingRef> Refs;
    SceneObject* InstanceRoot = nullptr;
    SceneObject* TemplateRoot = nullptr; // the root of the template file being read
    bool NextIsTemplateRoot = false;

    [[nodiscard]] ContentError Error(const YAML::Node& node, std::string_view message) const {
        return ContentError(File + ":" + std::to_string(node.Mark().line + 1) + ": " + std::string(message));
    }
};

// Left undefined, so registering a member whose type has no specialization stops the build instead
// of failing while a file is read.
template <class T>
struct ValueReader; // Read(const YAML::Node&, ReadContext&, SceneObject& owner) -> T

template <class T>
concept Scalar = std::is_arithmetic_v<T> || std::is_same_v<T, std::string>;

template <Scalar T>
struct ValueReader<T> {
    static T Read(const YAML::Node& node, ReadContext& context, SceneObject&) {
        try {
            return node.as<T>();
        } catch (const YAML::Exception&) {
            // Rethrown as a ContentError to carry the file's name, which the YAML exception does
            // not know. bool is arithmetic too, so it is told apart from the numbers here.
            throw context.Error(node,
                                "not a valid " + std::string(std::is_same_v<T, bool> ? "true or false"
                                                             : std::is_same_v<T, std::string> ? "text"
                                                                                              : "number"));
        }
    }
};

template <>
struct ValueReader<glm::vec2> {
    static glm::vec2 Read(const YAML::Node& node, ReadContext& context, SceneObject&);
};
template <>
struct ValueReader<glm::vec4> {
    static glm::vec4 Read(const YAML::Node& node, ReadContext& context, SceneObject&);
};
template <>
struct ValueReader<Color> {
    static Color Read(const YAML::Node& node, ReadContext& context, SceneObject&);
};
template <>
struct ValueReader<std::optional<Color>> {
    static std::optional<Color> Read(const YAML::Node& node, ReadContext& context, SceneObject& owner) {
        // The empty cases come first, because the colour reader gets whatever remains. `~` and the
        // exact word `none` give no colour; `None` would go on to be read as one.
        if (node.IsNull() || (node.IsScalar() && node.Scalar() == "none")) return std::nullopt;
        return ValueReader<Color>::Read(node, context, owner);
    }
};
template <>
struct ValueReader<SpritePtr> {
    static SpritePtr Read(const YAML::Node& node, ReadContext& context, SceneObject&);
};
template <>
struct ValueReader<std::shared_ptr<AudioClip>> {
    static std::shared_ptr<AudioClip> Read(const YAML::Node& node, ReadContext& context, SceneObject&);
};

template <mox::core::NamedEnum E>
struct ValueReader<E> {
    static E Read(const YAML::Node& node, ReadContext& context, SceneObject&) {
        const std::string name = node.IsScalar() ? node.Scalar() : std::string();
        if (auto value = mox::core::EnumFromName<E>(name)) return *value;
        // With members A and B, the text `C` is answered by `'C' is none of A, B`.
        std::string names;
        for (const auto& member : mox::core::EnumMembers<E>)
            names += (names.empty() ? "" : ", ") + std::string(member.Name);
        throw context.Error(node, "'" + name + "' is none of " + names);
    }
};

/// A component's scene fields.
template <class T>
class FieldList {
public:
    using Setter = std::function<void(T&, const YAML::Node&, ReadContext&)>;

    // `B` is deduced from the member pointer, so a field that T inherits from a base can be
    // registered too. The member's type picks the branch at compile time: a single reference, a
    // list of references, or a plain value. A name added twice keeps the later setter.
    template <class V, class B>
        requires std::derived_from<T, B>
    void Add(std::string name, V B::*member) {
        if constexpr (IsRef<V>::value) {
            _fields[std::move(name)] = [member](T& target, const YAML::Node& node, ReadContext& context) {
                using Target = typename IsRef<V>::Target;
                Ref<Target>* slot = &(target.*member);
                // Assign runs later, when the target may have been destroyed. `keep` is null by
                // then and is tested before `slot`, an address inside the target, is written.
                Ref<Object> keep = &target;
                context.Refs.push_back({context.File, node.Mark().line + 1, node.as<std::string>(""),
                                        &target.Owner(),
                                        [slot, keep](SceneObject* found) {
                                            if (!keep) return true;
                                            if constexpr (std::is_same_v<Target, SceneObject>) {
                                                *slot = found;
                                                return true;
                                            } else {
                                                // An object without the component leaves the member
                                                // null, and the false result lets the caller say
                                                // what was wanted.
                                                Target* component = found->GetComponent<Target>();
                                                *slot = component;
                                                return component != nullptr;
                                            }
                                        },
                                        std::string(IsRef<V>::Name()), context.TemplateRoot});
            };
        } else if constexpr (IsRefList<V>::value) {
            // A list of child paths; `~` leaves its slot empty.
            _fields[std::move(name)] = [member](T& target, const YAML::Node& node, ReadContext& context) {
                using Target = typename IsRefList<V>::Target;
                if (!node.IsSequence()) throw context.Error(node, "needs a list of child paths");
                (target.*member).assign(node.size(), nullptr);
                Ref<T> keep = &target;
                // The slots all exist and are null by now: `[a, ~, b]` makes three and queues
                // references for 0 and 2, so positions in the file and in the vector agree.
                for (std::size_t i = 0; i < node.size(); ++i) {
                    if (node[i].IsNull()) continue;
                    context.Refs.push_back({context.File, node[i].Mark().line + 1,
                                            node[i].as<std::string>(""), &target.Owner(),
                                            [member, keep, i](SceneObject* found) {
                                                // Goes by index, not by address, because the vector
                                                // may have been reallocated or shortened since; an
                                                // index past its end is dropped quietly.
                                                T* owner = keep.Get();
                                                if (!owner || i >= (owner->*member).size()) return true;
                                                if constexpr (std::is_same_v<Target, SceneObject>) {
                                                    (owner->*member)[i] = found;
                                                    return true;
                                                } else {
                                                    Target* component = found->GetComponent<Target>();
                                                    (owner->*member)[i] = component;
                                                    return component != nullptr;
                                                }
                                            },
                                            std::string(IsRef<Ref<Target>>::Name()), context.TemplateRoot});
                }
            };
        } else {
            // The value is converted before the assignment, so a bad one throws with the member
            // untouched.
            _fields[std::move(name)] = [member](T& target, const YAML::Node& node, ReadContext& context) {
                target.*member = ValueReader<V>::Read(node, context, target.Owner());
            };
        }
    }

    // Const and reference are stripped to find the reader: a setter taking `const std::string&`
    // uses the one for std::string. The setter runs during reading, when references registered on
    // the same component may still be unfilled.
    template <class V, class B>
        requires std::derived_from<T, B>
    void Add(std::string name, void (B::*setter)(V)) {
        _fields[std::move(name)] = [setter](T& target, const YAML::Node& node, ReadContext& context) {
            (target.*setter)(ValueReader<std::remove_cvref_t<V>>::Read(node, context, target.Owner()));
        };
    }

    /// A field read by hand (a nested style, a list).
    void Custom(std::string name, Setter setter) { _fields[std::move(name)] = std::move(setter); }

    [[nodiscard]] const std::map<std::string, Setter, std::less<>>& Fields() const { return _fields; }

private:
    template <class V>
    struct IsRef : std::false_type {};
    template <class X>
    struct IsRef<Ref<X>> : std::true_type {
        using Target = X;
        static std::string_view Name() { return std::is_same_v<X, SceneObject> ? "object" : "component"; }
    };
    template <class V>
    struct IsRefList : std::false_type {};
    template <class X>
    struct IsRefList<std::vector<Ref<X>>> : std::true_type {
        using Target = X;
    };
    std::map<std::string, Setter, std::less<>> _fields;
};

class ComponentRegistry {
public:
    // Set and Inject cast to the registered type unchecked, so they must be given a component that
    // this entry's Make produced or its Is accepts.
    struct Entry {
        std::function<std::unique_ptr<Component>()> Make;
        std::function<void(Component&, std::string_view field, const YAML::Node&, ReadContext&)> Set;
        // To be asked before Set, which dereferences the result of its lookup without comparing it
        // to the end.
        std::function<bool(std::string_view)> HasField;
        std::function<bool(const Component&)> Is;
        std::function<void(Component&, Runtime::LifetimeScope&)> Inject; // empty: nothing to inject
    };

    // `describe` runs here, before Register returns, so it may refer to the caller's locals. The
    // field list lives as long as Set, HasField or a copy of either. Registering a name again
    // replaces its entry.
    template <class T>
    void Register(std::string name, std::function<void(FieldList<T>&)> describe) {
        auto fields = std::make_shared<FieldList<T>>();
        describe(*fields);
        Entry entry;
        entry.Make = [] { return std::make_unique<T>(); };
        entry.Set = [fields](Component& c, std::string_view field, const YAML::Node& node,
                             ReadContext& context) {
            fields->Fields().find(field)->second(static_cast<T&>(c), node, context);
        };
        entry.HasField = [fields](std::string_view field) { return fields->Fields().contains(field); };
        entry.Is = [](const Component& c) {
            // typeid makes the match exact: an object of a class derived from T passes the cast
            // but is still refused, so a base's entry does not claim it.
            return dynamic_cast<const T*>(&c) != nullptr && typeid(c) == typeid(T);
        };
        // A type without Construct leaves Inject empty, and calling an empty std::function throws,
        // so callers have to test it first.
        if constexpr (requires { &T::Construct; })
            entry.Inject = [](Component& c, Runtime::LifetimeScope& scope) {
                InjectInto(static_cast<T&>(c), scope);
            };
        _entries[std::move(name)] = std::move(entry);
    }

    // The pointer leads into the map, whose nodes stay put while more types are registered, so it
    // is good for as long as the registry lives. Null means the name is unknown.
    [[nodiscard]] const Entry* Find(std::string_view name) const {
        auto it = _entries.find(name);
        return it == _entries.end() ? nullptr : &it->second;
    }
    /// The registered name of a component's type, or null.
    [[nodiscard]] const Entry* EntryOf(const Component& component, std::string* name = nullptr) const;

    /// The engine's own components: sprites, cameras, canvases, images, labels, buttons, ...
    static void RegisterEngine(ComponentRegistry& registry);

private:
    template <class T>
    static void InjectInto(T& target, Runtime::LifetimeScope& scope);
    std::map<std::string, Entry, std::less<>> _entries;
};

} // namespace Engine

#include "runtime/Container.h"

// Placed after the container's include because `scope` does not depend on T: LifetimeScope must be
// complete where this body is defined, and further up it is merely forward declared.
template <class T>
void Engine::ComponentRegistry::InjectInto(T& target, Runtime::LifetimeScope& scope) {
    scope.Inject(target);
}
