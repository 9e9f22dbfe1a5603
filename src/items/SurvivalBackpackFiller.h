#pragma once

#include "engine/base/Tracked.h"

namespace Quorvale {

class IMainInstance;
class IPlayer;

// Hands a new player a pickaxe and a sword one second after arriving in any world but the tutorial's.
// The player keeps it as a member: destroying it cancels the gift.
class SurvivalBackpackFiller final : public Engine::Tracked {
public:
    SurvivalBackpackFiller(IPlayer& player, IMainInstance& mainInstance);

    // The same two, at once; one that the player has already is not given again.
    static void GiveMissingTools(IPlayer& player);
};

} // namespace Quorvale
