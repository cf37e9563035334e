#pragma once
#include "engine/core/RecyclingAllocator.h"
#include "engine/core/Math.h"
#include "engine/ui/CanvasMapping.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIRect.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class Button;
class Canvas;
class FadeGroup;
class GameObject;
class Image;
class Input;
class Text;
class World;
class WorldText;

// One visible UI object, as the traversal meets it.
struct UIDrawItem {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;    // the root canvas it is drawn on
    Rect rect;                   // canvas units, object scales applied
    float alpha = 1.0f;          // product of every enabled fade group on it and above it
    bool interactable = true;    // every enabled fade group on it and above it is interactable
    bool blocksRaycasts = true;  // every enabled fade group on it and above it blocks hit tests
    int depth = 0;               // 0 = the canvas object
    // Enabled widgets of the object, or null. Draw the image, then the text.
    Image* image = nullptr;
    Text* text = nullptr;
    Button* button = nullptr;
};

// The topmost hit of a canvas point.
struct UIHit {
    GameObject* object = nullptr; // topmost object that takes the point (a button or a raycast-target image)
    Button* button = nullptr;     // the button a tap there reaches, or null when it is blocked
};

// The UI of the world: canvases and their widgets (which register themselves in Awake), the
// canvas ↔ screen mapping, hit testing and the delivery of taps.
//
// Drawing order: root canvases by sortOrder, then creation order; inside a canvas, depth-first
// tree order (a parent before its children, children in sibling order). Later is on top.
// Only active objects are visited. The object with a Button or a raycast-target Image that is
// topmost at a point takes it (unless a fade group above it lets taps through); the tap then
// goes to the nearest enabled Button on that object or above it, and only when that button is
// interactable and every fade group above it is interactable. So an opaque panel over a button
// eats the tap, and an icon on a button passes it to the button.
// Told of every press and release of a button by a finger, and of every scripted tap (a press
// and a clicking release at once), so the game can answer each with its own feedback.
class ButtonObserver {
public:
    virtual ~ButtonObserver() = default;
    virtual void OnButtonPressed(Button& button) = 0;
    // clicked: the release was over the same, still reachable button, which has just clicked
    // (the button's own listeners run first, so their feedback comes before the observer's).
    virtual void OnButtonReleased(Button& button, bool clicked) = 0;
};

class UISystem {
public:
    explicit UISystem(World& world);
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // Frame step 1, after Input::BeginFrame: a press (Began) on a button and a release (Ended)
    // over the same button clicks it, for each finger; Canceled drops the press.
    void ProcessInput(Input& input);

    // Canvas ↔ screen for the current screen size (World::GetInput().ScreenSize()), the
    // bottom band left out.
    CanvasMapping Mapping() const;
    // A band of pixels along the screen's bottom edge that the canvas keeps clear of (the
    // banner's); canvases that cover the screen reach into it. 0 by default.
    void SetBottomBand(float pixels) { mBottomBand = pixels; }
    float BottomBand() const { return mBottomBand; }
    // Pixels along the screen's top edge that the canvas keeps clear of (a notch). 0 by default.
    void SetTopInset(float pixels) { mTopInset = pixels; }
    // The screen above the bottom band, pixels: where the 3D view is drawn and looked at (none of
    // it is hidden under the banner, and it stays where the UI laid over it expects it).
    Rect ViewArea() const;
    // Pixels per canvas unit were there no band: a thumb's movement is measured in these, so the
    // banner does not change how far a drag steers.
    float ScreenScale() const;
    Vec2 ScreenToCanvas(Vec2 pixel) const { return Mapping().ScreenToCanvas(pixel); }
    Vec2 CanvasToScreen(Vec2 canvasPoint) const { return Mapping().CanvasToScreen(canvasPoint); }
    float CanvasScale() const { return Mapping().scale; } // pixels per canvas unit
    Vec2 CanvasSize() const { return Mapping().size; }    // canvas units: 1080 wide, ≥ 1920 tall
    // The frame of a root canvas: the canvas area, or the whole screen when it covers it.
    UIFrame FrameOf(const Canvas& canvas) const;

    // The button a tap at a canvas point reaches, or null. Traverses the UI (see CollectDrawables).
    Button* HitTest(Vec2 canvasPoint) { return Raycast(canvasPoint).button; }
    UIHit Raycast(Vec2 canvasPoint);

    // A tap on the button of `object` (scripts, tests): clicks it when a tap at the centre of its
    // rect would reach it. Otherwise logs an error saying why and returns false.
    bool Tap(GameObject& object);
    // Why a tap on the button of `object` would not click it now; empty when it would.
    std::string WhyNotTappable(GameObject& object);

    // True while a finger that pressed this button is still down.
    bool IsPressed(const Button& button) const;

    // One observer at a time (null: none); it must outlive its registration.
    void SetButtonObserver(ButtonObserver* observer) { mObserver = observer; }
    ButtonObserver* GetButtonObserver() const { return mObserver; }

    // Every visible UI object in drawing order, as drawn (buttons' press scales applied). Rebuilt
    // on each call into a reused list; valid until the next call or until objects change. Costs
    // one walk of the canvas trees.
    const std::vector<UIDrawItem>& CollectDrawables() { return Collect(true); }
    template <class F> void ForEachDrawable(F&& visit) {
        for (const UIDrawItem& item : CollectDrawables()) visit(item);
    }

    // The state dump's "ui" section: the canvas size, the whole screen's rect (canvas units) and
    // every visible drawable in drawing order
    // (path of names, canvas rect, its text, whether it is a button, whether its image is drawn
    // at all and whether it is opaque).
    nlohmann::json DumpLayout();

    // Every awake world text, in creation order, active or not (draw those IsActiveAndEnabled and visible).
    const std::vector<WorldText*>& WorldTexts() const { return mWorldTexts; }

    // Called by the widgets' Awake and OnDestroy. The first widget of a kind on an object counts.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void Register(UIRect& rect);
    void Unregister(UIRect& rect);
    void Register(FadeGroup& group);
    void Unregister(FadeGroup& group);
    void Register(Image& image);
    void Unregister(Image& image);
    void Register(Button& button);
    void Unregister(Button& button);
    void Register(Text& text);
    void Unregister(Text& text);
    void Register(WorldText& text);
    void Unregister(WorldText& text);

private:
    struct Node {
        Canvas* canvas = nullptr;
        UIRect* rect = nullptr;
        FadeGroup* fadeGroup = nullptr;
        Image* image = nullptr;
        Button* button = nullptr;
        Text* text = nullptr;
    };
    struct Press {
        int fingerId;
        Button* button;
    };
    struct Gates {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    template <class T> void Add(T& widget, T* Node::*slot);
    template <class T> void Remove(T& widget, T* Node::*slot);
    const Node* FindNode(const GameObject& object) const;
    bool IsRootCanvas(const Canvas& canvas) const;
    const std::vector<UIDrawItem>& Collect(bool pressScales);
    void Visit(GameObject& object, Canvas& canvas, const UIFrame& parentFrame, Gates gates, int depth);
    void Release(Button& button, bool clicked);
    Button* HandlerOf(GameObject& object) const;
    bool ReachesThroughGroups(const GameObject& object) const;
    void ForgetPress(int fingerId);

    World& mWorld;
    // Widgets register as their objects first show (in play too): nodes freed by destroyed
    // objects are reused, so registering allocates nothing once a level has been played.
    static constexpr size_t cNodeRoom = 1024;
    RecycledBlocks mNodeBlocks;
    std::unordered_map<const GameObject*, Node, std::hash<const GameObject*>, std::equal_to<const GameObject*>,
                       RecyclingAllocator<std::pair<const GameObject* const, Node>>>
        mNodes{0, std::hash<const GameObject*>(), std::equal_to<const GameObject*>(), mNodeBlocks};
    std::vector<Canvas*> mCanvases;      // every awake canvas
    std::vector<Canvas*> mRootCanvases;  // drawing order, rebuilt per traversal
    std::vector<WorldText*> mWorldTexts;
    std::vector<UIDrawItem> mDrawItems;
    UIFrame mCanvasFrame;                // the whole canvas, for the screen of the last traversal
    UIFrame mScreenFrame;                // the whole screen, for canvases that cover it
    float mBottomBand = 0.0f;
    float mTopInset = 0.0f;
    std::vector<Press> mPresses;
    ButtonObserver* mObserver = nullptr;
    bool mPressScales = true; // of the traversal under way
};

} // namespace Engine
