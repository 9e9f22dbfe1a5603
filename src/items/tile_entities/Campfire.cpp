/*
 * Holds whether a fire burns, and on a real change updates the flag first, then the flames, and
 * raises the event last, so listeners that ask about warmth already get the new answer. Until Init
 * supplies the main instance, the flag still changes but no flames are shown or hidden.
 */
#include "items/tile_entities/Campfire.h"

#include "core/IMainInstance.h"
#include "entities/ILivingCreature.h"
#include "rendering/particles/ParticleManager.h"

#include <cstdlib>

namespace Quorvale {

namespace {

// In cells, to each side.
constexpr Vector2i HealingReach(49, 43);

} // namespace

void Campfire::Init(IMainInstance& mainInstance, bool isNewCreated)
{
    _mainInstance = &mainInstance;
    if (isNewCreated)
        ShowFlames();
}

bool Campfire::CanHealingCreature(const ILivingCreature& creature) const
{
    return CanHealingAtPosition(creature.CurrentPosWorld());
}

// The limits are inclusive: a burning fire at (100, 50) reaches x from 51 to 149 and y from 7 to
// 93. A fire that is out warms nobody.
bool Campfire::CanHealingAtPosition(Vector2i position) const
{
    const Vector2i offset = position - _worldPos;
    return _isBurning && std::abs(offset.x) <= HealingReach.x && std::abs(offset.y) <= HealingReach.y;
}

void Campfire::Burn()
{
    if (_isBurning)
        return;
    _isBurning = true;
    ShowFlames();
    OnBurn.Raise(*this);
}

void Campfire::Extinguish()
{
    if (!_isBurning)
        return;
    _isBurning = false;
    if (_mainInstance)
        _mainInstance->GetParticleManager().Hide(_worldPos.ToVector2(), ParticleType::CampfireStaticLight);
    OnExtinguish.Raise(*this);
}

void Campfire::ShowFlames() const
{
    if (_mainInstance)
        _mainInstance->GetParticleManager().Show(_worldPos.ToVector2(), ParticleType::CampfireStaticLight, 0);
}

} // namespace Quorvale
