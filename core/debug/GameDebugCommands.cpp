/*
 * Gives the headless script and the debug board text commands that drive a running game. Every
 * handler first passes through ReadyGame, which turns it away with a log line until start-up has
 * finished, or through ToggleOverlay, which searches the scene instead. Arguments are checked
 * before any state changes, and the work itself is left to GameManager and the other services, so
 * a command takes the same route as play does.
 */
#include "core/debug/GameDebugCommands.h"

#include "core/debug/FpsDisplay.h"
#include "core/debug/ProfilerController.h"
#include "core/level/GameManager.h"
#include "core/loading/LoaderManager.h"
#include "core/save/DataManager.h"
#include "core/services/MainServices.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "gameplay/character/Character.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "progression/upgrade/UpgradeManager.h"

#include <charconv>
#include <string>

namespace Zalt::Core {
namespace {

// The game manager once start-up has finished, or null with an error line.
GameManager* ReadyGame(const Engine::World& world, std::string_view command) {
    // A null result has already been logged, so callers just return.
    const MainServices& services = Services(world);
    if (!services.Loader.Finished()) {
        Engine::Log::Error("debug command '{}': the game has not finished starting", command);
        return nullptr;
    }
    return &services.Game;
}

// Accepts a whole decimal number and nothing else: "12" and "-5" pass, while "12a", " 12", "+12",
// an empty text and a number too large for int fail. A failed parse can still have written value
// ("12a" leaves 12), so use it only after true. Range checks are up to the caller.
bool ParseInt(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Switches the main scene's overlay of type T on or off (its object too, the first time).
template <class T> void ToggleOverlay(Engine::World& world, std::string_view command) {
    T* overlay = nullptr;
    // The first match in the scene's order wins; later components of the same type are left alone.
    world.GetScene().ForEachComponent([&](Engine::Component& component) {
        if (!overlay) overlay = dynamic_cast<T*>(&component);
    });
    if (!overlay) {
        Engine::Log::Error("debug command '{}': the scene has no such overlay", command);
        return;
    }
    // Shown means that both the object and the component are on. If either is off the overlay
    // counts as hidden and both are switched on, so one command is enough whichever of them was
    // off.
    const bool show = !overlay->IsActiveAndEnabled();
    overlay->GetGameObject().SetActive(show);
    overlay->SetEnabled(show);
}

} // namespace

void RegisterGameDebugCommands(Engine::World& world) {
    Engine::DebugCommands& commands = world.Commands();
    // The handlers run long after this function has returned, so each copies this pointer and
    // looks the services up afresh when called.
    Engine::World* host = &world;
    commands.Register("win", "End the run as won (the win panel opens), with the gems of a run that welded", "[gems]",
                      [host](std::string_view argument) {
                          GameManager* game = ReadyGame(*host, "win");
                          if (!game) return;
                          int gems = 0;
                          // An empty argument is valid and means 0 gems; 1000000 is accepted and
                          // 1000001 refused.
                          if (!argument.empty() && (!ParseInt(argument, gems) || gems < 0 || gems > 1000000)) {
                              Engine::Log::Error("debug command 'win': '{}' is not a gem count from 0 to 1000000",
                                                 argument);
                              return;
                          }
                          // The gems are added before Win opens the panel. Without a level or a
                          // character they are skipped, and the run still ends as won.
                          if (gems > 0)
                              if (const InGame::LevelServices* level = game->Services())
                                  if (InGame::Character* character = level->Character.GetCharacter())
                                      character->AddEarnedGems(static_cast<float>(gems));
                          game->Win(true, 0);
                      });
    commands.Register("next", "Leave the win panel for the next level", "", [host](std::string_view) {
        // False is the branch of Win that moves to the next level and swaps the panels; its money
        // argument isn't used there.
        if (GameManager* game = ReadyGame(*host, "next")) game->Win(false, 0);
    });
    commands.Register("fail", "End the run as failed (the fail panel opens)", "", [host](std::string_view) {
        if (GameManager* game = ReadyGame(*host, "fail")) game->Fail(true);
    });
    commands.Register("retry", "Leave the fail panel and replay the level", "", [host](std::string_view) {
        if (GameManager* game = ReadyGame(*host, "retry")) game->Fail(false);
    });
    commands.Register("restart", "Replay the current level from its beginning", "", [host](std::string_view) {
        // Rebuilds the level without touching any panel, whereas "retry" also closes the fail
        // panel and reopens the in-game one.
        if (GameManager* game = ReadyGame(*host, "restart")) game->CreateNewLevel(true);
    });
    commands.Register("money", "Add money to the balance", "amount", [host](std::string_view argument) {
        if (!ReadyGame(*host, "money")) return;
        int amount = 0;
        // Negative amounts parse too, so "-50" reaches AddMoney as -50.
        if (!ParseInt(argument, amount)) {
            Engine::Log::Error("debug command 'money': '{}' is not a whole number", argument);
            return;
        }
        // The balances and the buy buttons of every upgrade panel follow at once, as after a
        // payment.
        UpgradeManager& upgrades = Services(*host).Upgrades;
        upgrades.AddMoney(amount);
        upgrades.UpdateText();
    });
    commands.Register("level", "Jump to level number N", "N", [host](std::string_view argument) {
        GameManager* game = ReadyGame(*host, "level");
        if (!game) return;
        int level = 0;
        if (!ParseInt(argument, level) || level < 1) {
            Engine::Log::Error("debug command 'level': '{}' is not a level number from 1", argument);
            return;
        }
        // Store first, then rebuild: CreateNewLevel(true) reads the number back from the data
        // manager and keeps it. Passing false would move on to the level after N.
        Services(*host).Data.SetLevel(level);
        game->CreateNewLevel(true);
    });
    commands.Register("profiler", "Show or hide the profiler overlay", "", [host](std::string_view) {
        ToggleOverlay<ProfilerController>(*host, "profiler");
    });
    commands.Register("fps", "Show or hide the frame-time label", "", [host](std::string_view) {
        ToggleOverlay<FpsDisplay>(*host, "fps");
    });
}

} // namespace Zalt::Core
