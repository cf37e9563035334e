/*
 * Counts each review request and writes it to the log.
 */
#include "engine/platform/StoreReview.h"

#include "engine/core/Log.h"

namespace Engine {

void StoreReview::RequestReview() {
    ++mRequestCount;
    Log::Info("store review requested");
}

} // namespace Engine
