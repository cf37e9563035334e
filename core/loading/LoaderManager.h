#pragma once
#include "core/services/Service.h"

#include <string_view>
#include <vector>

namespace Zalt::Core {

// The start-up driver: on its first frame it initialises every other service, one at a time
// in a fixed order, then creates the first level.
class LoaderManager : public Service {
public:
    ZALT_CLASS_NAME(LoaderManager)

    static constexpr size_t cTweenCapacity = 500;
    // Routines running at once at most in play (the money stack's waves, the final's welds), so
    // the scheduler's lists never grow in play.
    static constexpr size_t cRoutineCapacity = 1024;
    static constexpr size_t cSequenceCapacity = 500;

    Engine::Routine Initialize() override;

    // Names of the services whose start-up routine has finished, in order.
    const std::vector<std::string_view>& Initialized() const { return _initialized; }
    bool Finished() const { return _finished; }

protected:
    void Start() override;

private:
    std::vector<std::string_view> _initialized;
    bool _finished = false;
};

} // namespace Zalt::Core
