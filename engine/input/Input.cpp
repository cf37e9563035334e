/*
 * Takes a snapshot of touches and screen description once per frame, which the getters then read
 * until the next BeginFrame.
 */
#include "engine/input/Input.h"

#include "engine/core/Assert.h"
#include "engine/World.h"

namespace Engine {

// Installing a backend here lets the other methods use mBackend without a null check.
Input::Input(World& world) : mWorld(world) { SetBackend(std::make_unique<DefaultInputBackend>()); }

Input::~Input() = default;

void Input::SetBackend(std::unique_ptr<InputBackend> backend) {
    ENGINE_ASSERT(backend != nullptr, "Input::SetBackend needs a backend");
    mBackend = std::move(backend);
    // Touches from the previous backend must not show up beside the new one's screen size.
    mTouches.clear();
    mScreenSize = mBackend->ScreenSize();
    mDpi = mBackend->Dpi();
}

void Input::BeginFrame() {
    mTouches.clear();
    mBackend->Poll(mWorld.GetClock(), mTouches);
    if (mTouchOverride) {
        // Drops what the backend just appended, so the override source also starts from an empty
        // list.
        mTouches.clear();
        mTouchOverride->Poll(mWorld.GetClock(), mTouches);
    }
    mScreenSize = mBackend->ScreenSize();
    mDpi = mBackend->Dpi();
}

const Touch& Input::GetTouch(size_t index) const {
    ENGINE_ASSERT(index < mTouches.size(), "Input::GetTouch index out of range");
    return mTouches[index];
}

const Touch* Input::FindTouch(int fingerId) const {
    for (const Touch& touch : mTouches)
        if (touch.fingerId == fingerId) return &touch;
    return nullptr;
}

} // namespace Engine
