/*
 * Reads entity settings from JSON text and writes them back, checking defaults, refusals and a
 * full round trip through a file.
 */
#include "entities/EntitySettings.h"

#include "engine/base/Json.h"
#include "engine/files/Files.h"
#include "entities/SettingsCreator.h"
#include "support/EngineTest.h"

namespace Quorvale::Testing {
namespace {

EntitySettings Parse(std::string_view text)
{
    return EntitySettings::FromJson(Engine::Json::Parse(text));
}

// Health and Movement are empty yet present, which is enough; a small x is read as well as a
// capital Y, and unknown keys are passed over.
TEST(EntitySettings, KeysLeftOutKeepTheirDefaults)
{
    const EntitySettings pig = Parse(R"({"EntityId": 2, "Size": {"x": 1.5, "Y": 1}, "Health": {}, "Movement": {},
        "Behaviour": {"IdleTickDurationRange": {"x": 30, "y": 90}}, "Attack": {"Damage": 4}, "Unknown": 1,
        "Loot": {"LootItems": [{"itemId": 23, "maxCount": 5}]}})");

    EXPECT_EQ(pig.size, Vector2(1.5f, 1));
    EXPECT_EQ(pig.behaviour.idleTickDurationRange, Vector2i(30, 90));
    EXPECT_EQ(pig.attack.damage, 4);
    EXPECT_EQ(pig.attack.attackCooldown, 10);
    EXPECT_EQ(pig.movement.collisionDistance, 0.1f);
    EXPECT_EQ(pig.loot.lootItems.at(0).itemId, ItemId::GoldenCoin);
}

TEST(EntitySettings, AMissingRecordIsRefusedWithTheKindsName)
{
    try {
        Parse(R"({"EntityId": 2, "Size": {"X": 1, "Y": 1}, "Behaviour": {"Behavior": 1}})");
        FAIL();
    } catch (const std::runtime_error& error) {
        // Movement is missing too, but the message names Health alone; the kind's name comes from
        // EntityId 2.
        EXPECT_STREQ(error.what(), "The settings of Pig lack Health");
    }
}

using SettingsTool = EngineTest;

TEST_F(SettingsTool, WritesAFileThatReadsBackTheSame)
{
    SettingsCreator creator(EntityId::SkeletonArcher);
    ASSERT_TRUE(creator.LoadSettings());
    // The file has to carry WoodenArrow in place of this Air, while comparing the JSON of both
    // covers whatever else ToJson writes.
    creator.settings.attack.ammo = ItemId::Air;
    const auto& folder = Engine::Files::PersistentFolder();
    creator.WriteSettings(folder);

    const EntitySettings written = Parse(Engine::Files::ReadText(folder / "SkeletonArcher.json").value());
    EXPECT_EQ(written.attack.ammo, ItemId::WoodenArrow);
    EXPECT_EQ(written.ToJson(), creator.settings.ToJson());
}

} // namespace
} // namespace Quorvale::Testing
