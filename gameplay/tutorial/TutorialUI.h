#pragma once
#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class Text;
}

namespace Zalt::Core {

// One explanation line of the tutorial panel.
class TutorialUI : public Engine::Component {
public:
    void SetText(const std::string& explain);
    const std::string& GetText() const;

    Engine::Text* _text = nullptr; // editor data
};

} // namespace Zalt::Core
