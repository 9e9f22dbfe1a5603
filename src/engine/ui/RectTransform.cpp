/*
 * Works out where an element lies from its anchors, pivot and size, by climbing through its
 * parents to the root canvas. LocalRect gives the extent around the pivot, ToParent the step into
 * the parent's space, and ToScreen multiplies these steps together. Rectangles and transforms are
 * computed anew on each call, so a change to a parent shows at once in its children. Only the
 * components found on the way are remembered, as each step asks for them.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Quorvale::Engine::Ui {

RectTransform& Element::GetRect() const
{
    if (!_rect)
        _rect = &RectTransform::Of(GetGameObject());
    return *_rect;
}

RectTransform& RectTransform::Of(GameObject& object)
{
    auto* rect = object.GetComponent<RectTransform>();
    return rect ? *rect : object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRect() const
{
    const GameObject* parent = GetGameObject().Parent();
    if (!parent)
        return nullptr;
    // The kept component counts only for the same parent and while its handle still gives one. A
    // parent found without a RectTransform is asked again, so one added later is noticed.
    if (parent == _parentSeen) {
        if (RectTransform* kept = _parentRect.Get())
            return kept;
    }
    RectTransform* found = parent->GetComponent<RectTransform>();
    _parentSeen = parent;
    _parentRect = found;
    return found;
}

Canvas* RectTransform::RootCanvas() const
{
    if (AsRoot())
        return GetGameObject().GetComponent<Canvas>();
    const RectTransform* parent = ParentRect();
    return parent ? parent->RootCanvas() : nullptr;
}

Vector2 RectTransform::Size() const
{
    return LocalRect().Size();
}

Rect RectTransform::LocalRect() const
{
    if (const Canvas* root = AsRoot())
        return root->RootRect();
    const RectTransform* parent = ParentRect();
    return RectIn(parent ? ParentSpace(parent->LocalRect()) : Rect{});
}

// A screen canvas keeps to the safe area, but a bare picture or shade that fills it covers the whole screen: it is
// nothing to touch.
Rect RectTransform::ParentSpace(const Rect& parentRect) const
{
    if (anchorMin != Vector2(0) || anchorMax != Vector2(1) || sizeDelta != Vector2(0) ||
        !GetGameObject().Children().empty())
        return parentRect;
    // Only a direct child of the root canvas gets the whole screen; deeper elements keep to their
    // parent's rectangle.
    const RectTransform* parent = ParentRect();
    const Canvas* root = parent ? parent->AsRoot() : nullptr;
    return root && root->GetSpace() == Canvas::Space::Screen ? root->ScreenInRoot() : parentRect;
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const
{
    return ToScreen().Point(local);
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const
{
    return ToScreen().Inverse().Point(screen);
}

Rect RectTransform::ScreenRect() const
{
    const Affine toScreen = ToScreen();
    const Rect local = LocalRect();
    const Vector2 centre = toScreen.Point(local.Center());
    // Half the size of the upright box around the element, which holds when it is turned: a square
    // of 100 turned by 45 degrees gives a box about 141 wide.
    const Vector2 reach = (glm::abs(toScreen.xAxis) * local.width + glm::abs(toScreen.yAxis) * local.height) / 2.0f;
    return Rect::FromMinMax(centre - reach, centre + reach);
}

void RectTransform::SetScreenPosition(Vector2 screen)
{
    // The origin of ToParent is where the pivot lies now in the parent's space, and
    // anchoredPosition enters it unscaled, so the difference can simply be added. Without a parent
    // rectangle nothing moves.
    if (const RectTransform* parent = ParentRect())
        anchoredPosition += parent->ScreenToLocal(screen) - ToParent(ParentSpace(parent->LocalRect()), {}).origin;
}

void RectTransform::SetParentKeepingPlace(GameObject& parent)
{
    // Place and size must be read before the parent changes, as both depend on it.
    const Vector2 place = ScreenPosition();
    const Vector2 size = Size();
    GetGameObject().SetParent(&parent);
    // Stretching anchors give another size under the new parent: 380 before and 580 after takes
    // 200 off sizeDelta. Rotation and scale are not adjusted.
    sizeDelta += size - Size();
    SetScreenPosition(place);
}

const Canvas* RectTransform::AsRoot() const
{
    const std::span<const std::unique_ptr<Behaviour>> components = GetGameObject().Components();
    if (components.empty())
        return nullptr;
    // The search for a canvas is repeated only when the number of components or the last of them
    // has changed.
    if (components.size() != _componentsSeen || _lastComponentSeen.Get() != components.back().get()) {
        _ownCanvas = GetGameObject().GetComponent<Canvas>();
        _componentsSeen = components.size();
        _lastComponentSeen = components.back().get();
    }
    const Canvas* canvas = _ownCanvas;
    // A canvas of the Layer kind is no root: it is placed through its parent like any other
    // element.
    return canvas && canvas->GetSpace() != Canvas::Space::Layer ? canvas : nullptr;
}

Rect RectTransform::RectIn(const Rect& parentRect) const
{
    // Anchors from 0 to 1 in a parent 400 wide with a sizeDelta of -20 give 380; with a middle
    // pivot the rectangle starts at -190.
    const Vector2 size = parentRect.Size() * (anchorMax - anchorMin) + sizeDelta;
    return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

Affine RectTransform::ToParent(const Rect& parentRect, const Pose& pose) const
{
    // Between spread anchors the pivot picks the point: a pivot of 0.5 takes the middle of the
    // stretch.
    const Vector2 anchor = parentRect.Min() + parentRect.Size() * glm::mix(anchorMin, anchorMax, pivot);
    const GameObject& object = GetGameObject();
    Affine placed = Affine::From(anchor + anchoredPosition + pose.offset, object.LocalRotation(), object.LocalScale());
    if (pose.scale == Vector2(1) && pose.rotation == 0)
        return placed;

    // A pose turns and scales about the middle, wherever the pivot is.
    const Vector2 centre = RectIn(parentRect).Center();
    // Read from the right: the middle moves to zero, is scaled and turned there, and moves back.
    return placed * Affine::From(centre, pose.rotation, pose.scale) * Affine{.origin = -centre};
}

Affine RectTransform::ToScreen() const
{
    if (const Canvas* root = AsRoot())
        return root->RootToScreen();
    const RectTransform* parent = ParentRect();
    return parent ? parent->ToScreen() * ToParent(ParentSpace(parent->LocalRect()), {}) : ToParent({}, {});
}

} // namespace Quorvale::Engine::Ui
