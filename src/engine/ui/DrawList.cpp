/*
 * Flattens canvases into a list of graphics from back to front, each with its transform, tint,
 * clip and order worked out. Remake starts at each root, and Add and AddChild call each other down
 * the tree before the list is sorted by order. Draw and PrepareGlyphs run through it forwards,
 * ObjectAt backwards, so that the graphic painted last is hit first. The entries hold plain
 * pointers, so a list must not be used after one of its graphics is destroyed.
 */
#include "engine/ui/DrawList.h"

#include "engine/graphics/QuadBatch.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Painter.h"

#include <algorithm>
#include <ranges>

namespace Quorvale::Engine::Ui {
namespace {

Rect Grown(const Rect& rect, float margin)
{
    return Rect::FromMinMax(rect.Min() - margin, rect.Max() + margin);
}

Pose Combined(const Pose& a, const Pose& b)
{
    return {a.offset + b.offset, a.scale * b.scale, a.rotation + b.rotation, a.tint * b.tint};
}

} // namespace

DrawList::DrawList(std::span<Canvas* const> roots, Purpose purpose) : _purpose(purpose)
{
    Remake(roots);
}

void DrawList::Remake(std::span<Canvas* const> roots)
{
    _entries.clear();
    for (const Canvas* canvas : roots) {
        const Affine transform = canvas->RootToScreen();
        RectTransform& root = canvas->GetRect();
        // The length of the y axis is the scale from the root's units to the screen, which for a
        // screen canvas is its pixels per unit.
        Add(root, {transform,
                   canvas->RootRect(),
                   root.animation.tint,
                   {},
                   glm::length(transform.yAxis),
                   canvas->order,
                   canvas->takesPointers});
    }
    // A sort that keeps the order of equals takes room of its own, even for a list in order already, as most are.
    const auto order = [](const Entry& entry) { return entry.place.order; };
    // Equals have to keep the order of the tree, or a parent could cover its children: orders 0,
    // 0, 5, 0 become 0, 0, 0, 5 with the three zeros as they were.
    if (!std::ranges::is_sorted(_entries, {}, order))
        std::ranges::stable_sort(_entries, {}, order);
}

// The place is a copy, so what is changed here reaches the element's subtree but not its siblings.
void DrawList::AddChild(RectTransform& element, Place place)
{
    if (const Canvas* layer = element._canvas.Get()) {
        // A nested screen or world canvas is no part of this tree: the one registers with the
        // Toolkit, the other has its own renderer. A layer that is disabled hides its whole
        // subtree.
        if (layer->GetSpace() != Canvas::Space::Layer || !layer->Enabled())
            return;
        place.order = layer->order;
        place.takesPointers = layer->takesPointers;
        // A layer escapes the clipping of its ancestors but still inherits their transform and
        // tint.
        place.clip.reset();
    }
    const Pose pose = Combined(element.animation, element.feedback);
    place.tint = place.tint * pose.tint;
    // Tints multiply down the tree, so nothing below could show either; such a subtree cannot be
    // hit by a pointer.
    if (place.tint.a <= 0 && _purpose != Purpose::Glyphs)
        return;

    // Before the element is measured, since a group may fit it to its content.
    if (LayoutGroup* group = element._group.Get(); group && group->Enabled())
        group->Arrange();
    // The rectangle changes its meaning step by step: first the parent's, then the space in which
    // the element is laid out, then the element's own. ToParent needs the second, so it has to
    // come before RectIn.
    place.rect = element.ParentSpace(place.rect);
    place.transform = place.transform * element.ToParent(place.rect, _purpose == Purpose::Drawing ? pose : Pose{});
    place.rect = element.RectIn(place.rect);
    // Leaves out the pose, so an animated scale does not change the size at which text is made. A
    // mirrored element with a y scale of -2 still doubles it.
    place.restScale *= std::abs(element.GetGameObject().LocalScale().y);
    Add(element, place);
}

void DrawList::Add(RectTransform& element, Place place)
{
    // Comes before the children, which are painted over it, and before the clip below, which
    // therefore binds only the children.
    if (Graphic* graphic = element._graphic.Get(); graphic && graphic->Enabled())
        _entries.push_back({graphic, place});

    if (element.clipInset) {
        const Rect inner = Grown(place.rect, -*element.clipInset);
        const Vector2 a = place.transform.Point(inner.Min());
        const Vector2 b = place.transform.Point(inner.Max());
        // A mirrored transform swaps the corners, hence the minimum and maximum.
        const Rect window = Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
        place.clip = place.clip ? place.clip->Intersection(window) : window;
    }
    for (GameObject* child : element.GetGameObject().Children()) {
        if (RectTransform* rect = child->ActiveSelf() ? child->GetComponent<RectTransform>() : nullptr)
            AddChild(*rect, place);
    }
}

// Takes two passes: the first collects what each entry covers, the second paints and tells each
// graphic about the covers of later entries only. Both use vectors shared by all draws of this
// list, so a draw must not start within another.
void DrawList::Draw(QuadBatch& batch) const
{
    // A graphic leaves out what those after it hide.
    std::vector<Rect>& covers = _covers;
    std::vector<size_t>& coveredBy = _coveredBy;
    covers.clear();
    coveredBy.clear();
    for (size_t i = 0; i < _entries.size(); ++i) {
        if (const std::optional<Rect> cover = CoverOf(_entries[i])) {
            covers.push_back(*cover);
            coveredBy.push_back(i);
        }
    }
    std::optional<Rect> clip;
    size_t laterCovers = 0;
    for (size_t i = 0; i < _entries.size(); ++i) {
        const auto& [graphic, place] = _entries[i];
        // The clip starts out empty, so the batch is expected to come without a scissor.
        if (place.clip != clip)
            batch.SetScissor(clip = place.clip);
        // Moves only forward, as the indices rise: with covers from entries 2 and 5, entry 0 is
        // given both, entry 2 only the last and entry 5 none.
        while (laterCovers < covers.size() && coveredBy[laterCovers] <= i)
            ++laterCovers;
        Painter painter(batch, place.transform, place.tint, place.restScale);
        painter.SetCovered(std::span(covers).subspan(laterCovers));
        graphic->Paint(painter, place.rect);
    }
    // Whatever is drawn next with this batch must not inherit the last window.
    if (clip)
        batch.SetScissor(std::nullopt);
}

// Only where it is drawn whole and unturned, and as opaque as its pixels.
std::optional<Rect> DrawList::CoverOf(const Entry& entry)
{
    const auto& [graphic, place] = entry;
    // A cover that claims too much would make graphics behind it vanish. A clipped one does not
    // fill its rectangle, and a turned one does not fill the box around it.
    if (place.clip || place.tint.a < 1 || place.transform.xAxis.y != 0 || place.transform.yAxis.x != 0)
        return std::nullopt;
    const std::optional<Rect> opaque = graphic->Opaque(place.rect);
    if (!opaque || opaque->IsEmpty())
        return std::nullopt;
    const Vector2 a = place.transform.Point(opaque->Min()), b = place.transform.Point(opaque->Max());
    return Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
}

// Calls the same Paint as Draw, with a painter that carries a budget in place of a batch.
void DrawList::PrepareGlyphs(GlyphBudget& budget) const
{
    for (const auto& [graphic, place] : _entries) {
        Painter painter(budget, place.transform, place.restScale);
        graphic->Paint(painter, place.rect);
    }
}

GameObject* DrawList::ObjectAt(Vector2 screen) const
{
    for (const auto& [graphic, place] : _entries | std::views::reverse) {
        if (!graphic->takesPointers || !place.takesPointers || (place.clip && !place.clip->Contains(screen)))
            continue;
        // A transform scaled to nothing has no inverse, so the determinant is tested first. The
        // margin is in the element's units: 10 at a scale of 2 reaches 20 pixels out.
        if (place.transform.Determinant() != 0 &&
            Grown(place.rect, graphic->pointerMargin).Contains(place.transform.Inverse().Point(screen)) &&
            graphic->Covers(screen))
            return &graphic->GetGameObject();
    }
    return nullptr;
}

std::vector<DrawList::Placed> DrawList::Places() const
{
    // Takes all four corners, since any of them may be outermost once the rectangle is turned.
    const auto onScreen = [](const Affine& transform, const Rect& rect) {
        Vector2 min = transform.Point(rect.Min());
        Vector2 max = min;
        for (const Vector2& corner : {rect.Max(), Vector2(rect.x, rect.Max().y), Vector2(rect.Max().x, rect.y)}) {
            min = glm::min(min, transform.Point(corner));
            max = glm::max(max, transform.Point(corner));
        }
        return Rect::FromMinMax(min, max);
    };
    std::vector<Placed> places;
    for (const auto& [graphic, place] : _entries)
        places.push_back({graphic, onScreen(place.transform, place.rect),
                          onScreen(place.transform, Grown(place.rect, graphic->pointerMargin)), place.clip,
                          graphic->takesPointers && place.takesPointers});
    return places;
}

} // namespace Quorvale::Engine::Ui
