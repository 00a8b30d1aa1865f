#pragma once
/// Checked handles into the scene. Everything outside the scene holds a Ref<T>: an index and a
/// generation into one table of live objects. Once the object is destroyed its slot's generation
/// moves on, and every Ref to it reads as null, however long the Ref lives (also past the scene's
/// unloading). Main thread only.
#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

/// A scene object or a component was used through a Ref after it had been destroyed.
class MissingObjectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Handle {
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0; // 0 never names a live object
    friend bool operator==(Handle, Handle) = default;
};

class Object;

/// The process-wide table behind every Ref. A slot keeps a non-owning pointer; the scene owns.
class HandleTable {
public:
    static HandleTable& Instance();

    Handle Add(Object* object);
    void Remove(Handle handle);
    [[nodiscard]] Object* Get(Handle handle) const noexcept {
        if (handle.Index >= _slots.size()) return nullptr;
        const Slot& slot = _slots[handle.Index];
        return slot.Generation == handle.Generation ? slot.Target : nullptr;
    }
    [[nodiscard]] std::size_t LiveCount() const noexcept { return _slots.size() - _free.size(); }

private:
    struct Slot {
        Object* Target = nullptr;
        std::uint32_t Generation = 1;
    };
    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _free;
};

/// Base of everything a Ref can name: scene objects and components.
class Object {
public:
    Object() : _handle(HandleTable::Instance().Add(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { HandleTable::Instance().Remove(_handle); }

    [[nodiscard]] Handle GetHandle() const noexcept { return _handle; }

private:
    Handle _handle;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {} // NOLINT(google-explicit-constructor)
    Ref(T* target) : _handle(target ? static_cast<const Object*>(target)->GetHandle() : Handle{}) {} // NOLINT
    template <class U>
        requires std::derived_from<U, T>
    Ref(const Ref<U>& other) : _handle(other.GetHandle()) {} // NOLINT

    /// The object, or null once it has been destroyed.
    [[nodiscard]] T* Get() const noexcept { return static_cast<T*>(HandleTable::Instance().Get(_handle)); }
    /// The object; a MissingObjectError when it has been destroyed.
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const noexcept { return Get() != nullptr; }
    [[nodiscard]] Handle GetHandle() const noexcept { return _handle; }
    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a._handle == b._handle; }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.Get() == nullptr; }

private:
    T& Checked() const {
        T* target = Get();
        if (!target) throw MissingObjectError("a destroyed scene object or component was used");
        return *target;
    }

    Handle _handle;
};

} // namespace Engine
