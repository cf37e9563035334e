/*
 * Keeps one node of widget pointers per UI object and walks the canvas trees through those nodes
 * to build a flat list in drawing order. Widgets fill the nodes when they register; Collect picks
 * and sorts the root canvases, and Visit carries frames and fade group state down to each object.
 * Drawing reads the list forwards and Raycast reads it backwards, and both rebuild the same
 * vector, so a reference into it does not outlast the next query. ProcessInput and Tap turn hit
 * results into clicks and observer calls, with presses remembered per finger between frames.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/WorldText.h"
#include "engine/World.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

UISystem::UISystem(World& world) : mWorld(world) {
    mNodes.reserve(cNodeRoom);
    // Nodes for cNodeRoom widgets' objects, made now and handed back, so the node blocks hold them
    // before any level: a panel showing for the first time in the middle of play takes its
    // nodes from there. The keys are never dereferenced.
    for (uintptr_t i = 1; i <= cNodeRoom; ++i) mNodes.try_emplace(reinterpret_cast<const GameObject*>(i * 16));
    mNodes.clear();
    mDrawItems.reserve(256);
    mPresses.reserve(10); // fingers
    // The callback captures this, so the destructor has to take the section out again; this is
    // also the key it is removed by.
    mWorld.Dump().AddSection("ui", [this] { return DumpLayout(); }, this);
}

UISystem::~UISystem() { mWorld.Dump().RemoveSection("ui", this); }

namespace {
// The vertical scale of an object's UI space (a text's size scales with it).
float TextSpaceScale(const GameObject& object) {
    // The search starts at the object itself, so a text with its own UIRect uses the scale of that
    // rect, and one without it takes the nearest rect above. Without any rect the scale is 1.
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (const auto* rect = t->GetGameObject().GetComponent<UIRect>()) return rect->Frame().space.scale.y;
    return 1.0f;
}

std::string ObjectPath(const GameObject& object) {
    std::string path = object.Name();
    for (const Transform* t = object.GetTransform().Parent(); t; t = t->Parent())
        path.insert(0, t->GetGameObject().Name() + "/");
    return path;
}
} // namespace

nlohmann::json UISystem::DumpLayout() {
    const CanvasMapping mapping = Mapping();
    nlohmann::json items = nlohmann::json::array();
    for (const UIDrawItem& item : CollectDrawables()) {
        // Items faded to 0.01 or less are left out, as nobody could see them. This looks only at
        // the groups' alpha; an image whose own colour is transparent stays listed, with "drawn"
        // false.
        if (item.alpha <= 0.01f) continue;
        nlohmann::json entry{{"path", ObjectPath(*item.object)},
                             {"rect", {item.rect.min.x, item.rect.min.y, item.rect.max.x, item.rect.max.y}}};
        if (item.text && !item.text->text.empty()) {
            entry["text"] = item.text->text;
            // What the contrast of a text is judged by: its colour (the fade groups' alpha in
            // its own), its drawn size in canvas units and its weight.
            const Vec4& c = item.text->color;
            // A text colour with alpha 0.5 under a group at 0.5 is reported with 0.25.
            entry["color"] = {c.r, c.g, c.b, c.a * item.alpha};
            entry["fontSize"] = item.text->fontSize * std::abs(TextSpaceScale(*item.object));
            entry["bold"] = item.text->bold;
        }
        if (item.button) entry["button"] = true;
        if (item.image) {
            // A partly filled image leaves some of its rect uncovered, so it does not count as
            // opaque whatever its colour. A full one needs a combined alpha of 0.9: colour 0.95
            // under a group at 0.9 gives 0.855 and is not opaque.
            const bool fills = item.image->fillMethod == FillMethod::None || item.image->fillAmount >= 1.0f;
            entry["opaque"] = fills && item.image->color.a * item.alpha >= 0.9f;
            entry["drawn"] = item.image->color.a * item.alpha > 0.01f;
        }
        items.push_back(std::move(entry));
    }
    const Rect screen = mapping.WholeScreenRect();
    return nlohmann::json{{"canvas", {mapping.size.x, mapping.size.y}},
                          {"screen", {screen.min.x, screen.min.y, screen.max.x, screen.max.y}},
                          {"items", std::move(items)}};
}

CanvasMapping UISystem::Mapping() const {
    return CanvasMapping::ForScreen(mWorld.GetInput().ScreenSize(), mBottomBand, mTopInset);
}

Rect UISystem::ViewArea() const {
    const CanvasMapping mapping = Mapping();
    // Both corners are in screen pixels, not canvas units. The top inset is not subtracted, so the
    // view still reaches up behind a notch.
    return {{0.0f, mapping.bottomBand}, mapping.screen};
}

float UISystem::ScreenScale() const { return CanvasMapping::ForScreen(mWorld.GetInput().ScreenSize()).scale; }

UIFrame UISystem::FrameOf(const Canvas& canvas) const {
    const CanvasMapping mapping = Mapping();
    return canvas.coversScreen ? UIFrame{mapping.WholeScreenRect(), {}} : UIRect::CanvasFrame(mapping);
}

// ---- registration ---------------------------------------------------------------------------

template <class T> void UISystem::Add(T& widget, T* Node::*slot) {
    // The first widget of an object creates its node here. A second widget of the same kind finds
    // the slot taken and leaves it as it is.
    Node& node = mNodes[&widget.GetGameObject()];
    if (!(node.*slot)) node.*slot = &widget;
}

template <class T> void UISystem::Remove(T& widget, T* Node::*slot) {
    const auto found = mNodes.find(&widget.GetGameObject());
    if (found == mNodes.end()) return;
    Node& node = found->second;
    // The slot is cleared only by the widget that holds it, so destroying a duplicate does not
    // unhook the one in use.
    if (node.*slot == &widget) node.*slot = nullptr;
    // The node goes with its last widget. The key is a raw object address, and an entry left
    // behind could be found again by a new object allocated at the same place.
    if (!node.canvas && !node.rect && !node.fadeGroup && !node.image && !node.button && !node.text)
        mNodes.erase(found);
}

void UISystem::Register(Canvas& canvas) {
    Add(canvas, &Node::canvas);
    mCanvases.push_back(&canvas);
}
void UISystem::Unregister(Canvas& canvas) {
    Remove(canvas, &Node::canvas);
    std::erase(mCanvases, &canvas);
}
void UISystem::Register(UIRect& rect) { Add(rect, &Node::rect); }
void UISystem::Unregister(UIRect& rect) { Remove(rect, &Node::rect); }
void UISystem::Register(FadeGroup& group) { Add(group, &Node::fadeGroup); }
void UISystem::Unregister(FadeGroup& group) { Remove(group, &Node::fadeGroup); }
void UISystem::Register(Image& image) { Add(image, &Node::image); }
void UISystem::Unregister(Image& image) { Remove(image, &Node::image); }
void UISystem::Register(Button& button) { Add(button, &Node::button); }
void UISystem::Unregister(Button& button) {
    Remove(button, &Node::button);
    // Presses hold raw button pointers, so those of a button being destroyed are dropped here. The
    // observer gets no release for them.
    std::erase_if(mPresses, [&](const Press& press) { return press.button == &button; });
}
void UISystem::Register(Text& text) { Add(text, &Node::text); }
void UISystem::Unregister(Text& text) { Remove(text, &Node::text); }
void UISystem::Register(WorldText& text) { mWorldTexts.push_back(&text); }
void UISystem::Unregister(WorldText& text) { std::erase(mWorldTexts, &text); }

const UISystem::Node* UISystem::FindNode(const GameObject& object) const {
    const auto found = mNodes.find(&object);
    return found == mNodes.end() ? nullptr : &found->second;
}

// ---- traversal ------------------------------------------------------------------------------

bool UISystem::IsRootCanvas(const Canvas& canvas) const {
    // Any canvas above makes this one nested, even a disabled one. Nested canvases are reached
    // through Visit from their root, so listing them as roots too would draw them twice.
    for (const Transform* t = canvas.GetTransform().Parent(); t; t = t->Parent())
        if (const Node* node = FindNode(t->GetGameObject()); node && node->canvas) return false;
    return true;
}

const std::vector<UIDrawItem>& UISystem::Collect(bool pressScales) {
    mPressScales = pressScales;
    mDrawItems.clear();
    mRootCanvases.clear();
    for (Canvas* canvas : mCanvases)
        if (canvas->IsActiveAndEnabled() && IsRootCanvas(*canvas)) mRootCanvases.push_back(canvas);
    std::sort(mRootCanvases.begin(), mRootCanvases.end(), [](const Canvas* a, const Canvas* b) {
        // Creation order breaks ties because std::sort does not keep equal elements in place;
        // without it, canvases with the same sortOrder could swap layers between frames.
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->CreationIndex() < b->CreationIndex();
    });
    const CanvasMapping mapping = Mapping();
    mCanvasFrame = UIRect::CanvasFrame(mapping);
    mScreenFrame = {mapping.WholeScreenRect(), {}};
    for (Canvas* canvas : mRootCanvases) Visit(canvas->GetGameObject(), *canvas, mCanvasFrame, {}, 0);
    return mDrawItems;
}

void UISystem::Visit(GameObject& object, Canvas& canvas, const UIFrame& parentFrame, Gates gates, int depth) {
    // Returning here skips the whole subtree. Gates are passed by value, so what a group changes
    // applies to its own descendants and does not leak to siblings.
    if (!object.ActiveInHierarchy()) return;
    UIFrame frame = parentFrame;
    Image* image = nullptr;
    Text* text = nullptr;
    Button* button = nullptr;
    if (const Node* node = FindNode(object)) {
        if (node->canvas) {
            // A disabled canvas hides everything under it. An enabled nested one starts again from
            // the canvas or screen frame, ignoring the rects above it and any UIRect on its own
            // object, while the fade groups above still apply.
            if (!node->canvas->Enabled()) return;
            frame = node->canvas->coversScreen ? mScreenFrame : mCanvasFrame;
        } else if (node->rect) {
            frame = node->rect->FrameIn(parentFrame);
            // Applied to the frame rather than to the item, so that icons and labels under the
            // button shrink with it. With k = 0.9 and a centre at 100, an edge at 50 moves to 50 ×
            // 0.9 + 100 × 0.1 = 55.
            if (const Button* pressed = node->button; mPressScales && pressed && pressed->pressScale != 1.0f) {
                // The subtree scaled about the rect's centre, in canvas space:
                //   p → c + (space(p) − c) × k = p × (S × k) + (O × k + c × (1 − k))
                const float k = pressed->pressScale;
                const Vec2 centre = frame.space.Apply(frame.layout.Center());
                frame.space.scale *= k;
                frame.space.offset = frame.space.offset * k + centre * (1.0f - k);
            }
        }
        if (const FadeGroup* group = node->fadeGroup; group && group->Enabled()) {
            // Two nested groups at 0.5 give 0.25. The two flags can only turn from true to false
            // on the way down, so an inner group cannot reopen what an outer one has closed.
            gates.alpha *= group->alpha;
            gates.interactable = gates.interactable && group->interactable;
            gates.blocksRaycasts = gates.blocksRaycasts && group->blocksRaycasts;
        }
        if (node->image && node->image->Enabled()) image = node->image;
        if (node->text && node->text->Enabled()) text = node->text;
        if (node->button && node->button->Enabled()) button = node->button;
    }
    // The item is added before the children are visited, which puts a parent below its children in
    // the list. Objects without an enabled widget add no item but still pass their frame and gates
    // on.
    if (image || text || button) {
        mDrawItems.push_back({&object, &canvas, frame.CanvasRect(), gates.alpha, gates.interactable,
                              gates.blocksRaycasts, depth, image, text, button});
    }
    const std::vector<Transform*>& children = object.GetTransform().Children();
    for (size_t i = 0; i < children.size(); ++i)
        Visit(children[i]->GetGameObject(), canvas, frame, gates, depth + 1);
}

// ---- hit testing ----------------------------------------------------------------------------

Button* UISystem::HandlerOf(GameObject& object) const {
    for (Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const Node* node = FindNode(t->GetGameObject());
        if (!node) continue;
        // Disabled buttons are passed over in favour of one further up, but a button that is
        // merely not interactable is returned. Raycast then refuses it, so the tap is eaten
        // instead of reaching an outer button.
        if (node->button && node->button->Enabled()) return node->button;
        // Checked after the button, so a Button on the canvas object itself can still be the
        // handler. The search does not leave the nearest canvas.
        if (node->canvas) break;
    }
    return nullptr;
}

bool UISystem::ReachesThroughGroups(const GameObject& object) const {
    // Starts at the handler rather than at the object that was hit. A group between the two that
    // is not interactable, such as one around an icon on a button, therefore does not stop the
    // button from getting the tap.
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const Node* node = FindNode(t->GetGameObject());
        if (node && node->fadeGroup && node->fadeGroup->Enabled() &&
            !(node->fadeGroup->interactable && node->fadeGroup->blocksRaycasts))
            return false;
    }
    return true;
}

UIHit UISystem::Raycast(Vec2 canvasPoint) {
    // Press scales are left out, so a button that shrinks under the finger keeps its full touch
    // area and a release near its edge still counts.
    const std::vector<UIDrawItem>& items = Collect(false);
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if (!item->blocksRaycasts) continue;
        const bool takesTaps = item->button || (item->image && item->image->raycastTarget);
        if (!takesTaps || !item->rect.Contains(canvasPoint)) continue;
        UIHit hit{item->object, nullptr};
        Button* handler = HandlerOf(*item->object);
        if (handler && handler->interactable && ReachesThroughGroups(handler->GetGameObject())) hit.button = handler;
        // The first object from the top that takes the point ends the search, even without a
        // button to deliver to; that is how a panel shields what lies below it.
        return hit;
    }
    return {};
}

std::string UISystem::WhyNotTappable(GameObject& object) {
    Button* button = object.GetComponent<Button>();
    if (!button) return "the object has no Button";
    if (!object.ActiveInHierarchy()) return "the object is hidden (inactive)";
    if (!button->Enabled()) return "its Button is disabled";
    if (!button->interactable) return "its Button is not interactable";
    // Reports the nearest group that stands in the way, going up from the object itself.
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const Node* node = FindNode(t->GetGameObject());
        if (!node || !node->fadeGroup || !node->fadeGroup->Enabled()) continue;
        const std::string& groupName = t->GetGameObject().Name();
        if (!node->fadeGroup->interactable) return fmt::format("the fade group on '{}' is not interactable", groupName);
        if (!node->fadeGroup->blocksRaycasts)
            return fmt::format("the fade group on '{}' lets taps through (blocksRaycasts is off)", groupName);
    }
    const std::vector<UIDrawItem>& items = CollectDrawables();
    const auto item = std::find_if(items.begin(), items.end(), [&](const UIDrawItem& i) { return i.object == &object; });
    // The inactive case was ruled out above and the enabled Button guarantees an item for a
    // visited object, so a missing item means the traversal did not get here.
    if (item == items.end()) return "the object is not under an active, enabled Canvas";
    // Copied because the Raycast below rebuilds the list that item points into.
    const Rect rect = item->rect;
    // Written as a negated test so that a NaN size is reported too, where comparing with <= 0
    // would let it through.
    if (!(rect.Size().x > 0.0f && rect.Size().y > 0.0f)) return "its rect has no area (size or scale is zero)";
    const Vec2 centre = rect.Center();
    if (!Mapping().CanvasRect().Contains(centre)) return fmt::format("its centre ({}, {}) is off the canvas", centre.x, centre.y);
    const UIHit hit = Raycast(centre);
    // The empty string means the tap would click. A hit on a child of the button, such as its
    // label's image, also ends here because the handler is compared, not the object.
    if (hit.button == button) return {};
    if (hit.button) return fmt::format("covered by the button on '{}'", hit.button->GetGameObject().Name());
    if (hit.object) return fmt::format("covered by '{}'", hit.object->Name());
    return "nothing takes a tap at its centre";
}

bool UISystem::Tap(GameObject& object) {
    const std::string problem = WhyNotTappable(object);
    if (!problem.empty()) {
        Log::Error("UI tap on '{}': {}", object.Name(), problem);
        return false;
    }
    // WhyNotTappable has already established that the Button exists, so the pointer can be
    // dereferenced. The calls follow the order of a finger's tap, but no press is stored, so
    // IsPressed does not change.
    Button& button = *object.GetComponent<Button>();
    if (mObserver) mObserver->OnButtonPressed(button);
    button.Click();
    Release(button, true);
    return true;
}

// ---- taps -----------------------------------------------------------------------------------

void UISystem::Release(Button& button, bool clicked) {
    // Only tells the observer. Callers click the button and remove the press themselves
    // beforehand.
    if (mObserver) mObserver->OnButtonReleased(button, clicked);
}

void UISystem::ForgetPress(int fingerId) {
    for (size_t i = 0; i < mPresses.size();) {
        if (mPresses[i].fingerId != fingerId) {
            ++i;
            continue;
        }
        Button* button = mPresses[i].button;
        // Removed before the observer is told, so IsPressed no longer counts this press during the
        // callback. The index stays put because the next press has moved into its place.
        mPresses.erase(mPresses.begin() + static_cast<std::ptrdiff_t>(i));
        Release(*button, false);
    }
}

bool UISystem::IsPressed(const Button& button) const {
    // Several fingers can hold the same button, so it stays pressed until the last of them is
    // gone.
    return std::any_of(mPresses.begin(), mPresses.end(), [&](const Press& press) { return press.button == &button; });
}

void UISystem::ProcessInput(Input& input) {
    const CanvasMapping mapping = Mapping();
    // Index loop: a click handler may touch the input or the UI.
    for (size_t i = 0; i < input.TouchCount(); ++i) {
        const Touch touch = input.GetTouch(i);
        switch (touch.phase) {
        case TouchPhase::Began:
            // A finger id that begins again while an old press is stored has lost its release.
            // Dropping the old one first, as not clicked, keeps to one press per finger.
            ForgetPress(touch.fingerId);
            if (Button* button = HitTest(mapping.ScreenToCanvas(touch.position))) {
                // Stored before the observer is called, so IsPressed is already true inside
                // OnButtonPressed.
                mPresses.push_back({touch.fingerId, button});
                if (mObserver) mObserver->OnButtonPressed(*button);
            }
            break;
        case TouchPhase::Ended: {
            const auto press = std::find_if(mPresses.begin(), mPresses.end(),
                                            [&](const Press& p) { return p.fingerId == touch.fingerId; });
            // A finger that went down elsewhere and slid onto a button has no press, so lifting it
            // there clicks nothing.
            if (press == mPresses.end()) break;
            Button* pressed = press->button;
            // The button pointer is taken out and the press erased before any handler runs, since
            // a handler that changes mPresses would invalidate the iterator.
            mPresses.erase(press);
            // The hit test runs again at the release point against the current UI. A button that
            // was covered, disabled or faded out of reach since the press gives false, and the
            // observer hears of a release without a click.
            const bool clicks = HitTest(mapping.ScreenToCanvas(touch.position)) == pressed;
            if (clicks) pressed->Click();
            Release(*pressed, clicks);
            break;
        }
        case TouchPhase::Canceled: ForgetPress(touch.fingerId); break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary: break;
        }
    }
    // A finger the backend stopped listing without a lift is gone too.
    for (size_t i = 0; i < mPresses.size();) {
        // Runs after the touch loop, so fingers that ended or were cancelled this frame have
        // already had their press removed and are not released twice.
        if (input.FindTouch(mPresses[i].fingerId)) {
            ++i;
            continue;
        }
        Button* button = mPresses[i].button;
        mPresses.erase(mPresses.begin() + static_cast<std::ptrdiff_t>(i));
        Release(*button, false);
    }
}

} // namespace Engine
