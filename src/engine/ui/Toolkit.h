#pragma once

#include "engine/base/Connection.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/DrawList.h"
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

    // The screen canvases that are drawn and touched.
    std::span<Canvas* const> Canvases() const { return _canvases; }
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    // While held, a screen canvas that is enabled is neither drawn nor touched until the glyphs of its texts are made,
    // a few a frame: all made in its first frame, they would hold a slow phone's page for a long moment. Those held
    // when it ends still wait for their glyphs.
    void HoldNewCanvasesForGlyphs(bool held);
    // The same for one that shows already, whose texts have changed.
    void HoldForGlyphs(Canvas& canvas);

private:
    // As each frame is drawn, the held canvases' glyphs as far as a frame's share goes; those with all of theirs show.
    void PrepareHeldCanvases();

    EventSystem _events;
    GlyphAtlas _glyphs;
    std::unique_ptr<LayoutLibrary> _layouts;
    std::vector<Canvas*> _canvases;
    std::vector<Canvas*> _held;                  // for their glyphs
    DrawList _drawn{DrawList::Purpose::Drawing}; // made again in every frame
    bool _holdingNew = false;
    bool _draws;
    Connection _onDrawing;
};

} // namespace Quorvale::Engine::Ui
