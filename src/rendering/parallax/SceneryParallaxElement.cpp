/*
 * Tiles one picture sideways across the view and carries it down to the lowest height that can
 * still be seen. The height queries tell how high this layer covers what lies behind it. Draw asks
 * a Hidden for the height below which each span is already covered, and passes it on to the
 * pictures. At full alpha it draws the solid part unblended, then the rest blended, and the second
 * pass reuses the covers worked out in the first.
 */
#include "rendering/parallax/SceneryParallaxElement.h"

#include "engine/graphics/Material.h"
#include "engine/graphics/QuadBatch.h"
#include "rendering/parallax/GroundLine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Quorvale {

SceneryParallaxElement::SceneryParallaxElement(const Engine::Json& layer)
    : ParallaxTransformElement(layer, {60, 60}),
      _picture(layer["picture"].AsString()),
      _rows(layer["rect"].AsVector2(Vector2(-0.5f, 0.5f) * SegmentSize().y)),
      _repeats(layer.Has("repeatY"))
{
    if (layer.Has("transition"))
        _transition = ParallaxPicture(layer["transition"].AsString());
    // Narrows the rows to the topmost copy: rows of -8 to 8 with a repeatY of 4 become 4 to 8, and
    // DrawCopies stacks the other copies below.
    if (_repeats)
        _rows.x = _rows.y - (_rows.y - _rows.x) / layer["repeatY"].AsFloat();
}

Rect SceneryParallaxElement::PictureArea(int segment) const
{
    const Vector2 center = SegmentCenter(segment);
    return {center.x - SegmentSize().x / 2, center.y + _rows.x, SegmentSize().x, _rows.y - _rows.x};
}

bool SceneryParallaxElement::HidesBehind() const
{
    const float solid = _picture.SolidShare();
    // A repeating picture must be solid throughout, as a clear strip in each copy would show what
    // is behind. One that does not repeat needs only some solid part, since its foot fills
    // everything below.
    return Alpha() == 1 && solid > 0 && (!_repeats || solid == 1);
}

float SceneryParallaxElement::OpaqueTop() const
{
    if (!HidesBehind())
        return Nowhere;
    const Rect area = PictureArea(0);
    // The solid share counts from the bottom: an area from -4 to 4 with a share of 0.75 is opaque
    // up to 2.
    return area.y + _picture.SolidShare() * area.height;
}

float SceneryParallaxElement::OpaqueTopOver(float left, float right) const
{
    if (!HidesBehind())
        return Nowhere;
    // Over each copy that the span reaches.
    Rect area = PictureArea(0);
    // Steps to the copy that contains the left end. With copies 10 wide from 0, a left of -3 gives
    // floor(-0.3) = -1, so the walk starts at -10.
    area.x += std::floor((left - area.x) / area.width) * area.width;
    // The lowest top counts, because only below it is the whole span covered. The maximum stands
    // for no answer yet, and turns into Nowhere if it is still there at the end.
    float top = std::numeric_limits<float>::max();
    for (; area.x < right; area.x += area.width)
        top = std::min(top, _picture.SolidTopOver(area, left, right));
    return top == std::numeric_limits<float>::max() ? Nowhere : top;
}

float SceneryParallaxElement::OpaqueTopMost() const
{
    return HidesBehind() ? _picture.SolidTopMost(PictureArea(0)) : Nowhere;
}

// The ground, and the layers in front. The pass of the blended rest asks for the same spans, in the same order, as
// the solid pass before it: each answer of the first is kept, and given again while the spans match.
class SceneryParallaxElement::Hidden final : public ParallaxPicture::Cover {
public:
    Hidden(const SceneryParallaxElement& layer, const Rect& view)
        : _layer(layer), _fronts(layer.Fronts()), _ground(GroundLine::Of(view)), _left(view.x), _right(view.Max().x)
    {
    }

    float Below(float left, float right) const override
    {
        // A span that does not match is worked out afresh and leaves _next in place, so a change
        // in the order of the questions costs time but not correctness.
        if (_next < _answers.size() && _answers[_next].left == left && _answers[_next].right == right)
            return _answers[_next++].below;
        const float below = Work(left, right);
        if (_keeps)
            _answers.push_back({left, right, below});
        return below;
    }
    const GroundLine& Ground() const { return _ground; }

    // From the first answer kept, and keeping no more.
    void Replay() const
    {
        _next = 0;
        _keeps = false;
    }

private:
    struct Answer {
        float left, right, below;
    };

    // What lies outside the view is not drawn anyway.
    float Work(float left, float right) const
    {
        if (right < _left || left > _right)
            return Nowhere;
        const float below = std::max(_ground.Below(left, right), _layer.HiddenBelow());
        return HiddenOver(_fronts, left, right, below);
    }

    const SceneryParallaxElement& _layer;
    const std::vector<Front> _fronts;
    const GroundLine& _ground;
    float _left, _right;
    // Mutable because Below is const in the interface, yet fills and walks this list.
    mutable std::vector<Answer> _answers;
    mutable size_t _next = 0;
    mutable bool _keeps = true;
};

void SceneryParallaxElement::Draw(Engine::QuadBatch& batch, int)
{
    const Rect view = batch.VisibleArea();
    const float floor = std::max(HiddenBelow(), view.y);
    const Hidden hidden(*this, view);
    const Engine::MaterialPtr& blended = SharedMaterial();
    // See-through layers need a single blended pass, and without a shared material there is
    // nothing to copy for the solid one.
    if (Alpha() < 1 || !blended) {
        DrawCopies(batch, view, floor, hidden, ParallaxPicture::Part::Whole);
        return;
    }

    // What is opaque to the last pixel looks the same unblended, and costs less to fill.
    if (!_opaque)
        _opaque = std::make_shared<Engine::Material>();
    *_opaque = *blended;
    // Must follow the copy, which overwrites the blend mode. Copying on each draw takes over
    // changes to the shared material, which itself stays blended.
    _opaque->blend = Engine::BlendMode::Opaque;
    batch.SetMaterial(_opaque.get());
    DrawCopies(batch, view, floor, hidden, ParallaxPicture::Part::Solid);
    hidden.Replay();
    batch.SetMaterial(blended.get());
    DrawCopies(batch, view, floor, hidden, ParallaxPicture::Part::Rest);
}

void SceneryParallaxElement::DrawCopies(Engine::QuadBatch& batch, const Rect& view, float floor, const Hidden& hidden,
                                        ParallaxPicture::Part part) const
{
    Rect first = PictureArea(0);
    // Moves to the last copy that starts at or before the view's left edge. With a width of 10, a
    // first copy at 5 and a view from -12, ceil(1.7) = 2 steps lead to -15.
    first.x -= std::ceil((first.x - view.x) / first.width) * first.width;

    // As many copies as the view needs, however wide it is.
    for (Rect column = first; column.x < view.Max().x; column.x += column.width) {
        // Keeps the picture's proportions: 200 by 50 pixels on a column 10 wide stand 2.5 high.
        const float transitionHeight = column.width * _transition.PixelSize().y / _transition.PixelSize().x;
        _transition.Draw(batch, {column.x, column.Max().y, column.width, transitionHeight}, floor, Tint(), part,
                         &hidden);

        Rect area = column;
        _picture.Draw(batch, area, floor, Tint(), part, &hidden);
        // Copies are stacked only down to where the full width of the column is covered, or to the
        // floor if that is higher.
        const float lowest = std::max(floor, hidden.Below(column.x, column.Max().x));
        while (_repeats && area.y > lowest) {
            area.y -= area.height;
            _picture.Draw(batch, area, floor, Tint(), part, &hidden);
        }
        // Here area is the lowest copy drawn, so the foot goes on from its bottom edge. Leaving it
        // out of the Rest pass keeps it from being drawn twice.
        if (part != ParallaxPicture::Part::Rest)
            _picture.DrawFoot(batch, {area.x, floor, area.width, area.y - floor}, Tint(), &hidden.Ground());
    }
}

} // namespace Quorvale
