#include "engine/core/RepeatedError.h"

#include "engine/core/Log.h"

namespace Engine::Log {

RepeatedError::~RepeatedError() {
    // A destructor must not throw: a count that cannot be logged any more is dropped.
    try {
        LogRepeats();
    } catch (...) {
    }
}

void RepeatedError::Report(std::string_view text) {
    if (text == mLast) {
        ++mRepeats;
        return;
    }
    LogRepeats();
    Error("{}", text);
    mLast.assign(text);
}

void RepeatedError::Settle() {
    LogRepeats();
    mLast.clear();
}

void RepeatedError::LogRepeats() {
    if (mRepeats == 0) return;
    Error("{} more times: {}", mRepeats, mLast);
    mRepeats = 0;
}

} // namespace Engine::Log
