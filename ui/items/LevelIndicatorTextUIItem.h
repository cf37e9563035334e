#pragma once
#include "ui/framework/UIItem.h"

#include <string_view>

namespace Engine {
class Text;
}

namespace Zalt::Core {

class GameManager;
struct UISettings;

// The level number of the overlay: "LVL 12", with the level's name when it has one:
// "LVL 47 · ZIG-ZAG FORKS".
class LevelIndicatorTextUIItem : public UIItem {
public:
    void InitializeUIItems() override;
    void SetText(int level, std::string_view name = {});
    void OpenText() { OpenItem(); }
    void CloseText() { CloseItem(); }

    Engine::Text* _moneyText = nullptr; // editor data: the text that shows the level

private:
    GameManager* _gameManager = nullptr;
    const UISettings* _uiSettings = nullptr;
};

} // namespace Zalt::Core
