/*
 * Creates the visual aids for digging and forwards calls to them. Create must come first, since
 * the other methods use the cursor, the particles and the grid without a check; only the magnifier
 * may be absent. SetActive switches the grid and the magnifier together, and switching off also
 * clears the cursor and the hit effect.
 */
#include "player/DigAids.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "player/views/GridController.h"
#include "rendering/MagnifyGlass.h"
#include "rendering/TileCursor.h"
#include "rendering/particles/TileParticle.h"

#include <utility>

namespace Quorvale {

void DigAids::Create(CameraController* camera, Vector2i worldSize, std::function<Bounds()> body)
{
    _tileCursor = TileCursor::Create();
    _tileParticle = TileParticle::Create();
    _grid = Engine::Instantiate<GridController>("ReachGrid");
    // Matches the initial _active of false. SetActive(false) would return early at this point and
    // leave the grid enabled.
    _grid->Disable();
    if (camera) {
        _magnifyGlass = MagnifyGlass::Create();
        _magnifyGlass->Init(*camera, worldSize.ToVector2(), std::move(body));
    }
}

// A mouse pointer hides nothing, so only a finger gets the magnifier.
void DigAids::SetActive(bool active, bool showMagnifyGlass)
{
    // Stores the new state and compares the old one in a single step.
    if (std::exchange(_active, active) == active)
        return;

    if (active) {
        _grid->Enable();
        if (_magnifyGlass && showMagnifyGlass && Engine::Input::UsesTouch())
            _magnifyGlass->Enable();
    } else {
        _grid->Disable();
        // Nothing records whether the magnifier was shown, so it is disabled whenever it exists.
        if (_magnifyGlass)
            _magnifyGlass->Disable();
        HideCursor();
    }
}

void DigAids::PlaceGrid(Vector2i playerCell, bool inRange)
{
    _grid->GetGameObject().SetPosition(playerCell.ToVector2());
    _grid->SetRange(inRange);
}

void DigAids::PlaceMagnifier(Vector2 worldPos)
{
    if (_magnifyGlass)
        _magnifyGlass->SetPosition(worldPos);
}

void DigAids::ShowCursor(Vector2i cell)
{
    _tileCursor->Show(cell);
}

void DigAids::HideCursor()
{
    _tileCursor->Hide();
    StopHit();
}

void DigAids::PlayHit(Vector2i cell, const TileData& tile, ChunkletLayer layer, Vector4 light)
{
    _tileParticle->PlayHit(cell, tile, layer, light);
}

void DigAids::StopHit()
{
    _tileParticle->StopHit();
}

} // namespace Quorvale
