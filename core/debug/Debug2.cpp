#include "core/debug/Debug2.h"

#include "engine/core/Log.h"

void Debug2::LogEditor(std::string_view text, int size) {
    if (EditorLogging) Engine::Log::Info("<size={}>{}</size>", size, text);
}
