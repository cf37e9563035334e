/*
 * Holds posted work in one process-wide queue until a pump for a later frame takes it out and runs
 * it.
 */
#include "publisher/MainThreadDispatcher.h"

#include <utility>

namespace Pelinor {

std::vector<MainThreadDispatcher::Item>& MainThreadDispatcher::Items() {
    static std::vector<Item> items;
    return items;
}

void MainThreadDispatcher::Post(int64_t postedInFrame, Work work) {
    Items().push_back({postedInFrame, std::move(work)});
}

void MainThreadDispatcher::Pump(int64_t frame) {
    std::vector<Item>& items = Items();
    if (items.empty()) return;
    // Due work leaves the queue before it runs, so an item may post or clear without disturbing
    // the loop over the queue.
    std::vector<Work> due;
    for (size_t i = 0; i < items.size();) {
        // Strictly earlier: work posted in frame 5 stays through Pump(5) and runs in Pump(6).
        if (items[i].postedInFrame < frame) {
            due.push_back(std::move(items[i].work));
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (Work& work : due)
        work();
}

void MainThreadDispatcher::Clear() { Items().clear(); }

size_t MainThreadDispatcher::PendingCount() { return Items().size(); }

} // namespace Pelinor
