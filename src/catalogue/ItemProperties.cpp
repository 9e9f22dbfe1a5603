/*
 * Takes an item's damage and knockback from its tool and weapon records alone; those of the
 * projectile record are not looked at.
 */
#include "catalogue/ItemProperties.h"

namespace Quorvale {

float ItemProperties::Damage() const
{
    if (tool.toolType != ToolType::None)
        return tool.damage;
    return weapon.weaponType != WeaponType::None ? weapon.damage : 0;
}

float ItemProperties::Knockback() const
{
    if (tool.toolType != ToolType::None)
        return tool.knockback;
    return weapon.weaponType != WeaponType::None ? weapon.knockback : 0;
}

} // namespace Quorvale
