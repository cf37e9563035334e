#pragma once
#include <string>
#include <string_view>

namespace Engine::Log {

// An error that may come again every frame (a full disk, a read-only folder) is logged once: the
// same text again is only counted, and the count is logged when another error comes, when the
// fault is over (Settle) or at the end.
class RepeatedError {
public:
    RepeatedError() = default;
    ~RepeatedError();
    RepeatedError(const RepeatedError&) = delete;
    RepeatedError& operator=(const RepeatedError&) = delete;

    // Logs `text` as an error, unless it is the text logged last (then it is counted).
    void Report(std::string_view text);
    // The fault is over: the count of its repeats, if any, is logged, and the next error is new.
    void Settle();
    bool Active() const { return !mLast.empty(); }

private:
    void LogRepeats();

    std::string mLast;
    int mRepeats = 0;
};

} // namespace Engine::Log
