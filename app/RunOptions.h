#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace Engine {
class World;
}

namespace WeldRun {

// Everything the command line decides about a run.
struct RunOptions {
    bool headless = false;
    int frames = -1; // game frames (steps of 1/60 s) to run; -1 = until quit (window) or 600 (headless)
    float fixedDeltaTime = 1.0f / 60.0f; // headless display frame time, seconds (the game steps 1/60 s)
    int64_t unevenFrameSeed = -1;    // >= 0: headless frame times from a seeded mix of 5-50 ms instead
    std::filesystem::path dataDir;   // empty: the default data folder
    bool temporaryDataDir = false;   // dataDir is a replay's new temporary folder
    bool keepReplayData = false;     // --keep-replay-data: leave that folder behind
    std::filesystem::path contentDir; // empty: found beside the executable or in the source tree
    std::filesystem::path remoteConfig;
    std::filesystem::path script;     // headless input script (JSON)
    std::filesystem::path dumpState;  // JSON summary written at the end
    std::filesystem::path record;     // write the session's input here as a replayable script
    int64_t seed = -1;                // the game's random seed; -1 = drawn from the device
    std::filesystem::path screenshot; // window: write the last frame as PNG, then quit
    int windowWidth = 540;
    int windowHeight = 960;
    bool mute = false;
    bool demo = false;               // the engine demo scene instead of the game
    bool verbose = false;            // the console shows debug trace lines too
    bool autoplay = false;           // the player bot plays (attract mode, balance runs)
    float autoplaySkill = 0.5f;      // 0 … 1
    bool autoplaySteers = true;      // false: the bot only taps START and through the menus
    int autoplayLevels = 0;          // levels the bot plays, then quits; 0: headless 1, window no end
    std::filesystem::path autoplayReport; // CSV of the bot's figures per level
};

// Builds the content of a world before its first frame (the game, or the demo scene).
using WorldSetup = std::function<void(Engine::World&)>;

// Called by a runner just before every World::Step, one fixed step of game time (scripts,
// debug commands).
using FrameHook = std::function<void(Engine::World&)>;

} // namespace WeldRun
