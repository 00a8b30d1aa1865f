#include "engine/scene/Ref.h"

namespace Engine {

HandleTable& HandleTable::Instance() {
    // Handles outlive scenes (a view may keep a Ref into a scene that has been unloaded), so the
    // table belongs to the process, not to a scene.
    static HandleTable table;
    return table;
}

Handle HandleTable::Add(Object* object) {
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    _slots[index].Target = object;
    return {index, _slots[index].Generation};
}

void HandleTable::Remove(Handle handle) {
    if (handle.Index >= _slots.size() || _slots[handle.Index].Generation != handle.Generation) return;
    Slot& slot = _slots[handle.Index];
    slot.Target = nullptr;
    if (++slot.Generation == 0) slot.Generation = 1;
    _free.push_back(handle.Index);
}

} // namespace Engine
