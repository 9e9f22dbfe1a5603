/*
 * Checks that creature settings, rigs, spawn table, names and sprites agree, and draws each
 * creature for inspection. CheckBodies goes through the entity ids, loads settings and rig for
 * each creature, and lets CheckKind stop the bake at the first contradiction. Sprites that can't
 * be found are gathered instead and reported after the contact sheets are saved, so the pictures
 * are there to look at when that check fails.
 */
#include "bake/creatures/Bodies.h"

#include "bake/art/ContactSheet.h"
#include "bake/creatures/Puppeteer.h"
#include "creatures/spawning/SpawnSettings.h"
#include "engine/base/CsvTable.h"
#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "entities/EntitySettings.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace Quorvale::Bake {

namespace {

using Engine::Json;
using Engine::RigData;

// The first pose is also the one shown on Bodies.png. CheckBodies picks poses by comparing these
// clip names, so a renamed clip has to change there too.
constexpr Puppeteer::Pose Poses[] = {{"idle", 0},      {"walk", 0},       {"walk", 0.25f},     {"walk", 0.5f},
                                     {"attack", 0.4f}, {"attack", 0.55f}, {"UltAttack", 0.4f}, {"UltAttack", 0.7f}};

std::string ReadText(const Path& file)
{
    auto text = Engine::Files::ReadText(file);
    if (!text)
        throw std::runtime_error(file.string() + " is missing");
    // The move avoids a copy, since returning a dereferenced optional would not move by itself.
    return std::move(*text);
}

Json ReadJson(const Path& file)
{
    return Json::Parse(ReadText(file), file.string());
}

// Lists the exceptions, so a new EntityId counts as a creature by default and then needs a name
// row, a settings file and a view.
bool IsCreature(EntityId id)
{
    return id != EntityId::None && id != EntityId::Player && id != EntityId::Item && id != EntityId::Projectile;
}

// Decides both which events CheckKind demands and which poses are drawn, as does Shoots, so a pose
// of an attack clip is asked for only after its events were checked.
bool HasUltimate(const EntitySettings& kind)
{
    return kind.behaviour.behavior == EntityBehavior::Boss && kind.entityId != EntityId::MegaSlime;
}

bool Shoots(const EntitySettings& kind)
{
    return kind.attack.ammo != ItemId::Air && kind.entityId != EntityId::Wyvern;
}

void RequireEvent(const EntitySettings& kind, const RigData& rig, std::string_view clipName, std::string_view event)
{
    const RigData::Clip* clip = rig.FindClip(clipName);
    // Exactly one: a missing clip, a missing event and a repeated event all fail.
    if (!clip || std::ranges::count(clip->events, event, &RigData::ClipEvent::name) != 1)
        throw std::runtime_error(
            fmt::format("views/{}.json needs a clip {} with the event {}", kind.entityId, clipName, event));
}

void CheckKind(const EntitySettings& kind, const RigData& rig, const std::set<EntityId>& spawning)
{
    if (Shoots(kind)) {
        RequireEvent(kind, rig, "attack", "LaunchAttack");
        RequireEvent(kind, rig, "attack", "FinishAttack");
    }
    if (HasUltimate(kind))
        RequireEvent(kind, rig, "UltAttack", "LaunchAttack");
    const EntityBehavior behavior = kind.behaviour.behavior;
    // Compares two yes-or-no answers, so it fails both ways: for a hostile kind that the table
    // leaves out, and for a boss that the table lists.
    if ((behavior == EntityBehavior::Peaceful || behavior == EntityBehavior::Hostile) !=
        spawning.contains(kind.entityId))
        throw std::runtime_error(fmt::format(
            "tables/SpawnSettings.json must list every peaceful or hostile kind and no other: see {}", kind.entityId));
}

std::set<EntityId> SpawningKinds(const Path& table)
{
    const SpawnSettings settings(ReadJson(table));
    std::set<EntityId> kinds;
    // A kind may appear in several rows; the set merges them.
    for (const SpawnData& row : settings.Rows())
        kinds.insert(row.entities.begin(), row.entities.end());
    return kinds;
}

void CheckNames(const Path& sheet)
{
    const Engine::CsvTable csv(ReadText(sheet), sheet.string());
    std::set<EntityId> named;
    for (const auto& row : csv.Rows())
        named.insert(row.Enum<EntityId>("Key"));
    // Looks for creatures without a row. Rows for other entities are allowed, but each key must
    // still be an EntityId.
    for (const EntityId id : EnumValues<EntityId>()) {
        if (IsCreature(id) && !named.contains(id))
            throw std::runtime_error(fmt::format("{} has no row for {}", sheet.string(), id));
    }
}

} // namespace

void CheckBodies(const Context& context)
{
    CheckNames(context.content / "localization/EntitiesLocalizationEnglish.csv");
    const std::set<EntityId> spawning = SpawningKinds(context.content / "tables/SpawnSettings.json");
    // Looks in views first and falls back to views/families under the same file name, so a kind's
    // own view wins over a family's.
    const RigData::Source readView = [&](const std::string& stem) {
        const Path own = context.content / "views" / (stem + ".json");
        return ReadJson(std::filesystem::exists(own) ? own : own.parent_path() / "families" / own.filename());
    };

    // The sprites come from the data folder, so the atlases must be in place there before this
    // runs.
    Puppeteer puppeteer(context.data / "Art/Atlases");
    std::vector<RenderedSprite> atRest;
    std::map<std::string, std::vector<RenderedSprite>> families;
    std::set<std::string> undrawn;
    for (const EntityId id : EnumValues<EntityId>()) {
        if (!IsCreature(id))
            continue;
        const std::string name(EnumName(id));
        const auto kind = EntitySettings::FromJson(ReadJson(context.content / "settings" / (name + ".json")));
        const auto rig = RigData::Load(name, readView);
        CheckKind(kind, *rig, spawning);
        for (const RigData::Bone& bone : rig->bones) {
            // Bones without a sprite are passed over. The set counts a part shared by several rigs
            // once.
            if (!bone.sprite.value_or("").empty() && !puppeteer.HasSprite(*bone.sprite))
                undrawn.insert(*bone.sprite);
        }

        atRest.push_back({name, puppeteer.Draw(*rig, Poses[0], kind.size), {}});
        // Kinds that extend the same view share a sheet; one that extends nothing gets a sheet
        // under its own name. Only the direct parent counts.
        auto& family = families[readView(name)["extends"].AsString(name)];
        for (const Puppeteer::Pose& pose : Poses) {
            // A kind with neither shots nor ultimate gets four poses, one that shoots six, and one
            // with both all eight. The idle picture carries the kind's name, which marks where its
            // poses begin on a family sheet.
            if ((pose.clip != "attack" || Shoots(kind)) && (pose.clip != "UltAttack" || HasUltimate(kind)))
                family.push_back(
                    {pose.clip == "idle" ? name : std::string(pose.clip), puppeteer.Draw(*rig, pose, kind.size), {}});
        }
    }

    SaveContactSheet(atRest, context.sheets / "Bodies.png");
    std::filesystem::create_directories(context.sheets / "bodies");
    for (const auto& [family, poses] : families)
        SaveContactSheet(poses, context.sheets / "bodies" / (family + ".png"));
    if (!undrawn.empty())
        throw std::runtime_error(
            fmt::format("{} body parts have no picture, the first being {}", undrawn.size(), *undrawn.begin()));
}

} // namespace Quorvale::Bake
