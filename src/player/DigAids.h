#pragma once

#include "catalogue/cells/TileData.h"
#include "core/Vector2i.h"
#include "engine/base/Handle.h"
#include "engine/math/Bounds.h"

#include <functional>

namespace Quorvale {

class CameraController;
class GridController;
class MagnifyGlass;
class TileCursor;
class TileParticle;

// What is shown while the player works on cells: the reach, the cell's frame, its flying chips and a magnifier.
class DigAids final {
public:
    // Makes the scene objects. Without a camera there is no magnifier.
    // The magnifier keeps off the box that `body` gives.
    void Create(CameraController* camera, Vector2i worldSize, std::function<Bounds()> body);

    // Asking for the present state does nothing, whatever is said about the magnifier.
    void SetActive(bool active, bool showMagnifyGlass);
    void PlaceGrid(Vector2i playerCell, bool inRange);
    void PlaceMagnifier(Vector2 worldPos);

    void ShowCursor(Vector2i cell);
    // Stops the chips too.
    void HideCursor();
    void PlayHit(Vector2i cell, const TileData& tile, ChunkletLayer layer, Vector4 light);
    void StopHit();

private:
    Engine::Handle<TileCursor> _tileCursor;
    Engine::Handle<TileParticle> _tileParticle;
    Engine::Handle<MagnifyGlass> _magnifyGlass;
    Engine::Handle<GridController> _grid;
    bool _active = false;
};

} // namespace Quorvale
