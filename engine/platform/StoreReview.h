#pragma once

namespace Engine {

// Placeholder: filled in by its own change.
class StoreReview {
public:
};

} // namespace Engine
