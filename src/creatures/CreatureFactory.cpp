/*
 * Turns an id into a default-constructed object of the class that serves it, first by the zombie
 * test and then by a switch. The id only picks the class and is not handed to the object, so a Pig
 * and a Cow come out as the same type with nothing here to tell them apart. The caller owns the
 * result, which is not null for any id.
 */
#include "creatures/CreatureFactory.h"

#include "catalogue/EnumHelper.h"
#include "creatures/bosses/DarkSpirit.h"
#include "creatures/bosses/MegaSkeleton.h"
#include "creatures/bosses/MegaSlime.h"
#include "creatures/bosses/MegaZombie.h"
#include "creatures/bosses/Wyvern.h"
#include "creatures/kinds/CreatureKinds.h"

namespace Quorvale {

std::unique_ptr<LivingCreature> MakeCreature(EntityId entityId)
{
    // Runs ahead of the switch, so an id that IsZombie accepts ends here even if it has a case
    // below. MegaZombie gets its own class only as long as IsZombie refuses it.
    if (EnumHelper::IsZombie(entityId))
        return std::make_unique<HostileEntity>();
    switch (entityId) {
    case EntityId::Pig:
    case EntityId::Cow:
    case EntityId::Sheep:
    case EntityId::Chicken:
    case EntityId::Rabbit:
    case EntityId::HeartMob:
    case EntityId::Bug:
    case EntityId::Worm:
    case EntityId::Raccoon:
    case EntityId::Fox: return std::make_unique<PeacefulWalkingEntity>();
    case EntityId::Crow:
    case EntityId::Butterfly:
    case EntityId::Duck: return std::make_unique<PeacefulFlyingEntity>();
    // The SpickedSlime ids are not in this group: they go with the ranged walkers below.
    case EntityId::SlimeDesert:
    case EntityId::SlimeForest:
    case EntityId::SlimeHell:
    case EntityId::SlimeJungle:
    case EntityId::SlimeSnow: return std::make_unique<Slime>();
    case EntityId::Hound:
    case EntityId::SpiderDesert:
    case EntityId::SpiderForest:
    case EntityId::SpiderHell:
    case EntityId::SpiderJungle:
    case EntityId::SpiderSnow:
    case EntityId::GolemDesert:
    case EntityId::GolemJungle:
    case EntityId::GolemSnow:
    case EntityId::WerewolfDesert:
    case EntityId::WerewolfSnow:
    case EntityId::WerewolfJungle:
    case EntityId::SwampThing:
    case EntityId::SnowMan:
    // The Spawn and Imp kinds are split by attack: SpawnMelee and ImpMelee are made here,
    // SpawnRange and ImpRange with the ranged walkers.
    case EntityId::SpawnMelee:
    case EntityId::ImpMelee:
    case EntityId::ArmoredSkeletonDesert:
    case EntityId::ArmoredSkeletonSnow:
    case EntityId::ArmoredSkeletonJungle: return std::make_unique<HostileEntity>();
    case EntityId::SkeletonArcher:
    case EntityId::SpickedSlimeDesert:
    case EntityId::SpickedSlimeSnow:
    case EntityId::SpickedSlimeJungle:
    case EntityId::WizardOfFire:
    case EntityId::WizardOfCold:
    case EntityId::WizardOfPoison:
    case EntityId::SpawnRange:
    case EntityId::ImpRange:
    case EntityId::FireImp: return std::make_unique<HostileWalkingRangedEntity>();
    case EntityId::BatForest:
    case EntityId::BatDesert:
    case EntityId::BatHell:
    case EntityId::BatJungle:
    case EntityId::BatSnow:
    case EntityId::AirWhelp:
    case EntityId::FlyingBug_1:
    case EntityId::FlyingBug_2: return std::make_unique<HostileFlyingEntity>();
    case EntityId::FlyingInsect_1:
    case EntityId::FlyingInsect_2:
    case EntityId::DeamonMale:
    case EntityId::DeamonFamale: return std::make_unique<HostileFlyingShootingEntity>();
    case EntityId::Shark:
    case EntityId::Piranha: return std::make_unique<HostileSwimmingEntity>();
    case EntityId::Guide: return std::make_unique<Guide>();
    case EntityId::PotionSeller: return std::make_unique<PotionSeller>();
    case EntityId::Wisp: return std::make_unique<Wisp>();
    case EntityId::MegaSkeleton: return std::make_unique<MegaSkeleton>();
    case EntityId::MegaSlime: return std::make_unique<MegaSlime>();
    case EntityId::MegaZombie: return std::make_unique<MegaZombie>();
    case EntityId::Wyvern: return std::make_unique<Wyvern>();
    case EntityId::DarkSpirit: return std::make_unique<DarkSpirit>();
    // An id without a case lands here and still compiles, so a forgotten kind shows only as a
    // creature that lacks the behaviour of the derived classes.
    default: return std::make_unique<LivingCreature>();
    }
}

} // namespace Quorvale
