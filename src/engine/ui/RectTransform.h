#pragma once

#include "engine/base/Handle.h"
#include "engine/math/Affine.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/scene/Behaviour.h"

#include <cstddef>
#include <optional>

namespace Quorvale::Engine::Ui {

class Canvas;
class Graphic;
class LayoutGroup;

// A passing change to how an element and its children look. It never moves the element's rectangle.
struct Pose {
    Vector2 offset{0, 0};
    Vector2 scale{1, 1};
    float rotation = 0; // degrees, anticlockwise
    Color tint{1, 1, 1, 1};
};

// The rectangle of an interface element, in canvas units with y up. Anchors are fractions of the parent's rectangle;
// the element is `sizeDelta` larger than the span between them, and its pivot lies `anchoredPosition` from them. Scale
// and rotation are those of the object. Every object of an interface tree has one.
class RectTransform final : public Behaviour {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{0, 0};

    std::optional<float> clipInset; // with a value, children show only inside the rectangle, less that margin
    Pose animation;                 // written by a Tweener
    Pose feedback;                  // written by a control that is hovered, pressed or disabled

    // The object's rectangle, added if it has none.
    static RectTransform& Of(GameObject& object);

    RectTransform* ParentRect() const;
    Canvas* RootCanvas() const;

    Vector2 Size() const;
    // Relative to the pivot.
    Rect LocalRect() const;

    // Screen pixels count from the lower left. Under a world canvas these are points of the world instead.
    Vector2 LocalToScreen(Vector2 local) const;
    Vector2 ScreenToLocal(Vector2 screen) const;
    Rect ScreenRect() const;
    Vector2 ScreenPosition() const { return LocalToScreen({0, 0}); }
    void SetScreenPosition(Vector2 screen);

    // Moves under another element and stays where it is on the screen.
    void SetParentKeepingPlace(GameObject& parent);

private:
    friend class Canvas;
    friend class Graphic;
    friend class LayoutGroup;
    friend class DrawList;

    const Canvas* AsRoot() const;
    Rect RectIn(const Rect& parentRect) const;
    Rect ParentSpace(const Rect& parentRect) const;
    Affine ToParent(const Rect& parentRect, const Pose& pose) const;
    Affine ToScreen() const;

    Handle<Canvas> _canvas;
    Handle<Graphic> _graphic;
    Handle<LayoutGroup> _group;

    // Answers of the lookups above that stay true while the objects' components are as they were. Components are
    // only ever added at the end, so the same count ending in the same live component is the same list.
    mutable const GameObject* _parentSeen = nullptr;
    mutable Handle<RectTransform> _parentRect;
    mutable std::size_t _componentsSeen = 0;
    mutable Handle<Behaviour> _lastComponentSeen;
    mutable Canvas* _ownCanvas = nullptr;
};

} // namespace Quorvale::Engine::Ui
