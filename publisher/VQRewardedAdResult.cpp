/*
 * Converts results to names and back; parsing compares with ToString's own names, so the two
 * directions stay in step.
 */
#include "publisher/VQRewardedAdResult.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace Pelinor {

const char* ToString(VQRewardedAdResult result) {
    switch (result) {
    case VQRewardedAdResult::Failed:
        return "Failed";
    case VQRewardedAdResult::Skipped:
        return "Skipped";
    case VQRewardedAdResult::Finished:
        return "Finished";
    }
    return "?";
}

bool ParseRewardedAdResult(std::string_view text, VQRewardedAdResult& result) {
    std::string lower(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a plain char may hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (VQRewardedAdResult candidate :
         {VQRewardedAdResult::Failed, VQRewardedAdResult::Skipped, VQRewardedAdResult::Finished}) {
        std::string name = ToString(candidate);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        if (lower == name) {
            // Written only on a match, so a failed parse leaves the caller's value unchanged.
            result = candidate;
            return true;
        }
    }
    return false;
}

} // namespace Pelinor
