#include "engine/core/ErrorText.h"

#include <cstring>

namespace Engine {
namespace {

// strerror_r comes in two shapes, picked by the C library and the feature macros: the XSI one
// fills the buffer and returns 0 (musl, the browser's libc, and glibc without _GNU_SOURCE), the
// GNU one returns the text, which may be a constant of its own rather than the buffer. The
// overload that matches the return type decides, so either library builds.
[[maybe_unused]] const char* TextOf(int result, const char* buffer) { return result == 0 ? buffer : nullptr; }
[[maybe_unused]] const char* TextOf(const char* result, const char* /*buffer*/) { return result; }

} // namespace

std::string ErrorText(int error) {
    char buffer[256] = {};
    const char* text = TextOf(strerror_r(error, buffer, sizeof buffer), buffer);
    if (text == nullptr || *text == '\0') return "error " + std::to_string(error);
    return text;
}

} // namespace Engine
