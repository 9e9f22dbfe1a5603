#pragma once

#include "creatures/bosses/HostileBoss.h"

namespace Quorvale {

// A boss called up by kills. The world lists it while it lives, so that there is only one.
class HostileWalkingBoss : public HostileBoss {
public:
    using HostileBoss::Spawn;
    void Spawn(Vector2i cell, bool serialize) override;
};

} // namespace Quorvale
