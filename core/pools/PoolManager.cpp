/*
 * Keeps a list of named pools and passes start-up, clearing and state dumps on to them in
 * registration order. Pools must register before Initialize runs, since it visits only those in
 * the list.
 */
#include "core/pools/PoolManager.h"

#include "engine/World.h"

#include <nlohmann/json.hpp>

namespace Zalt::Core {

void PoolManager::Awake() {
    Service::Awake();
    // The callback holds this object's address, so OnDestroy has to remove the section.
    GetWorld().Dump().AddSection("pools", [this] { return DumpState(); });
}

void PoolManager::OnDestroy() { GetWorld().Dump().RemoveSection("pools"); }

Engine::Routine PoolManager::Initialize() {
    for (const PoolEntry& entry : _pools) entry.pool->Initialize();
    co_await _waitForEndOfFrame;
}

void PoolManager::Register(std::string_view key, Pool<>& pool) {
    for (const PoolEntry& entry : _pools)
        if (entry.name == key) {
            Engine::Log::Error("failed to register {}", key);
            return;
        }
    // Only the pool's address is kept; the pool stays a component of its own object.
    _pools.push_back({std::string(key), &pool});
}

void PoolManager::Clear() {
    for (const PoolEntry& entry : _pools) entry.pool->Clear();
}

nlohmann::json PoolManager::DumpState() const {
    nlohmann::json section = nlohmann::json::object();
    for (const PoolEntry& entry : _pools)
        section[entry.name] = {{"inPool", entry.pool->InPoolCount()}, {"handedOut", entry.pool->HandedOutCount()}};
    return section;
}

} // namespace Zalt::Core
