#include "core/save/SaveStoreText.h"

#include "core/save/SavedRanges.h"

#include <nlohmann/json.hpp>
#include <fmt/format.h>

namespace Zalt::Core {
namespace {

// Reads one typed list entry by entry: an entry that does not read whole (a value of the wrong
// type, no key) is dropped, so the key's default applies instead of a value-initialised one.
template <class T>
void ReadList(const nlohmann::json& json, const char* member, std::vector<Data<T>>& list, std::string& problems) {
    auto add = [&](const std::string& problem) { problems += (problems.empty() ? "" : "; ") + problem; };
    list.clear();
    const auto found = json.find(member);
    if (found == json.end()) return add(fmt::format("member \"{}\" missing", member));
    if (!found->is_array()) return add(fmt::format("member \"{}\" is not a list", member));
    for (size_t i = 0; i < found->size(); ++i) {
        const nlohmann::json& element = (*found)[i];
        Data<T> entry;
        std::string error;
        if (!element.is_object() || !element.contains("K") || !element.contains("V")) {
            add(fmt::format("{}[{}] dropped: not an entry with \"K\" and \"V\"", member, i));
            continue;
        }
        if (!Engine::FromJsonValue(element, entry, error)) {
            add(fmt::format("{}[{}] dropped: {}", member, i, error));
            continue;
        }
        if (entry.K.empty()) continue; // a keyless entry can never be read
        list.push_back(std::move(entry));
    }
}

} // namespace

void ReadSaveStore(const nlohmann::json& json, Data<>& out, std::string& problems) {
    out = Data<>{};
    ReadList(json, "SD", out.SD, problems);
    ReadList(json, "FD", out.FD, problems);
    ReadList(json, "ID", out.ID, problems);
    ReadList(json, "BD", out.BD, problems);
    ReadList(json, "V3D", out.V3D, problems);
    ReadList(json, "V2D", out.V2D, problems);
    SavedRanges::Check(out, problems);
}

} // namespace Zalt::Core
