#pragma once

#include "engine/base/Connection.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/EventSystem.h"

#include <memory>
#include <span>

namespace Quorvale::Engine::Ui {

class LayoutLibrary;

// What all interface elements share. The application owns it; it draws the screen canvases over the cameras.
class Toolkit final {
public:
    explicit Toolkit(bool draws);
    ~Toolkit();

    static Toolkit& Instance();

    void BeginFrame();

    EventSystem& Events() { return _events; }
    GlyphAtlas& Glyphs() { return _glyphs; }
    LayoutLibrary& Layouts();

    std::span<Canvas* const> Canvases() const { return _canvases; }
    void AddCanvas(Canvas& canvas) { _canvases.push_back(&canvas); }
    void RemoveCanvas(Canvas& canvas) { std::erase(_canvases, &canvas); }

private:
    EventSystem _events;
    GlyphAtlas _glyphs;
    std::unique_ptr<LayoutLibrary> _layouts;
    std::vector<Canvas*> _canvases;
    Connection _onDrawing;
};

} // namespace Quorvale::Engine::Ui
