/*
 * Keeps two complete places for an element, one for a lying screen and one for an upright screen,
 * and applies the one that fits. Add works out both while the layout is built and stores them in a
 * new component. OnEnable applies the right one, and Update does so again when the screen turns.
 * Taken and Take read and write the same set of values, so a value added to one belongs in the
 * other.
 */
#include "ui/framework/UprightPlace.h"

#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Layout.h"

#include <stdexcept>
#include <string>

namespace Quorvale {
namespace {

bool ScreenIsUpright()
{
    const Vector2 screen = Engine::Screen::Size();
    // A square screen counts as lying.
    return screen.y > screen.x;
}

} // namespace

void UprightPlace::Add(Engine::GameObject& object, const Engine::Json& upright)
{
    // PlaceByLayout writes to the object itself, so the lying place has to be read before it.
    const Place lying = Taken(object);
    Ui::PlaceByLayout(object, upright);
    Place uprightPlace = Taken(object);
    // What the key leaves out stays as it lies.
    if (!upright.Has("anchor")) {
        uprightPlace.anchorMin = lying.anchorMin;
        uprightPlace.anchorMax = lying.anchorMax;
        // The pivot falls back only if the anchor is left out too. With an anchor given, the pivot
        // that PlaceByLayout left is kept.
        if (!upright.Has("pivot"))
            uprightPlace.pivot = lying.pivot;
    }
    // An inset stands for both size and position, so with it neither falls back to the lying
    // value.
    if (!upright.Has("size") && !upright.Has("inset"))
        uprightPlace.sizeDelta = lying.sizeDelta;
    if (!upright.Has("pos") && !upright.Has("inset"))
        uprightPlace.anchoredPosition = lying.anchoredPosition;
    if (!upright.Has("scale"))
        uprightPlace.scale = lying.scale;
    if (!upright.Has("rotation"))
        uprightPlace.rotation = lying.rotation;
    if (upright.Has("group")) {
        const std::string group = upright["group"].AsString();
        uprightPlace.group = group == "row"      ? Ui::LayoutGroup::Kind::Row
                             : group == "column" ? Ui::LayoutGroup::Kind::Column
                             : group == "grid"   ? Ui::LayoutGroup::Kind::Grid
                                                 : throw std::runtime_error("no such group as " + group);
    }
    uprightPlace.columns = upright["columns"].AsInt(lying.columns);
    // Undoes the trial placement, so the object is lying again until OnEnable chooses.
    Take(object, lying);
    object.AddComponent<UprightPlace>(lying, uprightPlace);
}

void UprightPlace::OnEnable()
{
    // The screen may have turned while the element was disabled, so the orientation is read anew.
    _isUpright = ScreenIsUpright();
    Take(GetGameObject(), _isUpright ? _upright : _lying);
}

void UprightPlace::Update()
{
    // The place is written only on a turn, so changes that others make to the element last until
    // then.
    if (ScreenIsUpright() != _isUpright)
        OnEnable();
}

UprightPlace::Place UprightPlace::Taken(Engine::GameObject& object)
{
    const Ui::RectTransform& rect = Ui::RectTransform::Of(object);
    const auto* group = object.GetComponent<Ui::LayoutGroup>();
    // Without a group, Row and 0 only fill the fields, and Take writes them nowhere while the
    // object has no group.
    return {rect.anchorMin,
            rect.anchorMax,
            rect.pivot,
            rect.sizeDelta,
            rect.anchoredPosition,
            object.LocalScale(),
            object.LocalRotation(),
            group ? group->kind : Ui::LayoutGroup::Kind::Row,
            group ? group->columns : 0};
}

void UprightPlace::Take(Engine::GameObject& object, const Place& place)
{
    Ui::RectTransform& rect = Ui::RectTransform::Of(object);
    rect.anchorMin = place.anchorMin;
    rect.anchorMax = place.anchorMax;
    rect.pivot = place.pivot;
    rect.sizeDelta = place.sizeDelta;
    rect.anchoredPosition = place.anchoredPosition;
    object.SetLocalScale(place.scale);
    object.SetLocalRotation(place.rotation);
    if (auto* group = object.GetComponent<Ui::LayoutGroup>()) {
        group->kind = place.group;
        group->columns = place.columns;
    }
}

} // namespace Quorvale
