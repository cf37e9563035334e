#pragma once
#include "core/save/Data.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Zalt::Core {

// Reads the save store's JSON object (the six typed lists) into out, keeping what can be read:
// an entry that does not read whole is dropped so its key's default applies, and numbers outside
// their range are brought into it (SavedRanges). Every problem is added to `problems`
// ("; "-separated); empty problems means the text was read whole.
void ReadSaveStore(const nlohmann::json& json, Data<>& out, std::string& problems);

} // namespace Zalt::Core
