#pragma once
#include "publisher/VQRewardedAdResult.h"

namespace Zalt::Core {

using Pelinor::VQRewardedAdResult;

// Implemented by everything that asks ADManager for a rewarded video. ADManager calls
// RewardedResult(Finished) on the requester once its video has been watched to the end; a
// video that is skipped or fails calls nothing.
class IAd {
public:
    virtual void RewardedResult(VQRewardedAdResult result) = 0;

protected:
    ~IAd() = default;
};

} // namespace Zalt::Core
