/*
 * Works out one blast, from the rays to the broken blocks. BlastRays sends out rays that gather
 * cells in two lists, one for TNT and one for other blocks; LightTnt and DestroyBlocks then take
 * these lists and leave them empty for the next blast. Creatures are hurt in between. At the end
 * the controller reports to the ExplosionManager, which may hand it out again.
 */
#include "world/explosions/ExplosionController.h"

#include "catalogue/EnumHelper.h"
#include "core/IMainInstance.h"
#include "core/RandomManager.h"
#include "engine/base/Handle.h"
#include "player/IPlayer.h"
#include "world/IBuildManager.h"
#include "world/IChunk.h"
#include "world/IWorld.h"
#include "world/explosions/ExplosionManager.h"
#include "world/explosions/TntTileSettings.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Quorvale {
namespace {

// In radians, about 137.5 degrees. Turning each ray by this much keeps neighbours from lining up.
constexpr float GoldenAngle = 2.3999631f;
constexpr float MinIntensity = 0.7f; // of a ray, as a share of the power
constexpr float IntensitySpread = 0.6f;
constexpr float LossPerTile = 0.75f; // in open air, before the cell's own toll
constexpr float CoverFactor = 0.85f; // what each solid cell lets through to a creature
constexpr float KnockbackForce = 5;

// Rays share cells near the centre, and steps of 0.3 tiles land in one cell several times, so a
// cell already listed is left out.
void AddOnce(std::vector<Vector2i>& cells, Vector2i cell)
{
    if (std::ranges::find(cells, cell) == cells.end())
        cells.push_back(cell);
}

} // namespace

void ExplosionController::Explosion(Vector2 position, float power, bool, IPlayer* causer)
{
    // Without a chunk at the centre nothing is hurt or broken, but OnExploded still runs, or the
    // slot would stay busy.
    if (_container.GetWorld().GetChunk(Vector2i(position))) {
        BlastRays(position, power);
        LightTnt(Vector2i(position), causer);
        // Has to come before DestroyBlocks, since the blocks about to break still give cover.
        CheckEntities(position, power, causer);
        DestroyBlocks(power);
    }
    _container.GetExplosionManager().OnExploded(*this);
}

// The rays end at points spread evenly over a sphere, seen flat: densest near the rim.
void ExplosionController::BlastRays(Vector2 center, float power)
{
    // The furthest that the strongest ray could get if it lost only LossPerTile: power 4 gives 4 *
    // 1.3 / 0.75, about 6.9 tiles.
    const float reach = power * (MinIntensity + IntensitySpread) / LossPerTile;
    for (int i = 0; i < RaysCount; ++i) {
        // Runs evenly from -121/122 to 121/122, so the square root below never sees a negative
        // number.
        const float y = static_cast<float>(2 * i + 1) / RaysCount - 1;
        const float x = std::sqrt(1 - y * y) * std::cos(static_cast<float>(i) * GoldenAngle);
        CheckRay(center, center + Vector2(x, y) * reach,
                 power * (MinIntensity + RandomManager::NextFloat(0, IntensitySpread)));
    }
}

// A block that the ray cannot break still takes its toll.
void ExplosionController::CheckRay(Vector2 center, Vector2 end, float intensity)
{
    const IWorld& world = _container.GetWorld();
    const float length = glm::distance(center, end);
    Vector2 point = center;
    for (float travelled = 0; intensity > 0 && travelled < length; travelled += StepLength) {
        const Vector2i cell(point);
        point += (end - center) / length * StepLength;
        const TileDataPosition position = world.GetTileDataPosition(cell);
        // Ends the ray for good, so it cannot come out again on the far side of a gap.
        if (!position.chunk || !IChunk::IsInRange(position.inChunkPos))
            return;

        const TileData tile = position.chunk->GetTile(position.inChunkPos);
        const TileSettings& kind = tile.GetTileSettings();
        // Charged per step, not per cell. A resistance of 5 costs (0.75 + 1 + 0.3) * 0.3 = 0.615
        // each time the ray samples that block.
        intensity -= (LossPerTile + kind.BlastResistance() / 5 + 0.3f) * StepLength;
        // Tested after the toll, so a block that uses up the ray's last strength stays standing.
        if (intensity > 0 && !EnumHelper::IsAir(tile, ChunkletLayer::Main))
            AddOnce(dynamic_cast<const TntTileSettings*>(&kind) ? _destroyedTntBlocks : _destroyedBlocksPositions,
                    cell);
    }
}

void ExplosionController::LightTnt(Vector2i ownCell, IPlayer* causer)
{
    // This controller is still busy, so each fuse takes another one from the manager. The blast's
    // own cell is left out, or the block at its centre would be lit again.
    for (const Vector2i cell : std::exchange(_destroyedTntBlocks, {})) {
        if (cell != ownCell)
            _container.GetExplosionManager().FuseTnt(cell, causer, ExplosionManager::TntPower);
    }
}

void ExplosionController::CheckEntities(Vector2 position, float power, IPlayer* attacker)
{
    const IWorld& world = _container.GetWorld();
    const float radius = 2 * power;
    const Vector1i first = world.WorldToChunkPosition(Vector2i(position - radius));
    const Vector1i last = world.WorldToChunkPosition(Vector2i(position + radius));

    // One death can take others with it.
    std::vector<Engine::Handle<ILivingCreature>> candidates;
    // Everyone is gathered before anyone is hurt, so that no chunk's list is being walked while
    // ReceiveDamage runs.
    for (const IChunk* chunk : world.Chunks()) {
        if (chunk->WorldPos() < first || chunk->WorldPos() > last)
            continue;
        candidates.insert(candidates.end(), chunk->Entities().begin(), chunk->Entities().end());
        candidates.insert(candidates.end(), chunk->Players().begin(), chunk->Players().end());
    }

    for (const auto& creature : candidates) {
        if (!creature)
            continue;
        const Vector2 direction = creature->TrPosition() - position;
        // Compares squares to spare a root. A creature exactly at the radius, 8 tiles for power 4,
        // is not hurt.
        if (glm::dot(direction, direction) >= radius * radius)
            continue;
        const float damage = EntityExposure(creature->TrPosition() + Vector2(0, 0.5f), position, power);
        creature->ReceiveDamage(attacker, direction, DamageType::Blast, damage, KnockbackForce);
    }
}

// Samples the line from the blast to the creature once per tile. At distance 0 the loop does not
// run, so nothing is divided by zero.
float ExplosionController::EntityExposure(Vector2 entityPosition, Vector2 eye, float power) const
{
    const IWorld& world = _container.GetWorld();
    const float distance = glm::distance(entityPosition, eye);
    float exposure = 1;
    for (float along = 0; along < distance; ++along) {
        const TileDataPosition sample =
            world.GetTileDataPosition(Vector2i(eye + (entityPosition - eye) / distance * along));
        if (sample.chunk && sample.chunk->GetTile(sample.inChunkPos).GetTileSettings().IsCollider())
            exposure *= CoverFactor;
    }
    // With power 4, distance 4 and no cover, exposure is 0.5 and the damage (0.5 + 0.25) * 32 + 1
    // = 25. Two solid samples bring exposure down to about 0.36 and the damage to about 16.7.
    exposure *= 1 - 0.5f * distance / power;
    return (exposure + exposure * exposure) * 8 * power + 1;
}

// A chunk at a time. A block drops its items with a chance of one in power squared.
void ExplosionController::DestroyBlocks(float power)
{
    const IWorld& world = _container.GetWorld();
    std::vector<Vector2i> cells = std::exchange(_destroyedBlocksPositions, {});
    for (auto group = cells.begin(); group != cells.end();) {
        const Vector1i key = world.WorldToChunkPosition(*group);
        // Pulls the cells of the first one's chunk to the front and goes on behind them: chunks A
        // B A B become A A B B. The key is taken beforehand, because the partition moves the
        // cells.
        group = std::stable_partition(group, cells.end(),
                                      [&](Vector2i cell) { return world.WorldToChunkPosition(cell) == key; });
    }
    for (const Vector2i cell : cells) {
        // At power 4 a roll from 0 to 4 has to be at most 0.25, which is one in sixteen. At power
        // 1 or less every block drops.
        const bool drop = RandomManager::NextFloat(0, power) <= 1 / power;
        _container.GetBuildManager().Destroy(nullptr, drop, cell, true, true, ChunkletLayer::Main);
    }
}

} // namespace Quorvale
