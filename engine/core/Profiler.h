#pragma once

namespace Engine {

// Placeholder: filled in by its own change.
class Profiler {
public:
    void BeginFrame() {}
    void EndFrame() {}
};

} // namespace Engine
