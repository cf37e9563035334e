/*
 * Writes the size-tagged line and owns the one text buffer that Log calls share.
 */
#include "core/debug/Debug2.h"

#include "engine/core/Log.h"

void Debug2::Handle(std::string_view text, int size) { Engine::Log::Info("<size={}>{}", size, text); }

std::string& Debug2::Buffer() {
    static std::string buffer;
    return buffer;
}
