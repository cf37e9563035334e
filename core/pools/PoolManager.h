#pragma once
#include "core/pools/Pool.h"
#include "core/services/Service.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Zalt::Core {

// Keeps every pool of the main scene under its class name ("GemPool"), initialises them at
// start-up and takes every handed-out copy back at once before a level change.
class PoolManager : public Service {
public:
    ZALT_CLASS_NAME(PoolManager)

    // Initialize on every pool in registration order, then waits for the end of the frame.
    Engine::Routine Initialize() override;

    // A second pool under a registered name is refused with an error; the first stays.
    void Register(std::string_view key, Pool<>& pool);

    // The pool of class T, or null with the error "key not found for pool: 'T'". Linear in the
    // number of pools (a dozen); callers look their pools up once.
    template <class T> T* GetPool() const {
        const std::string_view name = T::StaticClassName();
        for (const PoolEntry& entry : _pools)
            if (entry.name == name) return static_cast<T*>(entry.pool);
        Engine::Log::Error("key not found for pool: '{}'", name);
        return nullptr;
    }

    // Clear on every pool, in registration order: no copy stays shown.
    void Clear();

    struct PoolEntry {
        std::string name;
        Pool<>* pool = nullptr;
    };
    const std::vector<PoolEntry>& Pools() const { return _pools; } // registration order

    // {"GemPool": {"inPool": 20, "handedOut": 0}, ...} for the state dump.
    nlohmann::json DumpState() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<PoolEntry> _pools;
};

} // namespace Zalt::Core
