#pragma once
#include <string>
#include <vector>

namespace Zalt::Core {

// Splits at every comma and reads each piece as a whole number (blanks around it and a leading
// sign allowed). False when a piece is not a whole number.
[[nodiscard]] bool ParseNumberList(const std::string& text, std::vector<int>& out);

// The level asset of a level number: the main order's entry, then the after-finish list over and
// over (every int maps into a list); a level number below 1 reads as 1. With firstGenerated > 0,
// a level number past the main order and from firstGenerated on is its own asset (the levels past
// the designed ones are generated under their own number).
int LevelAssetFor(int levelNo, const std::vector<int>& order, const std::vector<int>& afterFinish,
                  int firstGenerated = 0);

} // namespace Zalt::Core
