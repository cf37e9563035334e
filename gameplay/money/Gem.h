#pragma once
#include "core/pools/PoolableComponent.h"

#include <string>

namespace Engine {
class FadeGroup;
class Text;
} // namespace Engine

namespace Zalt::InGame {

// A floating gem-count text, kept by GemPool: "+3.00" rises and fades out.
class Gem : public Core::PoolableComponent {
public:
    static constexpr float cFadeTime = 0.75f; // seconds to alpha 0, then back to the pool
    static constexpr float cRiseTime = 0.8f;  // seconds
    static constexpr float cRise = 400.0f;    // canvas units up

    void Create() override;
    void Active() override;   // at the pool's text start, alpha 1
    void Inactive() override; // alpha 0

    // "+" and v rounded to whole gems (one decimal below one gem); then TextAnimation.
    void WriteText(float v);
    void TextAnimation();
    // The text WriteText shows for v.
    static std::string Format(float v);

    Engine::FadeGroup* _canvasGroup = nullptr; // the first FadeGroup on the object when not set
    Engine::Text* _text = nullptr;             // the first Text on the object when not set

private:
    void StopTweens();

    std::string _stringBuilder;
};

} // namespace Zalt::InGame
