#pragma once

namespace Engine {

class World;

// Draws a frame of the world. The window runner attaches one; headless runs have none.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(World& world) = 0;
};

} // namespace Engine
