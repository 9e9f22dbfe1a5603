#pragma once

#include "creatures/bosses/HostileBoss.h"

namespace Quorvale {

// A guard of the dungeon. While it is after nobody, the map shows it at its post; killed, it stays dead.
class HostileFlyingBoss : public HostileBoss {
public:
    void Dispose() override;

protected:
    virtual std::unique_ptr<ICreatureActionStrategy> CreateStrategy() = 0;
    virtual void OnTargetDied() { AbandonTarget(); }
    void OnDamageReceived(ILivingCreature* attacker, DamageType damageType, bool died) override;

private:
    std::unique_ptr<ICreatureActionStrategy> GetStrategy() final;
    void OnTargetChanged(ILivingCreature* target, bool found);
    void AbandonTarget();

    Engine::Connection _onTargetDamaged;
};

} // namespace Quorvale
