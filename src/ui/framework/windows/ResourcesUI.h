#pragma once
/// The holder of a window created from its template the first time anybody asks for it, and kept
/// for the rest of the process. Requests that come while the template loads share that one load.
/// A template that is missing or broken gives null (and is logged), caching nothing, so a later
/// request tries again; a template whose root lacks T gives null and its object is destroyed; a
/// failure while making the window (an injection that fails, a parent that went) fails the request.
#include <memory>
#include <string>
#include <utility>

#include "engine/assets/Assets.h"
#include "engine/scene/World.h"
#include "runtime/Log.h"
#include "ui/framework/windows/IUIWindow.h"
#include "ui/framework/windows/WindowFactory.h"

namespace Game::UI::Windows {

template <class T>
class ResourcesUI final : public IUIWindow<T> {
public:
    /// `path` is the template's path without ".yaml"; nothing is loaded until Bind and a request.
    explicit ResourcesUI(std::string path) : _state(std::make_shared<State>()) {
        _state->Path = std::move(path);
    }

    /// Gives the holder what it creates with and the object its window goes under.
    void Bind(const WindowFactory& factory, Engine::Ref<Engine::SceneObject> parent) {
        _state->Factory = &factory;
        _state->Parent = parent;
    }

    [[nodiscard]] const std::string& Path() const noexcept { return _state->Path; }
    /// True while the template is being read.
    [[nodiscard]] bool IsLoading() const noexcept { return _state->Loading; }

    Runtime::Task<Engine::Ref<T>> GetAsync() override { return Get(_state); }

    /// Never starts a load: false for a window not created yet.
    [[nodiscard]] bool IsOpen() const override {
        const T* window = _state->Backing.Get();
        return window && window->Owner().ActiveInHierarchy();
    }

private:
    struct State {
        std::string Path;
        const WindowFactory* Factory = nullptr;
        Engine::Ref<Engine::SceneObject> Parent;
        Engine::Ref<T> Backing;
        bool Loading = false;
    };

    // The state is shared with the running requests, so a request outliving the registry is safe.
    static Runtime::Task<Engine::Ref<T>> Get(std::shared_ptr<State> state) {
        if (state->Backing) co_return state->Backing;
        if (!state->Factory) co_return nullptr;
        if (state->Loading) {
            co_await state->Factory->Loop.WaitWhile([state] { return state->Loading; });
            co_return state->Backing;
        }
        state->Loading = true;
        struct Done {
            State& Of;
            ~Done() { Of.Loading = false; }
        };
        Engine::Ref<Engine::SceneObject> created;
        {
            Done done{*state};
            Engine::SceneObject* parent = state->Parent.Get();
            Engine::Scene* scene = parent ? parent->GetScene() : nullptr;
            if (!scene) co_return nullptr;
            try {
                created = co_await state->Factory->Loader.InstantiateAsync(state->Path, scene, state->Parent);
            } catch (const Engine::ContentError& error) {
                Runtime::Log::Warning("window " + state->Path + " not made: " + error.what());
                co_return nullptr;
            }
        }
        if (!created) co_return nullptr;
        T* window = created->template GetComponent<T>();
        if (!window) {
            Runtime::Log::Warning("window " + state->Path + " lacks its window component at its root");
            created->Destroy();
            co_return nullptr;
        }
        state->Backing = window;
        co_return state->Backing;
    }

    std::shared_ptr<State> _state;
};

} // namespace Game::UI::Windows
