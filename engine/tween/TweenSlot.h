#pragma once
// Internal to engine/tween: the storage of one tween or sequence. Game code uses Tween handles.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

#include <cstdint>
#include <variant>

namespace Engine {

enum class TweenKind : uint8_t {
    Move,
    MoveLocal,
    MoveY,
    Jump,
    Scale,
    Rotate,
    RotateLocal,
    Float,      // getter and setter
    Int,        // getter and setter, rounded
    Color,      // getter and setter
    FloatValue, // by reference
    ColorValue, // by reference
    Callback,   // a sequence's AppendCallback: zero length, fires its OnComplete
    Sequence,
};

enum class TweenIdKind : uint8_t { None, Text, Object };

inline constexpr uint32_t cNoTween = 0xFFFFFFFFu;

struct TweenFloatAccess {
    TweenManager::FloatGetter get;
    TweenManager::FloatSetter set;
};
struct TweenIntAccess {
    TweenManager::IntGetter get;
    TweenManager::IntSetter set;
};
struct TweenColorAccess {
    TweenManager::ColorGetter get;
    TweenManager::ColorSetter set;
};

// The value of a TweenManager slot; the slot's generation (and whether it is in use) is the pool's.
struct TweenSlot {
    // Bumped whenever a tween is reset from outside its own timeline (restart, complete, kill), so
    // a timeline pass that fired a callback can tell that it must not go on with stale state.
    uint32_t version = 0;
    TweenKind kind = TweenKind::Float;

    // Options.
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int loops = 1; // -1: forever
    bool relative = false;
    bool autoKill = true;
    float duration = 0.0f; // one loop, seconds; for a sequence the end of its last child
    float delay = 0.0f;

    // State.
    bool playing = true;
    bool delayDone = false;
    bool started = false; // start values read
    bool complete = false;
    float delayElapsed = 0.0f;
    float elapsed = 0.0f; // position after the delay, loops included

    // Identification.
    TweenIdKind idKind = TweenIdKind::None;
    uint64_t id = 0;
    const void* target = nullptr;
    GameObject* owner = nullptr;

    // Sequence links: a child knows its parent and next sibling; a sequence its first and last child.
    uint32_t parent = cNoTween;
    uint32_t prevSibling = cNoTween;
    uint32_t nextSibling = cNoTween;
    uint32_t firstChild = cNoTween;
    uint32_t lastChild = cNoTween;
    float placedAt = 0.0f;     // child: start of its span in the parent (its delay included)
    float lastPlacedAt = 0.0f; // sequence: where the previous child went (for Join)

    // Values. Vectors use xyz, rotations xyzw, single values x.
    Transform* transform = nullptr;
    void* reference = nullptr; // float* or Vec4*
    Vec4 start{0.0f};
    Vec4 end{0.0f};
    float jumpHeight = 0.0f;
    int jumps = 1;
    std::variant<std::monostate, TweenFloatAccess, TweenIntAccess, TweenColorAccess> access;

    Tween::Callback onComplete;
    Tween::Callback onUpdate;

    bool IsSequence() const { return kind == TweenKind::Sequence; }
    bool Infinite() const { return loops < 0; }
    // Span in seconds with loops; infinite loops count once (inside a sequence, and for Complete).
    float Total() const { return duration * static_cast<float>(loops < 1 ? 1 : loops); }
};

} // namespace Engine
