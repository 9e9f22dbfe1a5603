/*
 * Finds the settings of one kind of entity among the JSON resources and writes them out again as a
 * file named after that kind. The caller sets settings.entityId first, since loading, saving and
 * the choice of ammo all go by it.
 */
#include "entities/SettingsCreator.h"

#include "engine/base/Json.h"
#include "engine/files/Files.h"
#include "engine/files/Resources.h"

#include <fmt/format.h>

namespace Quorvale {

namespace {

// Each kind appears once, though several may share an ammo.
constexpr std::pair<EntityId, ItemId> UsualAmmo[] = {
    {EntityId::SkeletonArcher, ItemId::WoodenArrow}, {EntityId::MegaSkeleton, ItemId::SkeletonArrow},
    {EntityId::Wyvern, ItemId::WyvernBomb},          {EntityId::SpickedSlimeDesert, ItemId::SpickeDesert},
    {EntityId::SpickedSlimeSnow, ItemId::SpikeIce},  {EntityId::SpickedSlimeJungle, ItemId::SpickeJungle},
    {EntityId::FlyingInsect_1, ItemId::Prickle},     {EntityId::FlyingInsect_2, ItemId::Prickle},
    {EntityId::WizardOfFire, ItemId::Fire},          {EntityId::WizardOfCold, ItemId::Cold},
    {EntityId::WizardOfPoison, ItemId::Poison},      {EntityId::SpawnRange, ItemId::Poison_Arrow},
    {EntityId::ImpRange, ItemId::FireBallImp},       {EntityId::DeamonMale, ItemId::FireBallDemon},
    {EntityId::DeamonFamale, ItemId::FireBallDemon}, {EntityId::FireImp, ItemId::FireBallImp},
};

} // namespace

bool SettingsCreator::LoadSettings()
{
    for (const auto& file : Engine::Resources::List("Settings")) {
        EntitySettings read = EntitySettings::FromJson(Engine::Resources::ReadJson(file));
        // The first match replaces the settings as a whole. Without a match they stay as they were
        // and the result is false.
        if (read.entityId == settings.entityId) {
            settings = std::move(read);
            return true;
        }
    }
    return false;
}

void SettingsCreator::SaveSettings(const std::filesystem::path& folder) const
{
    Engine::Files::Write(folder / fmt::format("{}.json", EnumName(settings.entityId)),
                         Engine::AsBytes(settings.ToJson()));
}

void SettingsCreator::WriteSettings(const std::filesystem::path& folder)
{
    for (const auto& [kind, ammo] : UsualAmmo) {
        // A listed kind loses whatever ammo was loaded, in memory as well as in the file; other
        // kinds keep theirs.
        if (kind == settings.entityId)
            settings.attack.ammo = ammo;
    }
    SaveSettings(folder);
}

} // namespace Quorvale
