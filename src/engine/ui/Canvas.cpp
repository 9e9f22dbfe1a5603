#include "engine/ui/Canvas.h"

#include "engine/graphics/Renderer.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Toolkit.h"

namespace Quorvale::Engine::Ui {
namespace {

class CanvasRenderer final : public Renderer {
public:
    explicit CanvasRenderer(Canvas& canvas) : _canvas(&canvas) { SetSortingLayer(SortingLayer::Interface); }

    void Draw(QuadBatch& batch, int) override
    {
        if (Canvas* canvas = _canvas.Get(); canvas && canvas->Enabled()) {
            _list.Remake({&canvas, 1});
            _list.Draw(batch);
        }
    }

private:
    Handle<Canvas> _canvas;
    DrawList _list{DrawList::Purpose::Drawing};
};

} // namespace

Canvas::Canvas(Space space, int sortingOrder) : order(sortingOrder), _space(space) {}

Canvas& Canvas::Raise(GameObject& element, int order, bool takesPointers)
{
    Canvas& layer = element.AddComponent<Canvas>(Space::Layer, order);
    layer.takesPointers = takesPointers;
    return layer;
}

void Canvas::Lower(GameObject& element)
{
    RectTransform& rect = RectTransform::Of(element);
    if (Canvas* layer = rect._canvas ? rect._canvas.Get() : element.GetComponent<Canvas>();
        layer && layer->_space == Space::Layer)
        element.RemoveComponent(*layer);
    // An element that was raised twice, or laid out as a layer, goes back to that.
    rect._canvas = element.GetComponent<Canvas>();
}

// A screen held upright turns the reference with it, so that its units stay as large as they are on its side. A screen
// canvas lies in the safe area, so that nothing of the interface is hidden or out of a finger's reach.
float Canvas::PixelsPerUnit() const
{
    return ScreenPixelsPerUnit(referenceSize);
}

float Canvas::ScreenPixelsPerUnit(Vector2 reference)
{
    const Vector2 screen = glm::max(Screen::SafeMax() - Screen::SafeMin(), Vector2(1));
    const Vector2 turned = screen.y > screen.x ? Vector2(reference.y, reference.x) : reference;
    const Vector2 fit = screen / turned;
    return std::min(fit.x, fit.y);
}

Renderer& Canvas::WorldRenderer()
{
    if (!_renderer)
        _renderer = &GetGameObject().AddComponent<CanvasRenderer>(*this);
    return *_renderer;
}

void Canvas::Awake()
{
    GetRect()._canvas = this;
    if (_space == Space::World)
        WorldRenderer();
}

void Canvas::OnEnable()
{
    if (_space == Space::Screen)
        Toolkit::Instance().AddCanvas(*this);
}

void Canvas::OnDisable()
{
    if (_space == Space::Screen)
        Toolkit::Instance().RemoveCanvas(*this);
}

Rect Canvas::RootRect() const
{
    if (_space == Space::World)
        return GetRect().RectIn({});
    const Vector2 half = (Screen::SafeMax() - Screen::SafeMin()) / PixelsPerUnit() / 2.0f;
    return Rect::FromMinMax(-half, half);
}

Rect Canvas::ScreenInRoot() const
{
    if (_space == Space::World)
        return RootRect();
    const Vector2 centre = (Screen::SafeMin() + Screen::SafeMax()) / 2.0f;
    return Rect::FromMinMax(-centre / PixelsPerUnit(), (Screen::Size() - centre) / PixelsPerUnit());
}

Affine Canvas::RootToScreen() const
{
    if (_space == Space::World)
        return GetGameObject().WorldTransform() * Affine::From({0, 0}, 0, Vector2(1 / unitsPerTile));
    return Affine::From((Screen::SafeMin() + Screen::SafeMax()) / 2.0f, 0, Vector2(PixelsPerUnit()));
}

} // namespace Quorvale::Engine::Ui
