#pragma once
#include <filesystem>

namespace WeldRun {

// Reads the current framebuffer (width × height pixels, after the frame is drawn and before it
// is shown) and writes it as an RGB PNG, top row first. Logs an error naming the file and
// returns false when it cannot be written.
bool WriteFramebufferPng(const std::filesystem::path& file, int width, int height);

// The first free "screenshot-NNNN.png" in folder (0001, 0002, ...).
std::filesystem::path NextScreenshotPath(const std::filesystem::path& folder);

} // namespace WeldRun
