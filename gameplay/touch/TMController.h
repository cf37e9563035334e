#pragma once
#include "engine/scene/Component.h"

// A touch-controller variant (joystick and the like). The run steers without one.
class TMController : public Engine::Component {
public:
    virtual void Initialize() = 0;
};

class TMJoystick : public TMController {
public:
    void Initialize() override {}
};

class ExampleTMWithRaycast : public Engine::Component {};
