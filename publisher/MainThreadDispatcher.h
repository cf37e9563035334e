#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace Pelinor {

// Where the local stand-ins of the outside SDKs deliver their asynchronous answers (the
// analytics service's dependency check): a work item posted in frame F runs on the main
// thread, in the first pump of a later frame. PelinorSdk pumps it once per frame; with no
// PelinorSdk in the scene nothing is ever delivered, as with an SDK that never started.
class MainThreadDispatcher {
public:
    using Work = std::function<void()>;

    // Runs `work` in the first Pump whose frame is later than `postedInFrame`.
    static void Post(int64_t postedInFrame, Work work);
    // Runs the work that is due in this frame, in the order it was posted. Work posted while
    // pumping waits for a later frame.
    static void Pump(int64_t frame);
    // Drops everything pending (the scene that pumps it is going away).
    static void Clear();
    static size_t PendingCount();

private:
    struct Item {
        int64_t postedInFrame;
        Work work;
    };
    static std::vector<Item>& Items();
};

} // namespace Pelinor
