#pragma once
#include <string_view>

namespace Pelinor {

// How a rewarded video ended. Finished only when the reward was earned.
enum class VQRewardedAdResult { Failed = 0, Skipped = 1, Finished = 2 };

const char* ToString(VQRewardedAdResult result); // "Failed", "Skipped", "Finished"
// Reads "finished", "skipped" or "failed" (any case); false for anything else.
[[nodiscard]] bool ParseRewardedAdResult(std::string_view text, VQRewardedAdResult& result);

} // namespace Pelinor
