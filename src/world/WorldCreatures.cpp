// Finding and counting the creatures in the loaded chunks.

#include "entities/EntitySettings.h"
#include "entities/ILivingCreature.h"
#include "world/IChunk.h"
#include "world/World.h"

#include <algorithm>

namespace Quorvale {
namespace {

// Gathers creatures from a chunk and its two side neighbours. The member pointer picks which of a
// chunk's lists is read, so entities and players share this walk. The result holds plain pointers
// and owns none of them.
std::vector<ILivingCreature*> Nearby(const IChunk* chunk, const std::vector<ILivingCreature*>& (IChunk::*list)() const)
{
    std::vector<ILivingCreature*> found;
    // A null chunk gives an empty list, so callers may pass a failed lookup straight in.
    if (!chunk)
        return found;
    for (const IChunk* column :
         std::initializer_list<const IChunk*>{chunk, chunk->LeftNeighbor(), chunk->RightNeighbor()}) {
        // A missing neighbour is skipped, as happens at the world's ends.
        if (column)
            found.insert(found.end(), (column->*list)().begin(), (column->*list)().end());
    }
    return found;
}

} // namespace

std::vector<ILivingCreature*> World::GetNearbyEntities(const IChunk* occupiedChunk,
                                                       std::span<const EntityBehavior> behaviors) const
{
    std::vector<ILivingCreature*> creatures = Nearby(occupiedChunk, &IChunk::Entities);
    // Whatever has a behaviour that is not in the list is dropped, so an empty list of behaviours
    // leaves nothing.
    std::erase_if(creatures, [&](const ILivingCreature* creature) {
        return std::ranges::find(behaviors, creature->Behaviour().behavior) == behaviors.end();
    });
    return creatures;
}

std::vector<ILivingCreature*> World::GetNearbyPlayers(const IChunk* occupiedChunk) const
{
    return Nearby(occupiedChunk, &IChunk::Players);
}

int World::ContainsEntity(EntityId entityId) const
{
    // The result is a number, not a yes or no: two matches in one chunk and one in another give 3.
    int count = 0;
    for (const IChunk* chunk : Chunks())
        count += ContainsEntity(entityId, *chunk);
    return count;
}

int World::ContainsEntity(EntityId entityId, const IChunk& chunk) const
{
    // Looks at this chunk's own list only, without its neighbours.
    return static_cast<int>(std::ranges::count(chunk.Entities(), entityId, &ILivingCreature::GetEntityId));
}

int World::GetTotalEntities(bool critters) const
{
    std::size_t count = 0;
    for (const IChunk* chunk : Chunks())
        count += GetNearbyEntities(chunk, {critters ? EntityBehavior::Peaceful : EntityBehavior::Hostile}).size();
    return static_cast<int>(count);
}

} // namespace Quorvale
