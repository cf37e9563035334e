#pragma once
#include "core/pools/PoolableComponent.h"

#include <string>

namespace Engine {
class WorldText;
}

namespace Zalt::InGame {

// A multiplier board beside the road, kept by ScoreBoardPool: "x3".
class ScoreBoard : public Core::PoolableComponent {
public:
    void Create() override;
    void SetScoreText(int i);

    Engine::WorldText* _text = nullptr; // editor data; the first WorldText below the board when not set

private:
    std::string _stringBuilder;
};

} // namespace Zalt::InGame
