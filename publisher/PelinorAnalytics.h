#pragma once
#include "publisher/ParamList.h"

#include <cstdint>
#include <string>
#include <string_view>

// The publisher SDK's analytics: level reports, named events and money transactions. Every call
// is fire and forget. This build writes each report as a line of the analytics log
// (AnalyticsLog, service "Pelinor"); no answer is ever read.
namespace Pelinor {

// A parameter set: integer and floating parameters by name.
//   Params::New().Set("PowerUpgrade", 4)
// or assign intVals and doubleVals whole. The log writes the integers first, then the floats,
// each in the order they were added.
class Params {
public:
    static Params New() { return Params{}; }
    // Adds (or replaces) one integer parameter; gives the same set back for chaining.
    Params& Set(std::string_view key, int value) {
        intVals[key] = value;
        return *this;
    }

    ParamList<int> intVals;
    ParamList<double> doubleVals;
};

// Level reports; `parameters` may be null (no set passed).
void LevelStarted(int level, const Params* parameters = nullptr);
void LevelCompleted(int level, const Params* parameters = nullptr);
void LevelFailed(int level, const Params* parameters = nullptr);
// A named event; `parameters` may be null.
void Event(std::string_view name, int level, const Params* parameters = nullptr);
// A currency transaction: `amount` and `finalAmount` are 64-bit, `source` names what caused it.
void Transaction(std::string_view type, int level, int64_t amount, int64_t finalAmount, std::string_view source);
// Opens the SDK's own settings view. This build has none: it writes an information line.
void ShowSettingsView();

} // namespace Pelinor
