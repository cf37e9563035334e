#pragma once
#include <cstddef>

namespace Engine {

// The platform's "rate this game" prompt. Headless and desktop runs have no store: a request
// writes "store review requested" to the log. Requests are counted either way.
class StoreReview {
public:
    void RequestReview();
    size_t RequestCount() const { return mRequestCount; }

private:
    size_t mRequestCount = 0;
};

} // namespace Engine
