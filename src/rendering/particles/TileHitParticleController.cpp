/*
 * Prepares the effect of a hit tile with that tile's look and the light of its cell, then leaves
 * the view to return itself when it has run out.
 */
#include "rendering/particles/TileHitParticleController.h"

#include "core/IMainInstance.h"
#include "engine/particles/ParticleSystem.h"
#include "rendering/particles/ParticlesGO.h"
#include "rendering/particles/TileMaterials.h"
#include "world/IWorld.h"

namespace Quorvale {

void TileHitParticleController::Init(Vector2 worldPos, const TileData& tileData, ChunkletLayer layer)
{
    ParticlesGO* view = View();
    if (!view || !TileMaterials::ShowCell(view->RootParticles().OwnMaterial(), tileData, layer)) {
        Dispose();
        return;
    }
    Move(worldPos);
    // Needs Move first, which sets the cell that WorldPos returns.
    const LightData light = Container().GetWorld().GetLightData(WorldPos());
    view->RootParticles().OwnMaterial().SetVector("_BlockLight", TileMaterials::BlockLight(light));
    // Captures the view and not the controller, which may be gone by the time the particles run
    // out.
    view->OnStop.Subscribe(*view, [view] { view->Dispose(); });
}

} // namespace Quorvale
