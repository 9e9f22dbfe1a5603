/*
 * Turns the settings of one kind from JSON into records and back. A Keys overload for each record
 * passes its names and fields to a visitor, and Read and Write each supply their own visitor, so
 * both directions share one list. Both choose a conversion by the field's type and recurse into
 * nested records. FromJson reads first and validates afterwards, because the checks depend on the
 * behaviour and the size that were read.
 */
#include "entities/EntitySettings.h"

#include "creatures/effects/IEffectManager.h"
#include "engine/base/Json.h"
#include "entities/ILivingCreature.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Quorvale {

namespace {

// Each record lists its keys once, for reading and for writing.

void Keys(HealthSettings& record, auto& key)
{
    // The names are the file format: after a change here, existing files no longer match and the
    // field silently keeps its default. Their order is the order in which Write puts them out.
    key("MaxHealth", record.maxHealth);
    key("Defence", record.defence);
}

void Keys(MovementSettings& record, auto& key)
{
    // Fields inherited from MovementBaseData and those of MovementSettings itself share one flat
    // JSON object.
    key("IsAbleToMove", record.isAbleToMove);
    key("IsFlying", record.isFlying);
    key("IsSwimming", record.isSwimming);
    key("WalkSpeed", record.walkSpeed);
    key("RunSpeed", record.runSpeed);
    key("SinkingLavaSpeed", record.sinkingLavaSpeed);
    key("SinkingWaterSpeed", record.sinkingWaterSpeed);
    key("HorizontalFlySpeed", record.horizontalFlySpeed);
    key("VerticalFlySpeed", record.verticalFlySpeed);
    key("CanAutoJump", record.canAutoJump);
    key("CanJumpFromLiquid", record.canJumpFromLiquid);
    key("JumpHeight", record.jumpHeight);
    key("CollisionDistance", record.collisionDistance);
    key("SafeFallingDistance", record.safeFallingDistance);
    key("KnockbackResistance", record.knockbackResistance);
    key("RoamJumping", record.roamJumping);
    key("WalkAnimationSpeed", record.walkAnimationSpeed);
    key("LavaImmunity", record.lavaImmunity);
    key("IgnoreCollision", record.ignoreCollision);
    key("CanMoveOnRope", record.canMoveOnRope);
}

void Keys(BehaviourSettings& record, auto& key)
{
    key("Behavior", record.behavior);
    key("CanPanic", record.canPanic);
    key("IdleTickDurationRange", record.idleTickDurationRange);
    key("RoamTickDurationRange", record.roamTickDurationRange);
    key("PanicTickDuration", record.panicTickDuration);
    key("FlyingAmplitude", record.flyingAmplitude);
}

void Keys(AttackSettings& record, auto& key)
{
    key("Damage", record.damage);
    key("RangedDamage", record.rangedDamage);
    key("AttackCooldown", record.attackCooldown);
    key("UltimateCooldown", record.ultimateCooldown);
    key("Knockback", record.knockback);
    key("MaxChaseDistance", record.maxChaseDistance);
    key("EffectiveAttackRange", record.effectiveAttackRange);
    key("BaseAttackType", record.baseAttackType);
    key("UltimateAttackType", record.ultimateAttackType);
    key("IgnoreLineOfSight", record.ignoreLineOfSight);
    key("Ammo", record.ammo);
    key("Weapon", record.weapon);
}

void Keys(ProjectileSettings& record, auto& key)
{
    key("ProjectileType", record.projectileType);
    key("Drop", record.drop);
    key("GravityMultiplayer", record.gravityMultiplayer);
    key("MaxEnemyPass", record.maxEnemyPass);
    key("IgnoreCollision", record.ignoreCollision);
    key("BoundsCenter", record.boundsCenter);
}

void Keys(LootData& record, auto& key)
{
    key("LootItems", record.lootItems);
}

// The two records whose keys may be written in any letter case.
struct Size {
    // A reference, so that reading through this wrapper fills the vector it was made from. The
    // separate type gives the vector its own keys instead of the plain vector conversion.
    Vector2& value;
};

void Keys(Size& record, auto& key)
{
    key("X", record.value.x);
    key("Y", record.value.y);
}

void Keys(LootItem& record, auto& key)
{
    key("LootType", record.lootType);
    key("ItemId", record.itemId);
    key("MinCount", record.minCount);
    key("MaxCount", record.maxCount);
    key("Probability", record.probability);
}

void Keys(EntitySettings& record, auto& key)
{
    // The wrapper may be local because the visitor uses it at once, while its reference reaches
    // record.size.
    Size size{record.size};
    key("EntityId", record.entityId);
    key("SpawnCost", record.spawnCost);
    key("Size", size);
    key("Health", record.health);
    key("Movement", record.movement);
    key("Behaviour", record.behaviour);
    key("Attack", record.attack);
    key("ProjectileSettings", record.projectileSettings);
    key("Loot", record.loot);
}

Engine::Json MemberOfAnyCase(const Engine::Json& object, std::string_view name)
{
    // Taking the letter as unsigned char matters, since std::tolower is undefined for negative
    // values other than EOF.
    const auto lower = [](unsigned char letter) { return std::tolower(letter); };
    for (const auto& [key, value] : object.Members()) {
        // Lengths must agree too, so "itemid" matches "ItemId" but "item" does not. The first
        // match in the object's order wins.
        if (std::ranges::equal(key, name, {}, lower, lower))
            return value;
    }
    // A null value, which Read treats as a key that was left out.
    return {};
}

// What the file leaves out keeps its default.
template <class T>
void Read(const Engine::Json& json, T& value)
{
    // An explicit null counts as left out too.
    if (json.IsNull())
        return;
    if constexpr (std::is_same_v<T, bool>) {
        value = json.AsBool();
    } else if constexpr (NamedEnum<T>) {
        // Must be tested before the general enum branch, which would also accept these types and
        // read them as plain numbers.
        value = json.AsEnum<T>();
    } else if constexpr (std::is_enum_v<T> || std::is_same_v<T, int>) {
        // An enum without names is read by its number: 1 gives EntityAttackType::Ranged.
        value = static_cast<T>(json.AsInt());
    } else if constexpr (std::is_same_v<T, float>) {
        value = json.AsFloat();
    } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector2i>) {
        value = T(json.AsVector2());
    } else if constexpr (std::is_same_v<T, std::optional<ProjectileSettings>>) {
        // The record is created only when the key is present, and starts from its defaults.
        // Otherwise the optional stays empty.
        Read(json, value.emplace());
    } else if constexpr (std::is_same_v<T, std::vector<LootItem>>) {
        // A null element still adds an item, one with default values.
        for (const Engine::Json& element : json.Elements())
            Read(element, value.emplace_back());
    } else {
        constexpr bool AnyCase = std::is_same_v<T, Size> || std::is_same_v<T, LootItem>;
        auto key = [&](std::string_view name, auto& field) {
            // Any letter case is accepted only for Size and LootItem; the other records look up
            // the exact name.
            Read(AnyCase ? MemberOfAnyCase(json, name) : json[name], field);
        };
        Keys(value, key);
    }
}

// Takes the value by copy because Keys needs fields it could modify, while ToJson is const.
template <class T>
std::string Write(T value, const std::string& indent)
{
    if constexpr (std::is_enum_v<T>) {
        // Named enums are written as numbers too.
        return std::to_string(static_cast<int>(value));
    } else if constexpr (std::is_arithmetic_v<T>) {
        // Covers bool as well, which fmt prints as true or false, just as JSON spells them.
        return fmt::format("{}", value);
    } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector2i>) {
        // Doubled braces are literal ones in fmt, so (1, 2) becomes {"x": 1, "y": 2}.
        return fmt::format(R"({{"x": {}, "y": {}}})", value.x, value.y);
    } else if constexpr (std::is_same_v<T, std::optional<ProjectileSettings>>) {
        // Read skips the null, so an empty optional is empty again after a round trip.
        return value ? Write(*value, indent) : "null";
    } else if constexpr (std::is_same_v<T, std::vector<LootItem>>) {
        std::vector<std::string> elements;
        elements.reserve(value.size());
        for (const LootItem& element : value)
            elements.push_back(Write(element, indent));
        return fmt::format("[{}]", fmt::join(elements, ", "));
    } else {
        std::vector<std::string> members;
        auto key = [&](std::string_view name, auto& field) {
            // Each level indents its members by two more spaces, and the closing brace below
            // returns to the level's own indent.
            members.push_back(fmt::format(R"({}  "{}": {})", indent, name, Write(field, indent + "  ")));
        };
        Keys(value, key);
        return fmt::format("{{\n{}\n{}}}", fmt::join(members, ",\n"), indent);
    }
}

void Validate(const EntitySettings& settings, const Engine::Json& json)
{
    const auto require = [&](bool present, std::string_view what) {
        if (!present)
            throw std::runtime_error(fmt::format("The settings of {} lack {}", EnumName(settings.entityId), what));
    };
    // The default size is (0, 0), so a missing Size fails here just as a zero or negative side
    // does.
    require(settings.size.x > 0 && settings.size.y > 0, "a Size");
    // Checked on the JSON, since the record itself cannot tell a missing key from default values.
    require(json.Has("Behaviour"), "Behaviour");

    const EntityBehavior behavior = settings.behaviour.behavior;
    // These two need no more than a Size and Behaviour. Any other behaviour, Undefined included,
    // needs the four records below.
    if (behavior == EntityBehavior::Item || behavior == EntityBehavior::Projectile)
        return;
    for (const std::string_view record : {"Health", "Movement", "Attack", "Loot"})
        require(json.Has(record), record);
}

} // namespace

float AttackSettings::GetChaseDistance(const ILivingCreature* target) const
{
    // Without a target the distance is 1. With one, a maximum of 10 and a multiplier of 1.5 give
    // 15.
    return target ? maxChaseDistance * target->GetEffectManager().ChaseRangeMultiplier() : 1;
}

EntitySettings EntitySettings::FromJson(const Engine::Json& json)
{
    EntitySettings settings;
    // Fills a record that already holds the defaults, so a file needs to list only what differs,
    // apart from what Validate demands.
    Read(json, settings);
    Validate(settings, json);
    return settings;
}

std::string EntitySettings::ToJson() const
{
    return Write(*this, "") + "\n";
}

} // namespace Quorvale
