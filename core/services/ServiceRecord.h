#pragma once
// Building a scene's record of services (MainServices.h, LevelServices.h) from its list of
// X(class, field) entries, so the finder and the start-up of every record are written once.
#include "core/services/StartUpStep.h"
#include "engine/scene/GameObject.h"

#include <optional>
#include <string>
#include <string_view>

namespace Zalt::Core {

// One service of the record in the built tree `scene` (active or not), noting the first that is
// missing in `missing` by its class's own name (without namespaces).
template <class T> T* FindService(const Engine::GameObject& scene, std::string_view qualifiedName, std::string& missing) {
    T* found = scene.GetComponentInChildren<T>(true);
    if (!found && missing.empty()) {
        const size_t separator = qualifiedName.rfind("::");
        missing = qualifiedName.substr(separator == std::string_view::npos ? 0 : separator + 2);
    }
    return found;
}

} // namespace Zalt::Core

// The body of a record's finder over LIST, with `scene` the built tree and `missing` the name
// of the first service absent (the record is then nothing).
// A type and a member name cannot stand in parentheses, in these lists and those of the records.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ZALT_RECORD_FIND_ONE(Type, Field) auto* Field = ::Zalt::Core::FindService<Type>(scene, #Type, missing);
#define ZALT_RECORD_REFERENCE(Type, Field) *Field,
#define ZALT_FIND_RECORD(Record, LIST)                                                                       \
    missing.clear();                                                                                         \
    LIST(ZALT_RECORD_FIND_ONE)                                                                               \
    if (!missing.empty()) return std::nullopt;                                                               \
    return Record{LIST(ZALT_RECORD_REFERENCE)}
// NOLINTEND(bugprone-macro-parentheses)

// The body of a record's start-up over LIST, with `services` the record and `initialized` the
// names of the services whose routine has ended.
#define ZALT_RECORD_START_ONE(Type, Field) co_await ::Zalt::Core::InitializeStep(services.Field, initialized);
#define ZALT_START_UP_IN_ORDER(LIST) LIST(ZALT_RECORD_START_ONE)
