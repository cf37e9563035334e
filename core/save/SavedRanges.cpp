/*
 * Checks loaded numbers against tables of inclusive bounds and repairs those that lie outside.
 * Check walks the integer table, then the float table, then the one vector key, and edits the
 * store's lists in place while adding a text for each repair. Keys without an entry are passed
 * over without a problem. SaturatingAdd applies the same kind of bound to arithmetic at run time.
 */
#include "core/save/SavedRanges.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Zalt::Core::SavedRanges {
namespace {

// Clamp replaces the value with the nearest bound; Drop erases the entry. The dropped keys select
// one item of a set, where the nearest bound would be an arbitrary choice.
enum class OutOfRange { Clamp, Drop };

struct IntRange {
    std::string_view key;
    int min, max;
    OutOfRange policy;
};

// The order here is the order in which problems are reported. The upper bound of "Money" is the
// largest 32-bit int, so only a negative balance can fail its check.
constexpr IntRange cIntRanges[] = {
    {"Level", 1, cMaxLevel, OutOfRange::Clamp},
    {"LevelName", 1, cMaxLevel, OutOfRange::Clamp},
    {"Money", 0, cMaxMoney, OutOfRange::Clamp},
    {"Power", 0, cMaxStatLevel, OutOfRange::Clamp},
    {"Rate", 0, cMaxStatLevel, OutOfRange::Clamp},
    {"Income", 0, cMaxStatLevel, OutOfRange::Clamp},
    {"Size", 0, cMaxStatLevel, OutOfRange::Clamp},
    {"Accuracy", 0, cMaxStatLevel, OutOfRange::Clamp},
    {"ChestBox", 0, cMaxChestBox, OutOfRange::Clamp},
    {"MainOfferType", 0, cMaxMaterial, OutOfRange::Drop},
    {"SkinOfferIndex", 0, cMaxSkinOfferIndex, OutOfRange::Drop},
};

struct FloatRange {
    std::string_view key;
    float min, max;
};

constexpr FloatRange cFloatRanges[] = {
    {"Flag", 0.0f, cMaxFlagDistance},
    {"ClaimOffer", 0.0f, 1.0f},
};

void Add(std::string& problems, const std::string& problem) {
    if (!problems.empty()) problems += "; ";
    problems += problem;
}

// Only the first entry of a key is ever read; later duplicates are left as they are.
template <class T> typename std::vector<Data<T>>::iterator First(std::vector<Data<T>>& list, std::string_view key) {
    return std::find_if(list.begin(), list.end(), [&](const Data<T>& entry) { return entry.K == key; });
}

} // namespace

int SaturatingAdd(int value, long long change, int min, int max) {
    // The change is cut to +-2^40 first, so the 64-bit sum cannot overflow. That is far wider than
    // the span of a 32-bit int, so a cut change still ends at a bound. Example: 2147483600 + 100
    // gives 2147483700, which the next line holds to a max of 2147483647.
    const long long sum = static_cast<long long>(value) + std::clamp<long long>(change, -(1LL << 40), 1LL << 40);
    return static_cast<int>(std::clamp<long long>(sum, min, max));
}

void Check(Data<>& store, std::string& problems) {
    for (const IntRange& range : cIntRanges) {
        const auto entry = First(store.ID, range.key);
        if (entry == store.ID.end() || (entry->V >= range.min && entry->V <= range.max)) continue;
        if (range.policy == OutOfRange::Drop) {
            // The text is built before the erase, which invalidates entry.
            Add(problems, fmt::format("\"{}\" {} is outside {} to {}; the default applies", range.key, entry->V,
                                      range.min, range.max));
            store.ID.erase(entry);
        } else {
            const int clamped = std::clamp(entry->V, range.min, range.max);
            Add(problems, fmt::format("\"{}\" {} is outside {} to {}; read as {}", range.key, entry->V, range.min,
                                      range.max, clamped));
            entry->V = clamped;
        }
    }
    for (const FloatRange& range : cFloatRanges) {
        const auto entry = First(store.FD, range.key);
        // NaN fails both comparisons, so it is not skipped here and reaches the finite test below.
        if (entry == store.FD.end() || (entry->V >= range.min && entry->V <= range.max)) continue;
        // Clamping cannot repair NaN, and an infinity would turn into a believable bound, so both
        // are erased. A finite 1.5 for "ClaimOffer" becomes 1.
        if (!std::isfinite(entry->V)) {
            Add(problems, fmt::format("\"{}\" is not a finite number; the default applies", range.key));
            store.FD.erase(entry);
        } else {
            const float clamped = std::clamp(entry->V, range.min, range.max);
            Add(problems, fmt::format("\"{}\" {} is outside {} to {}; read as {}", range.key, entry->V, range.min,
                                      range.max, clamped));
            entry->V = clamped;
        }
    }
    const auto flagAt = First(store.V3D, "FlagPosition");
    if (flagAt != store.V3D.end()) {
        const Engine::Vec3 v = flagAt->V;
        const auto sane = [](float c) { return std::isfinite(c) && std::fabs(c) <= cMaxFlagCoordinate; };
        // One bad axis drops the whole vector, since clamping a single axis would give a position
        // that was never stored.
        if (!sane(v.x) || !sane(v.y) || !sane(v.z)) {
            Add(problems, fmt::format("\"FlagPosition\" ({}, {}, {}) is outside +-{} per axis; the default applies",
                                      v.x, v.y, v.z, cMaxFlagCoordinate));
            store.V3D.erase(flagAt);
        }
    }
}

} // namespace Zalt::Core::SavedRanges
