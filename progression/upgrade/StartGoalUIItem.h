#pragma once
#include "ui/framework/UIItem.h"

#include <string>

namespace Engine {
class Text;
}

namespace Zalt::Core {

// The goal of the coming run on the start screen: "LEVEL 12 · WELD THE SEAMS" and what a centre
// weld pays at the saved Income level ("EACH CENTRE WELD PAYS 1.17"). The start panel redraws
// it when it opens and after each Income purchase.
class StartGoalUIItem : public UIItem {
public:
    void Refresh();

    // Editor data.
    Engine::Text* _levelText = nullptr;
    Engine::Text* _payText = nullptr;
    std::string _levelFormat = "LEVEL {} · WELD THE SEAMS"; // {} = the level number
    std::string _payFormat = "EACH CENTRE WELD PAYS {}";   // {} = the Income value

private:
    std::string _buffer; // reused: a redraw allocates nothing once it has held a long text
};

} // namespace Zalt::Core
