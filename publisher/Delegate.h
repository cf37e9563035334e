#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Pelinor {

// A list of handlers that the SDK stand-ins call back, in the order they were added: the events
// of the ads wrapper and of the mediation's impression feed. Subscribing with += keeps every
// handler already there. Handlers are added once at start-up and events are rare, so
// std::function (and the copy made per Invoke) costs nothing that matters.
template <class... Args> class Delegate {
public:
    using Handler = std::function<void(Args...)>;
    using Subscription = uint32_t; // 0 is never given out

    Subscription Add(Handler handler) {
        mHandlers.push_back({++mNextId, std::move(handler)});
        return mNextId;
    }
    Delegate& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    // Removes one handler (nothing for an unknown or spent subscription).
    void Remove(Subscription subscription) {
        std::erase_if(mHandlers, [subscription](const Entry& entry) { return entry.id == subscription; });
    }
    void Clear() { mHandlers.clear(); }
    size_t Count() const { return mHandlers.size(); }

    // Calls every handler. Handlers added or removed meanwhile take effect from the next call.
    void Invoke(Args... args) const {
        const std::vector<Entry> handlers = mHandlers;
        for (const Entry& entry : handlers)
            entry.handler(args...);
    }

private:
    struct Entry {
        Subscription id;
        Handler handler;
    };
    std::vector<Entry> mHandlers;
    Subscription mNextId = 0;
};

} // namespace Pelinor
