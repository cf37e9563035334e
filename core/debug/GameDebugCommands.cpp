#include "core/debug/GameDebugCommands.h"

#include "core/debug/FpsDisplay.h"
#include "core/debug/ProfilerController.h"
#include "core/level/GameManager.h"
#include "core/loading/LoaderManager.h"
#include "core/save/DataManager.h"
#include "core/save/SavedRanges.h"
#include "core/services/ServiceManager.h"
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
GameManager* ReadyGame(std::string_view command) {
    ServiceManager* services = ServiceManager::Instance;
    LoaderManager* loader = services ? services->GetCoreManager<LoaderManager>() : nullptr;
    if (!loader || !loader->Finished()) {
        Engine::Log::Error("debug command '{}': the game has not finished starting", command);
        return nullptr;
    }
    return services->GetCoreManager<GameManager>();
}

bool ParseInt(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Switches the main scene's overlay of type T on or off (its object too, the first time).
template <class T> void ToggleOverlay(Engine::World& world, std::string_view command) {
    T* overlay = nullptr;
    world.GetScene().ForEachComponent([&](Engine::Component& component) {
        if (!overlay) overlay = dynamic_cast<T*>(&component);
    });
    if (!overlay) {
        Engine::Log::Error("debug command '{}': the scene has no such overlay", command);
        return;
    }
    const bool show = !overlay->IsActiveAndEnabled();
    overlay->GetGameObject().SetActive(show);
    overlay->SetEnabled(show);
}

} // namespace

void RegisterGameDebugCommands(Engine::World& world) {
    Engine::DebugCommands& commands = world.Commands();
    commands.Register("win", "End the run as won (the win panel opens), with the gems of a run that welded", "[gems]",
                      [](std::string_view argument) {
                          GameManager* game = ReadyGame("win");
                          if (!game) return;
                          int gems = 0;
                          if (!argument.empty() && (!ParseInt(argument, gems) || gems < 0 || gems > 1000000)) {
                              Engine::Log::Error("debug command 'win': '{}' is not a gem count from 0 to 1000000",
                                                 argument);
                              return;
                          }
                          if (gems > 0)
                              if (auto* characters = game->GetInGameManager<InGame::InGameCharacterManager>())
                                  if (InGame::Character* character = characters->GetCharacter())
                                      character->AddEarnedGems(static_cast<float>(gems));
                          game->Win(true, 0);
                      });
    commands.Register("next", "Leave the win panel for the next level", "", [](std::string_view) {
        if (GameManager* game = ReadyGame("next")) game->Win(false, 0);
    });
    commands.Register("fail", "End the run as failed (the fail panel opens)", "", [](std::string_view) {
        if (GameManager* game = ReadyGame("fail")) game->Fail(true);
    });
    commands.Register("retry", "Leave the fail panel and replay the level", "", [](std::string_view) {
        if (GameManager* game = ReadyGame("retry")) game->Fail(false);
    });
    commands.Register("restart", "Replay the current level from its beginning", "", [](std::string_view) {
        if (GameManager* game = ReadyGame("restart")) game->CreateNewLevel(true);
    });
    commands.Register("money", "Add money to the balance", "amount", [](std::string_view argument) {
        if (!ReadyGame("money")) return;
        int amount = 0;
        if (!ParseInt(argument, amount)) {
            Engine::Log::Error("debug command 'money': '{}' is not a whole number", argument);
            return;
        }
        // The balances and the buy buttons of every upgrade panel follow at once, as after a
        // payment.
        if (auto* upgrades = ServiceManager::Instance->GetCoreManager<UpgradeManager>()) {
            upgrades->AddMoney(amount);
            upgrades->UpdateText();
        } else {
            auto* data = ServiceManager::Instance->GetCoreManager<DataManager>();
            data->SetValue<int>(DataManager::Money, SavedRanges::AddMoney(data->GetValue<int>(DataManager::Money), amount));
        }
    });
    commands.Register("level", "Jump to level number N", "N", [](std::string_view argument) {
        GameManager* game = ReadyGame("level");
        if (!game) return;
        int level = 0;
        if (!ParseInt(argument, level) || level < 1) {
            Engine::Log::Error("debug command 'level': '{}' is not a level number from 1", argument);
            return;
        }
        ServiceManager::Instance->GetCoreManager<DataManager>()->SetLevel(level);
        game->CreateNewLevel(true);
    });
    Engine::World* host = &world;
    commands.Register("profiler", "Show or hide the profiler overlay", "", [host](std::string_view) {
        ToggleOverlay<ProfilerController>(*host, "profiler");
    });
    commands.Register("fps", "Show or hide the frame-time label", "", [host](std::string_view) {
        ToggleOverlay<FpsDisplay>(*host, "fps");
    });
}

} // namespace Zalt::Core
