/*
 * Looks up registered component types and their fields by linear search, and answers inheritance
 * questions at load time from the bases each type declared.
 */
#include "engine/prefab/ComponentRegistry.h"

#include <algorithm>

namespace Engine {

const PrefabDetail::FieldBinding* ComponentType::FindField(std::string_view name) const {
    for (const auto& field : mFields)
        if (field.name == name) return &field;
    return nullptr;
}

// Recursion goes through the registry, so an unregistered base matches when declared here, but its
// own bases stay unknown. Chains end because Base<B>() accepts strict base classes only.
bool ComponentType::IsA(std::type_index base) const {
    if (base == mType || base == std::type_index(typeid(Component))) return true;
    for (const std::type_index declared : mBases) {
        if (declared == base) return true;
        const ComponentType* registered = mRegistry->Find(declared);
        if (registered && registered->IsA(base)) return true;
    }
    return false;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    for (const auto& type : mTypes)
        if (type->Name() == name) return type.get();
    return nullptr;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    for (const auto& entry : mTypes)
        if (entry->Type() == type) return entry.get();
    return nullptr;
}

} // namespace Engine
