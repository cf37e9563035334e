#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Pelinor {

// A list of handlers that the SDK stand-ins call back, in the order they were added: the events
// of the ads wrapper and of the mediation's impression feed. Subscribing with += keeps every
// handler already there. Handlers are added once at start-up; each Invoke copies them into a
// kept list (so handlers may subscribe and leave while it runs), which allocates nothing once the
// list has room, as long as the handlers' captures are small (a pointer or two: std::function
// keeps those inside itself).
template <class... Args> class Delegate {
public:
    using Handler = std::function<void(Args...)>;
    using Subscription = uint32_t; // 0 is never given out

    Subscription Add(Handler handler) {
        mHandlers.push_back({++mNextId, std::move(handler)});
        mCalling.reserve(mHandlers.size());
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
        if (mInvoking) { // an Invoke from a handler: a list of its own
            const std::vector<Entry> handlers = mHandlers;
            for (const Entry& entry : handlers) entry.handler(args...);
            return;
        }
        struct Done {
            const Delegate& delegate;
            ~Done() {
                delegate.mCalling.clear();
                delegate.mInvoking = false;
            }
        } done{*this};
        mInvoking = true;
        mCalling = mHandlers;
        for (const Entry& entry : mCalling) entry.handler(args...);
    }

private:
    struct Entry {
        Subscription id;
        Handler handler;
    };
    std::vector<Entry> mHandlers;
    mutable std::vector<Entry> mCalling; // the handlers of the Invoke under way
    mutable bool mInvoking = false;
    Subscription mNextId = 0;
};

} // namespace Pelinor
