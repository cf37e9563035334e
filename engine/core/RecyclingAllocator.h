#pragma once
// Node containers that reuse their nodes: a std::unordered_map (or list, set, map) given a
// RecyclingAllocator takes a node freed by an erase for the next insert instead of going back to
// the heap, so a container whose size goes up and down (objects registering as they show and
// leaving as they are destroyed) stops allocating once it has been at its peak. Arrays (a hash
// table's buckets) go to the heap as usual; reserve them.
//
//   Engine::RecycledBlocks blocks;   // declared before the container: it outlives it
//   std::unordered_map<Key, Value, std::hash<Key>, std::equal_to<Key>,
//                      Engine::RecyclingAllocator<std::pair<const Key, Value>>> map{0, {}, {}, blocks};
//
// Single-threaded, like the containers it serves. Memory goes back to the heap with the blocks.
#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <new>

namespace Engine {

class RecycledBlocks {
public:
    RecycledBlocks() = default;
    RecycledBlocks(const RecycledBlocks&) = delete;
    RecycledBlocks& operator=(const RecycledBlocks&) = delete;
    ~RecycledBlocks() {
        for (Kind& kind : mKinds)
            while (kind.free) {
                Block* next = kind.free->next;
                ::operator delete(kind.free);
                kind.free = next;
            }
    }

    // A block of `size` bytes (at most the default new alignment): a recycled one when there is.
    void* Take(size_t size) {
        if (Kind* kind = KindOf(size); kind && kind->free) {
            Block* block = kind->free;
            kind->free = block->next;
            return block;
        }
        return ::operator new(std::max(size, sizeof(Block)));
    }
    // Gives a block from Take back for reuse (kept when there is a free list for its size).
    void Give(void* pointer, size_t size) {
        Kind* kind = KindOf(size);
        if (!kind) {
            ::operator delete(pointer);
            return;
        }
        auto* block = static_cast<Block*>(pointer);
        block->next = kind->free;
        kind->free = block;
    }

private:
    struct Block {
        Block* next;
    };
    struct Kind {
        size_t size = 0; // 0: unused
        Block* free = nullptr;
    };
    // A container uses one or two node sizes; a few free lists are plenty.
    Kind* KindOf(size_t size) {
        for (Kind& kind : mKinds) {
            if (kind.size == size) return &kind;
            if (kind.size == 0) {
                kind.size = size;
                return &kind;
            }
        }
        return nullptr;
    }
    std::array<Kind, 4> mKinds{};
};

template <class T> class RecyclingAllocator {
public:
    using value_type = T;

    RecyclingAllocator(RecycledBlocks& blocks) : mBlocks(&blocks) {}
    template <class U> RecyclingAllocator(const RecyclingAllocator<U>& other) : mBlocks(other.Blocks()) {}

    // T may itself be a pointer: a block holds one T, whatever it is (the lint takes sizeof and
    // alignof of a pointer type for a slip).
    // NOLINTBEGIN(bugprone-sizeof-expression)
    T* allocate(size_t count) {
        if (count == 1 && alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__)
            return static_cast<T*>(mBlocks->Take(sizeof(T)));
        return std::allocator<T>().allocate(count);
    }
    void deallocate(T* pointer, size_t count) {
        if (count == 1 && alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__)
            mBlocks->Give(pointer, sizeof(T));
        else
            std::allocator<T>().deallocate(pointer, count);
    }
    // NOLINTEND(bugprone-sizeof-expression)

    RecycledBlocks* Blocks() const { return mBlocks; }
    template <class U> bool operator==(const RecyclingAllocator<U>& other) const { return mBlocks == other.Blocks(); }

private:
    RecycledBlocks* mBlocks;
};

} // namespace Engine
