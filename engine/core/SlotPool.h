#pragma once
#include "engine/core/Assert.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace Engine {

// Names one use of a pool slot: its index and the generation it had. Generation 0 names nothing.
struct SlotId {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(SlotId, SlotId) = default;
};

// Slots of T reused through a free list, each with a generation that a release bumps, so an id
// kept past the release is told apart from the slot's next use (stale, never dereferenced). The
// storage of the asset requests, routines, tweens and colliders.
//
// - Slots live in pages of PageSize that never move: a reference to a slot stays good while more
//   slots are made (a tween's callback may make tweens while its own slot is in use).
// - A new slot is the lowest index never used, unless one was released: then the last released
//   (so indices, and what depends on their order, are the same from run to run).
// - Acquire fails (an empty id) once `limit` slots are in use; the default has no limit.
// - Cost: Acquire, Release and lookups are O(1) and allocate nothing while the slots made
//   (Reserve, or a page at a time) suffice. A released slot keeps its value: its user resets it.
template <class T, uint32_t PageSize = 64> class SlotPool {
    static_assert(PageSize > 0 && (PageSize & (PageSize - 1)) == 0, "pages hold a power of two of slots");

public:
    static constexpr size_t cNoLimit = std::numeric_limits<uint32_t>::max();

    explicit SlotPool(size_t limit = cNoLimit) : mLimit(limit < cNoLimit ? limit : cNoLimit) {}

    // Makes slots (and room in the free list) now, so the first `slots` in use allocate nothing.
    void Reserve(size_t slots) {
        if (slots > mLimit) slots = mLimit;
        while (mSize < slots) AddPage();
    }

    SlotId Acquire() {
        if (mLive >= mLimit) return {};
        if (mFree.empty()) AddPage();
        const uint32_t index = mFree.back();
        mFree.pop_back();
        Entry& entry = At(index);
        entry.live = true;
        ++mLive;
        return {index, entry.generation};
    }

    // Frees a slot in use; every id of it is stale from here on.
    void Release(uint32_t index) {
        ENGINE_ASSERT(IsLive(index), "releasing a pool slot that is not in use");
        Entry& entry = At(index);
        entry.live = false;
        if (++entry.generation == 0) entry.generation = 1; // 0 names nothing
        --mLive;
        mFree.push_back(index);
    }

    bool IsLive(SlotId id) const {
        return id.generation != 0 && id.index < mSize && At(id.index).live && At(id.index).generation == id.generation;
    }
    bool IsLive(uint32_t index) const { return index < mSize && At(index).live; }
    T* Find(SlotId id) { return IsLive(id) ? &At(id.index).value : nullptr; }
    const T* Find(SlotId id) const { return IsLive(id) ? &At(id.index).value : nullptr; }

    // Any slot made so far (index < Size()), in use or not.
    T& operator[](uint32_t index) { return At(index).value; }
    const T& operator[](uint32_t index) const { return At(index).value; }
    uint32_t Generation(uint32_t index) const { return At(index).generation; }
    SlotId IdOf(uint32_t index) const { return {index, At(index).generation}; }

    uint32_t Size() const { return mSize; } // slots made: indices 0 .. Size() - 1
    size_t LiveCount() const { return mLive; }
    size_t Limit() const { return mLimit; }

private:
    struct Entry {
        T value{};
        uint32_t generation = 1;
        bool live = false;
    };
    static constexpr uint32_t cShift = static_cast<uint32_t>(std::countr_zero(PageSize));

    Entry& At(uint32_t index) { return mPages[index >> cShift][index & (PageSize - 1)]; }
    const Entry& At(uint32_t index) const { return mPages[index >> cShift][index & (PageSize - 1)]; }

    void AddPage() {
        mPages.push_back(std::make_unique<Entry[]>(PageSize));
        const uint32_t first = mSize;
        mSize += PageSize;
        mFree.reserve(mSize);
        for (uint32_t i = PageSize; i-- > 0;) // the lowest index on top
            if (first + i < mLimit) mFree.push_back(first + i);
    }

    std::vector<std::unique_ptr<Entry[]>> mPages;
    std::vector<uint32_t> mFree;
    uint32_t mSize = 0;
    size_t mLive = 0;
    size_t mLimit;
};

} // namespace Engine
