#pragma once
#include <string_view>

// Log lines with size and colour mark-up. The editor-only lines are written only while
// EditorLogging is on (a developer's run), like lines that a release build leaves out.
class Debug2 {
public:
    static inline bool EditorLogging = false;

    static void LogEditor(std::string_view text, int size);
};
