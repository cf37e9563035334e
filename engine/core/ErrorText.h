#pragma once
#include <string>

namespace Engine {

// The system's text for an errno value ("No such file or directory"), safe on any thread (the
// save writer, the log file, the read-ahead): strerror_r into a buffer of the caller's, never
// strerror's shared one. An unknown number gives "error N".
std::string ErrorText(int error);

} // namespace Engine
