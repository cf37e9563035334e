#pragma once
#include <string>
#include <string_view>

namespace Engine {

// Appends text as a JSON string (quotes, escapes) to out, without building JSON values: once out
// has grown to its size, appending allocates nothing. Text that is not valid UTF-8 gets a
// replacement mark (U+FFFD) for each bad byte, as the JSON library's writer does.
void AppendJsonString(std::string& out, std::string_view text);

} // namespace Engine
