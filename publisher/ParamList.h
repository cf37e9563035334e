#pragma once
#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace Pelinor {

// A parameter name kept in place (no heap), up to ParamKey::cMaxLength bytes.
class ParamKey {
public:
    static constexpr size_t cMaxLength = 63;

    ParamKey() = default;
    explicit ParamKey(std::string_view text) { Assign(text); }
    void Assign(std::string_view text) {
        if (text.size() > cMaxLength) {
            Engine::Log::Error("analytics: the parameter name '{}' is longer than {} bytes; it is cut", text,
                               cMaxLength);
            text = text.substr(0, cMaxLength);
        }
        std::copy(text.begin(), text.end(), mText.begin());
        mLength = text.size();
    }
    std::string_view View() const { return {mText.data(), mLength}; }
    operator std::string_view() const { return View(); }
    friend bool operator==(const ParamKey& key, std::string_view text) { return key.View() == text; }

private:
    std::array<char, cMaxLength> mText{};
    size_t mLength = 0;
};

// Parameters by name in the order they were added, the order the reports list them. A key
// added again keeps its place and takes the new value. Lookups are linear: a set holds a
// handful of parameters. Everything is kept in place, so a set made for a report allocates
// nothing; it holds at most cCapacity parameters (one more is dropped with an error).
template <class T>
class ParamList {
public:
    static constexpr size_t cCapacity = 16;

    struct Entry {
        ParamKey first;
        T second{};
    };

    ParamList() = default;
    ParamList(std::initializer_list<std::pair<std::string_view, T>> entries) {
        for (const auto& [key, value] : entries) (*this)[key] = value;
    }

    // The value of `key`, added (value-initialised) at the end when it is new.
    T& operator[](std::string_view key) {
        for (size_t i = 0; i < mCount; ++i)
            if (mEntries[i].first == key) return mEntries[i].second;
        if (mCount == cCapacity) {
            Engine::Log::Error("analytics: a parameter set holds at most {} parameters; '{}' is dropped", cCapacity, key);
            mOverflow = T{};
            return mOverflow;
        }
        Entry& entry = mEntries[mCount++];
        entry.first.Assign(key);
        entry.second = T{};
        return entry.second;
    }
    const T* Find(std::string_view key) const {
        for (size_t i = 0; i < mCount; ++i)
            if (mEntries[i].first == key) return &mEntries[i].second;
        return nullptr;
    }

    size_t size() const { return mCount; }
    bool empty() const { return mCount == 0; }
    const Entry* begin() const { return mEntries.data(); }
    const Entry* end() const { return mEntries.data() + mCount; }

private:
    std::array<Entry, cCapacity> mEntries{};
    size_t mCount = 0;
    T mOverflow{}; // what a dropped parameter is written into
};

} // namespace Pelinor
