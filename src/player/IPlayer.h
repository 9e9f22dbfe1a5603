#pragma once

#include "catalogue/ids/BiomeId.h"
#include "entities/ILivingCreature.h"

#include <functional>
#include <string>
#include <vector>

namespace Quorvale {

class PlayerController;
class PlayerStatsController;
struct PlayerData;

class IPlayer : public virtual ILivingCreature {
public:
    using IEntity::Create;
    // Binds the player to its saved record, which it keeps up to date from then on. Comes before Spawn.
    virtual void Create(std::shared_ptr<PlayerData> playerData) = 0;

    virtual const std::string& PlayerId() const = 0;
    virtual PlayerController& GetPlayerController() const = 0;
    virtual PlayerData& GetPlayerData() const = 0;
    virtual PlayerStatsController& GetPlayerStatsController() const = 0;
    virtual BiomeId GetBiomeId() const = 0;
    // The last horizontal input; its sign is the side the player faces.
    virtual float FaceDirection() const = 0;
    // Credits the player with a kill.
    virtual void AddKilledEntity(EntityId entityId) = 0;

    // Copies everything that is saved with the player (main thread) and returns the jobs that write the copy, one for
    // each file, which may run on any thread.
    [[nodiscard]] virtual std::vector<std::function<void()>> PrepareSave() = 0;
    void Save()
    {
        for (const auto& write : PrepareSave())
            write();
    }

    virtual void TakeItemInHand(ItemPtr item) = 0;
    virtual void Resurect() = 0;

    // (previous, next), raised before the change; either may be null.
    Engine::Event<const ItemPtr&, const ItemPtr&> ItemInHandChanged;
    Engine::Event<BiomeId> BiomeChanged;
    // A teleport or a resurrection has placed the player.
    Engine::Event<> Teleported;
};

} // namespace Quorvale
