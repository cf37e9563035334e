#pragma once

namespace Engine {

// Placeholder: filled in by its own change.
class Haptics {
public:
};

} // namespace Engine
