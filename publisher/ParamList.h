#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Pelinor {

// Parameters by name in the order they were added, the order the reports list them. A key
// added again keeps its place and takes the new value. Lookups are linear: a set holds a
// handful of parameters.
template <class T>
class ParamList {
public:
    using Entry = std::pair<std::string, T>;

    ParamList() = default;
    ParamList(std::initializer_list<Entry> entries) {
        for (const Entry& entry : entries) (*this)[entry.first] = entry.second;
    }

    // The value of `key`, added (value-initialised) at the end when it is new.
    T& operator[](std::string_view key) {
        for (Entry& entry : mEntries)
            if (entry.first == key) return entry.second;
        return mEntries.emplace_back(std::string(key), T{}).second;
    }
    const T* Find(std::string_view key) const {
        for (const Entry& entry : mEntries)
            if (entry.first == key) return &entry.second;
        return nullptr;
    }

    size_t size() const { return mEntries.size(); }
    bool empty() const { return mEntries.empty(); }
    auto begin() const { return mEntries.begin(); }
    auto end() const { return mEntries.end(); }

private:
    std::vector<Entry> mEntries;
};

} // namespace Pelinor
