#include "engine/ui/Toolkit.h"

#include "engine/base/Log.h"
#include "engine/graphics/Graphics.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/LayoutLibrary.h"

#include <stdexcept>

namespace Quorvale::Engine::Ui {
namespace {

Toolkit* instance = nullptr;

} // namespace

Toolkit::Toolkit(bool draws)
{
    instance = this;
    if (draws) {
        _onDrawing = Graphics::DrawingOverlay().Subscribe(
            [this](QuadBatch& batch) { DrawList(_canvases, DrawList::Purpose::Drawing).Draw(batch); });
    }
}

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

LayoutLibrary& Toolkit::Layouts()
{
    if (!_layouts)
        _layouts = std::make_unique<LayoutLibrary>();
    return *_layouts;
}

} // namespace Quorvale::Engine::Ui
