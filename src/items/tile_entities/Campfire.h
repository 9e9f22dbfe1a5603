#pragma once

#include "items/tile_entities/ITileEntity.h"

namespace Quorvale {

class ILivingCreature;
class IMainInstance;

// While it burns, players in a wide box round it heal faster.
class Campfire final : public ITileEntity {
public:
    Campfire(Vector2i worldPos, bool isBurning) : _worldPos(worldPos), _isBurning(isBurning) {}

    // Shows the flames of a newly built fire; those of a loaded one come with its chunklet.
    void Init(IMainInstance& mainInstance, bool isNewCreated);

    ItemId GetItemId() const override { return ItemId::Campfire; }
    Vector2i WorldPos() const override { return _worldPos; }
    bool Lock(IPlayer&) override { return false; }
    bool UnLock() override { return true; }
    IPlayer* InteractPlayer() const override { return nullptr; }

    bool IsBurning() const { return _isBurning; }
    bool CanHealingCreature(const ILivingCreature& creature) const;
    bool CanHealingAtPosition(Vector2i position) const;

    void Burn();
    void Extinguish();

    Engine::Event<Campfire&> OnBurn;
    Engine::Event<Campfire&> OnExtinguish;

private:
    void ShowFlames() const;

    IMainInstance* _mainInstance = nullptr;
    Vector2i _worldPos;
    bool _isBurning;
};

} // namespace Quorvale
