/*
 * Saves the framebuffer as a PNG and finds an unused numbered name for it.
 */
#include "app/window/Screenshot.h"

#include "engine/core/Log.h"

#include "app/window/Gl.h"
#include <fmt/format.h>
#include <stb_image_write.h>

#include <vector>

namespace WeldRun {

bool WriteFramebufferPng(const std::filesystem::path& file, int width, int height) {
    if (width <= 0 || height <= 0) {
        Engine::Log::Error("screenshot {}: the window has no pixels", file.string());
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    std::vector<unsigned char> pixels(rowBytes * static_cast<size_t>(height));
    // Rows are packed tightly. With the default alignment of 4, a width of 5 would take 16 bytes
    // per row instead of 15 and overrun the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    if (file.has_parent_path()) {
        // A failure here is not reported by itself; the write below then fails and logs it.
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
    }
    // OpenGL rows start at the bottom, PNG rows at the top.
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png(file.c_str(), width, height, 3, pixels.data(), static_cast<int>(rowBytes))) {
        Engine::Log::Error("screenshot {}: cannot write the file", file.string());
        return false;
    }
    return true;
}

std::filesystem::path NextScreenshotPath(const std::filesystem::path& folder) {
    // Gaps are filled: with 0001 and 0003 present, 0002 is returned. Nothing is reserved, so the
    // name stays free until a file is written.
    for (int number = 1;; ++number) {
        std::filesystem::path candidate = folder / fmt::format("screenshot-{:04}.png", number);
        std::error_code error;
        if (!std::filesystem::exists(candidate, error)) return candidate;
    }
}

} // namespace WeldRun
