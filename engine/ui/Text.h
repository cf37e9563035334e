#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {

// Where text sits inside its rect.
enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// The anchor of an alignment in the rect, 0..1 on each axis: x 0 left .. 1 right, y 0 bottom .. 1 top.
Vec2 AlignAnchor(TextAlign align);

// A text drawn in the object's UIRect.
class Text : public Component {
public:
    std::string text;                    // UTF-8
    float fontSize = 36.0f;              // = 36 canvas units (line height)
    Vec4 color{1.0f};                    // = opaque white
    TextAlign align = TextAlign::Center;
    bool richText = true;                // = true; markup tags such as <b> and <color=#RRGGBB> are not shown as text
    bool bold = false;

protected:
    void Awake() override;     // derived classes call these when they override them
    void OnDestroy() override;
};

} // namespace Engine
