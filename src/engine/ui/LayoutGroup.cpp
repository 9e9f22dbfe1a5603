/*
 * Lays out the active children of one object by overwriting their anchors, size and position.
 * Arrange gathers them afresh on each call and hands them to the line or grid method. Both first
 * measure the content, let FitRoom resize the group itself where that is wanted, and take the
 * starting corner from ContentStart. They reckon from the upper left with y down; Put alone turns
 * this into anchored positions with y up.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/GameObject.h"

#include <cmath>

namespace Quorvale::Engine::Ui {
namespace {

// `corner` is the child's upper left, from the upper left of its parent, with y down.
void Put(RectTransform& child, Vector2 corner, Vector2 size)
{
    // With both anchors on one point the parent's size adds nothing, so sizeDelta is the child's
    // whole size.
    child.anchorMin = child.anchorMax = {0, 1};
    child.sizeDelta = size;
    // Corner (10, 20), size (100, 40) and a middle pivot give (60, -40).
    child.anchoredPosition = {corner.x + size.x * child.pivot.x, -corner.y - size.y * (1 - child.pivot.y)};
}

} // namespace

void LayoutGroup::Awake()
{
    GetRect()._group = this;
}

void LayoutGroup::Arrange()
{
    _children.clear();
    for (GameObject* child : GetGameObject().Children()) {
        if (RectTransform* rect = child->ActiveSelf() ? child->GetComponent<RectTransform>() : nullptr)
            _children.push_back(rect);
    }
    if (kind == Kind::Grid)
        ArrangeGrid();
    else
        ArrangeLine(kind == Kind::Row ? 0 : 1);
}

void LayoutGroup::ArrangeLine(int axis)
{
    const int across = 1 - axis;
    // Starts one spacing short, as the loop adds one per child: three children of 50 with spacing
    // 10 make 170, not 180.
    float length = _children.empty() ? 0 : -spacing[axis];
    for (const RectTransform* child : _children)
        length += child->sizeDelta[axis] + spacing[axis];

    const Vector2 room = FitRoom(axis, length);
    float along = ContentStart(room - length)[axis];
    for (RectTransform* child : _children) {
        Vector2 size = child->sizeDelta;
        if (stretches)
            size[across] = room[across];
        // Each child is aligned across the line by itself; its place along the line comes from the
        // running `along`.
        Vector2 corner = ContentStart(room - size);
        corner[axis] = along;
        Put(*child, corner, size);
        along += size[axis] + spacing[axis];
    }
}

void LayoutGroup::ArrangeGrid()
{
    const Vector2 step = cellSize + spacing;
    // The last cell needs no spacing after it, so one is added to the room: 320 wide with cells of
    // 100 and spacing 10 gives 330 / 110 = 3. The 0.01 keeps rounding from losing a column, and
    // the result divides below, so it is at least 1.
    const int perRow = columns > 0 ? columns : std::max(1, static_cast<int>((Room().x + spacing.x + 0.01f) / step.x));
    const int rows = (static_cast<int>(_children.size()) + perRow - 1) / perRow;
    const Vector2 extent = glm::max(Vector2(perRow, rows) * step - spacing, Vector2(0));

    const Vector2 start = ContentStart(FitRoom(1, extent.y) - extent);
    for (int index = 0; RectTransform * child : _children) {
        Put(*child, start + Vector2(index % perRow, index / perRow) * step, cellSize);
        ++index;
    }
}

Vector2 LayoutGroup::Room() const
{
    return GetRect().Size() - Vector2(padding.left + padding.right, padding.top + padding.bottom);
}

Vector2 LayoutGroup::FitRoom(int axis, float length)
{
    Vector2 room = Room();
    length = std::max(length, leastRoom);
    if (fitsContent && std::abs(length - room[axis]) > 0.01f) {
        // Adds the difference, since sizeDelta only comes on top of what the anchors stretch.
        GetRect().sizeDelta[axis] += length - room[axis];
        room[axis] = length;
    }
    return room;
}

Vector2 LayoutGroup::ContentStart(Vector2 spare) const
{
    return Vector2(padding.left, padding.top) + spare * Vector2(alignment.x, 1 - alignment.y);
}

} // namespace Quorvale::Engine::Ui
