#pragma once
// A number of a level design as the design tool has always treated it: a whole number stays whole
// through sums and products of whole numbers (and is written as 8, not 8.0), anything with a
// fraction is a double. Written levels depend on the difference ("scale": [1, 18, 1] and
// "position": [0, 0, 80.0]), so the generator keeps it rather than writing every number one way.
#include <nlohmann/json.hpp>

#include <cstdint>

namespace Zalt::LevelGen {

class Number {
public:
    constexpr Number() = default;
    constexpr Number(int value) : mValue(value), mWhole(true) {}           // NOLINT(google-explicit-constructor)
    constexpr Number(double value) : mValue(value), mWhole(false) {}       // NOLINT(google-explicit-constructor)
    static constexpr Number Whole(int64_t value) {
        Number n;
        n.mValue = static_cast<double>(value);
        n.mWhole = true;
        return n;
    }

    constexpr double Value() const { return mValue; }
    constexpr bool IsWhole() const { return mWhole; }
    constexpr int64_t AsWhole() const { return static_cast<int64_t>(mValue); }
    explicit constexpr operator double() const { return mValue; }

    friend constexpr Number operator+(Number a, Number b) { return Combine(a, b, a.mValue + b.mValue); }
    friend constexpr Number operator-(Number a, Number b) { return Combine(a, b, a.mValue - b.mValue); }
    friend constexpr Number operator*(Number a, Number b) { return Combine(a, b, a.mValue * b.mValue); }
    friend constexpr Number operator/(Number a, Number b) { return Number(a.mValue / b.mValue); } // always a fraction
    friend constexpr Number operator-(Number a) { return a.mWhole ? Whole(-a.AsWhole()) : Number(-a.mValue); }
    friend constexpr bool operator<(Number a, Number b) { return a.mValue < b.mValue; }
    friend constexpr bool operator>(Number a, Number b) { return a.mValue > b.mValue; }
    friend constexpr bool operator<=(Number a, Number b) { return a.mValue <= b.mValue; }
    friend constexpr bool operator>=(Number a, Number b) { return a.mValue >= b.mValue; }
    friend constexpr bool operator==(Number a, Number b) { return a.mValue == b.mValue; }

private:
    static constexpr Number Combine(Number a, Number b, double value) {
        return a.mWhole && b.mWhole ? Whole(static_cast<int64_t>(value)) : Number(value);
    }
    double mValue = 0.0;
    bool mWhole = true;
};

// The smaller (larger) of two; on a tie the first, as the design tool's min and max did.
constexpr Number Min(Number a, Number b) { return b < a ? b : a; }
constexpr Number Max(Number a, Number b) { return b > a ? b : a; }
constexpr Number Clamp(Number x, Number lo, Number hi) { return Max(lo, Min(hi, x)); }

// Rounded to millimetres (three decimals, the nearest of the exact value, ties to even); a whole
// number is left as it is.
Number Rounded(Number value);

nlohmann::ordered_json ToJson(Number value);
// A JSON number as a Number (a JSON integer is whole); false when it is not a number.
[[nodiscard]] bool FromJson(const nlohmann::ordered_json& json, Number& out);

} // namespace Zalt::LevelGen
