/*
 * Finds registered component types by name or C++ type, and a type's fields by name, with linear
 * scans that return null when nothing matches.
 */
#include "engine/prefab/ComponentRegistry.h"

namespace Engine {

const PrefabDetail::FieldBinding* ComponentType::FindField(std::string_view name) const {
    // The result points into mFields, so adding another field can invalidate it.
    for (const auto& field : mFields)
        if (field.name == name) return &field;
    return nullptr;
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
