#pragma once
#include "ui/framework/UIItem.h"

namespace Engine {
class Text;
}

namespace Zalt::Core {

class GameManager;
struct UISettings;

// The level number of the overlay: "LVL 12".
class LevelIndicatorTextUIItem : public UIItem {
public:
    void InitializeUIItems() override;
    void SetText(int level);
    void OpenText() { OpenItem(); }
    void CloseText() { CloseItem(); }

    Engine::Text* _moneyText = nullptr; // editor data: the text that shows the level

private:
    GameManager* _gameManager = nullptr;
    const UISettings* _uiSettings = nullptr;
};

} // namespace Zalt::Core
