#pragma once
#include <functional>
#include <string>

namespace Engine {
class World;
}

namespace WeldRun {

// The one way a session taps a button by name. A script's taps and the player bot's go through
// here, so a recording (--record) holds every one of them, whoever made it.
class SessionTaps {
public:
    using Observer = std::function<void(Engine::World& world, const std::string& name)>;

    // Told of every tap just before it is made (the recorder).
    void SetObserver(Observer observer) { mObserver = std::move(observer); }
    // Taps the button on the active object of that name through the UI's hit testing. Logs why
    // when there is no such object or the tap cannot reach its button; true when it clicked.
    bool Tap(Engine::World& world, const std::string& name) const;

private:
    Observer mObserver;
};

} // namespace WeldRun
