/*
 * Plays the digging effect at a cell, wearing the picture and light of the tile there. Awake
 * builds the particle system from the "Digging" description and must have run before PlayHit or
 * StopHit, which use it unchecked.
 */
#include "rendering/particles/TileParticle.h"

#include "core/Main.h"
#include "core/assets/WorldObjects.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "rendering/particles/TileMaterials.h"

namespace Quorvale {

TileParticle& TileParticle::Create()
{
    return Engine::Instantiate<TileParticle>("TileParticle");
}

void TileParticle::Awake()
{
    const auto effect = Main::Instance().GetWorldObjects().ParticleBox().GetJson("Digging");
    _blockHit = &GetGameObject().AddComponent<Engine::ParticleSystem>(Engine::ParticleEffect::FromJson(effect));
}

void TileParticle::PlayHit(Vector2i worldPos, const TileData& tileData, ChunkletLayer layer, Vector4 blockLight)
{
    GetGameObject().SetPosition(worldPos.ToVector2());
    // The answer is ignored: with no atlas the chips keep the picture they had. The changes go to
    // the system's own material, set before Play so that the first chips already wear them.
    TileMaterials::ShowCell(_blockHit->OwnMaterial(), tileData, layer);
    _blockHit->OwnMaterial().SetVector("_BlockLight", blockLight);
    _blockHit->Play();
}

void TileParticle::StopHit()
{
    _blockHit->Stop();
}

} // namespace Quorvale
