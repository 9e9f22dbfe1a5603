/*
 * Holds the one shared set of interface services and sorts screen canvases into those shown and
 * those waiting for glyphs. When the overlay is drawn, waiting canvases are prepared first, so one
 * that becomes ready is drawn in the same frame.
 */
#include "engine/ui/Toolkit.h"

#include "engine/Application.h"
#include "engine/base/Log.h"
#include "engine/graphics/Graphics.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/LayoutLibrary.h"
#include "engine/ui/Painter.h"

#include <stdexcept>

namespace Quorvale::Engine::Ui {
namespace {

Toolkit* instance = nullptr;

// Each takes about half a millisecond of a slow phone's frame, more at a large size; a frame that has worked long
// already makes only a couple.
constexpr int GlyphsAFrame = 12;
constexpr int GlyphsALongFrame = 2;
constexpr auto LongFrame = std::chrono::milliseconds(10);

} // namespace

Toolkit::Toolkit(bool draws) : _draws(draws)
{
    instance = this;
    if (draws) {
        _onDrawing = Graphics::DrawingOverlay().Subscribe([this](QuadBatch& batch) {
            if (!_held.empty())
                PrepareHeldCanvases();
            _drawn.Remake(_canvases);
            _drawn.Draw(batch);
        });
    }
}

// Defined here because the unique_ptr needs LayoutLibrary to be a complete type when it is
// destroyed.
Toolkit::~Toolkit()
{
    instance = nullptr;
}

Toolkit& Toolkit::Instance()
{
    if (!instance)
        throw std::logic_error("The engine is not running");
    return *instance;
}

void Toolkit::BeginFrame()
{
    _glyphs.Trim();
    Log::Guard("pointer events", [this] { _events.Update(); });
}

void Toolkit::AddCanvas(Canvas& canvas)
{
    (_holdingNew ? _held : _canvases).push_back(&canvas);
}

void Toolkit::RemoveCanvas(Canvas& canvas)
{
    // A canvas may be in either list. Both hold plain pointers, so it must be removed before it is
    // destroyed.
    std::erase(_canvases, &canvas);
    std::erase(_held, &canvas);
}

void Toolkit::HoldNewCanvasesForGlyphs(bool held)
{
    // Without drawing, no glyph is ever made.
    _holdingNew = held && _draws;
}

void Toolkit::HoldForGlyphs(Canvas& canvas)
{
    // Only a canvas taken from the shown list is added, so one already held is not entered twice.
    if (_draws && std::erase(_canvases, &canvas) > 0)
        _held.push_back(&canvas);
}

void Toolkit::PrepareHeldCanvases()
{
    const bool longFrame = Application::IsPlaying() && Application::Instance().FrameWorkSoFar() > LongFrame;
    GlyphBudget budget{longFrame ? GlyphsALongFrame : GlyphsAFrame};
    std::erase_if(_held, [&](Canvas* canvas) {
        // The budget is shared by all held canvases, so only a rise in `wanting` during this
        // canvas's turn means that it still lacks glyphs. Otherwise it moves to the end of the
        // shown list.
        const int wanting = budget.wanting;
        DrawList({&canvas, 1}, DrawList::Purpose::Glyphs).PrepareGlyphs(budget);
        if (budget.wanting > wanting)
            return false;
        _canvases.push_back(canvas);
        return true;
    });
}

LayoutLibrary& Toolkit::Layouts()
{
    if (!_layouts)
        _layouts = std::make_unique<LayoutLibrary>();
    return *_layouts;
}

} // namespace Quorvale::Engine::Ui
