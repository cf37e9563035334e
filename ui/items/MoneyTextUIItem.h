#pragma once
#include "ui/framework/UIItem.h"

namespace Engine {
class Text;
}

namespace Zalt::Core {

// A money balance shown as a plain whole number.
class MoneyTextUIItem : public UIItem {
public:
    void SetText(int money);

    Engine::Text* _moneyText = nullptr; // editor data
};

} // namespace Zalt::Core
