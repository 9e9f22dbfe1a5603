/*
 * Performs a deed in the running game, lets a few frames pass and checks which achievements
 * LocalGamesService then reports as completed. The fixture's helpers dig, kill, craft and wear
 * things, and ExpectUnlocks wraps them in a before-and-after comparison. Progress lives both in
 * the service's states and in the achievements file of the save folder, so the later tests also
 * write that file by hand, restart the game or sign out. Deeds within a test build on one another,
 * so their order matters.
 */
#include "app/PlayerClient.h"
#include "core/IFrameEvents.h"
#include "creatures/spawning/ISpawnManager.h"
#include "engine/files/Files.h"
#include "engine/graphics/Sprite.h"
#include "entities/LivingCreature.h"
#include "items/crafting/CraftManager.h"
#include "persistence/DoubleBuffer.h"
#include "persistence/PathHelper.h"
#include "persistence/settings/PrefsManager.h"
#include "player/IArmor.h"
#include "player/PlayerController.h"
#include "player/PlayerStatsController.h"
#include "progression/achievements/EditorAchievementWrapper.h"
#include "progression/achievements/GameCenterController.h"
#include "services/ServiceSettings.h"
#include "services/games/LocalGamesService.h"
#include "support/InventoryTest.h"

#include <gmock/gmock.h>

namespace Quorvale {

namespace {

using enum ItemId;
using Testing::Hands::Sees;
using Testing::Hands::Tap;

class AchievementTest : public Testing::InventoryTest {
protected:
    static std::vector<std::string> Unlocked()
    {
        std::vector<std::string> ids;
        for (const AchievementState& state : LocalGamesService::Instance().States()) {
            if (state.completed)
                ids.push_back(state.id);
        }
        return ids;
    }

    // Adds the expected ids to those already completed and compares with the state five frames
    // after the deed, in any order. An empty list asserts that nothing unlocks, and an extra
    // unlock fails just as a missing one does.
    void ExpectUnlocks(const std::vector<std::string>& ids, const std::function<void()>& deed)
    {
        SCOPED_TRACE(ids.empty() ? "nothing" : ids.front());
        std::vector<std::string> expected = Unlocked();
        expected.insert(expected.end(), ids.begin(), ids.end());
        deed();
        RunFrames(5);
        EXPECT_THAT(Unlocked(), testing::UnorderedElementsAreArray(expected));
    }

    static void Get(ItemId item, int count = 1) { Pack().AddItem(ItemSet::GetItem(item), count, OriginOfItem::Drop); }

    static void DigOut(ItemId tile)
    {
        const Vector2i cell = GetPlayer().CurrentPosWorld() + Vector2i(3, 0);
        if (tile == CrystalHeart)
            GetMain().GetBuildManager().Build(nullptr, MoveDirection::Right, cell, TileSet::GetTile(tile), true, true,
                                              true);
        else
            Fill(cell, cell, tile);
        GetPlayer().TakeItemInHand(ItemSet::GetItemClone(PlatinumPickaxe));
        float holdTime = 1000;
        EXPECT_TRUE(GetPlayer().GetPlayerController().Destroy(cell, holdTime, true));
    }

    static void Kill(std::initializer_list<EntityId> kinds)
    {
        for (const EntityId kind : kinds) {
            GetMain()
                .GetSpawnManager()
                .SpawnEntity(kind, GetPlayer().CurrentPosWorld() + Vector2i(12, 4), false)
                ->ReceiveDamage(&GetPlayer(), {1, 0}, DamageType::Player, 1e6f, 0);
        }
    }

    // Uses the station's first recipe. Craft has to return exactly withIngredients, so for the
    // failing case the pack must not already hold the ingredients by chance.
    static void CraftAt(CraftingStation station, bool withIngredients = true)
    {
        const Recipe& recipe = GetMain().GetCraftManager().GetRecipes(station).front();
        for (const RecipeItem& input : withIngredients ? recipe.inputItems : std::vector<RecipeItem>{})
            Get(input.itemId, input.count);
        EXPECT_EQ(GetMain().GetCraftManager().Craft(GetPlayer(), recipe, GetMain()), withIngredients);
    }

    static void Wear(ItemId piece)
    {
        Get(piece);
        GetPlayer().GetArmor()->EquipArmor(Pack().ContainsItem(piece), false);
    }

    // The digger sits at index 12 here and in the service's States(), so reordering the
    // achievements breaks both lookups. The reference casts throw std::bad_cast for another type.
    static int Dug()
    {
        const auto* controller = dynamic_cast<PlayerClient&>(GetPlayer()).GetAchievementController();
        return dynamic_cast<const BaseAchievementWrapper&>(*controller).GetAchievements().at(12)->Progress();
    }

    // The file is replaced while no world is open, so the entry that follows starts from the given
    // bytes.
    void EnterWithFile(const SaveBytes& content)
    {
        LeaveWorld();
        Utils::DoubleBufferSerialization(PathHelper::SavePath() / "achievements", content);
        EnterWorld();
    }

    // Holds a single digger record whatever claimedRecords says, so a larger count promises more
    // than follows. Callers can append further records to the result.
    static SaveBytes FileWithDigs(int claimedRecords, int digs)
    {
        SaveBytes content{0};
        ByteWriter writer(content);
        writer.Int32(claimedRecords);
        writer.String("digger");
        writer.Int32(digs);
        return content;
    }
};

// The tutorial's own is shown by playing it.
TEST_F(AchievementTest, EachIsUnlockedByItsDeed)
{
    using enum EntityId;
    using Station = CraftingStation;
    dynamic_cast<PlayerClient&>(GetPlayer()).SetImmortality(true);
    ExpectUnlocks({}, [] { DigOut(Dirt); });
    ExpectUnlocks({"wood"}, [] { DigOut(PalmWoodTreeBlock); });
    EXPECT_TRUE(Sees("Toast/Card"));
    ExpectUnlocks({"ore"}, [] { DigOut(TopazOre); });
    ExpectUnlocks({"crystal-heart"}, [] { DigOut(CrystalHeart); });
    ExpectUnlocks({"hammer"}, [] { Get(WoodenHammer); });
    ExpectUnlocks({"anvil"}, [] { Get(IronAnvil); });
    ExpectUnlocks({"chest"}, [] {
        Give(0, Torch, 5, *BuildChest(-3));
        Open();
        Tap("TakeAllButton");
        Close();
    });

    ExpectUnlocks({}, [] { std::ranges::for_each(std::array{IronHelmet, IronChestplate, GoldBoots}, Wear); });
    ExpectUnlocks({"armor-set"}, [] { Wear(IronBoots); });
    ExpectUnlocks({"all-armor"}, [] {
        for (const ConstItemPtr& item : ItemSet::Items()) {
            if (item->Properties().armor.armorType != ArmorType::None) {
                Get(item->GetItemId());
                // Getting the piece is enough, so it is removed at once to keep the pack from
                // filling up.
                Pack().RemoveItem(item, 1, false);
            }
        }
    });

    ExpectUnlocks({}, [] {
        for (const Station station : {Station::Anvil, Station::ByHand, Station::Furnace, Station::PlacedBottle,
                                      Station::Sawmill, Station::Workbench})
            CraftAt(station);
    });
    // This craft fails for want of ingredients and still counts: trying the seventh station is
    // what unlocks it.
    ExpectUnlocks({"stations"}, [] { CraftAt(Station::Loom, false); });

    // Five kills but only four kinds: the second SlimeForest must not stand in for SlimeSnow.
    ExpectUnlocks({}, [] { Kill({SlimeDesert, SlimeForest, SlimeForest, SlimeHell, SlimeJungle}); });
    ExpectUnlocks({"slimes"}, [] { Kill({SlimeSnow}); });
    ExpectUnlocks({"dark-spirit"}, [] { Kill({DarkSpirit}); });
    ExpectUnlocks({"mega-skeleton"}, [] { Kill({MegaSkeleton}); });
    ExpectUnlocks({"mega-slime"}, [] { Kill({MegaSlime}); });
    ExpectUnlocks({"mega-zombie"}, [] { Kill({MegaZombie}); });
    // The last of the five bosses, so it brings its own achievement and the one for all of them.
    ExpectUnlocks({"wyvern", "bosses"}, [] { Kill({Wyvern}); });

    PlayerStatsController& stats = GetPlayer().GetPlayerStatsController();
    // The argument is an amount to add: this brings the maximum to 299, one short of the goal.
    ExpectUnlocks({}, [&] { stats.IncreaseMaxHealth(299 - stats.MaxHealth()); });
    ExpectUnlocks({"health"}, [&] { stats.IncreaseMaxHealth(1); });
    ExpectUnlocks({"day"}, [] { GetMain().GetFrameEvents().SetTime(24499); });
    ExpectUnlocks({"underworld"}, [this] {
        GetPlayer().Teleport({Spawn.x, 80});
        RunSeconds(3);
    });

    const auto before = Unlocked();
    RestartGame();
    RunFrames(3);
    EXPECT_EQ(Unlocked(), before);
    Tap("AchievementsButton");
    EXPECT_TRUE(Sees("wyvern/Unlocked") && Sees("digger") && !Sees("digger/Unlocked"));
    for (const AchievementDescription& description : LocalGamesService::Instance().Descriptions())
        EXPECT_TRUE(Engine::Sprite::Find(description.icon)) << description.icon;
}

TEST_F(AchievementTest, ProgressSurvivesARestart)
{
    using enum EntityId;
    // 4998 from the file and one dug here make 4999; the dig after the restart reaches 5000.
    EnterWithFile(FileWithDigs(1, 4998));
    DigOut(Dirt);
    Kill({SlimeDesert, SlimeForest, SlimeHell, SlimeJungle});
    CraftAt(CraftingStation::Anvil);
    CraftAt(CraftingStation::Workbench);
    ExpectUnlocks({}, [this] { RunSeconds(6); });
    EXPECT_EQ(LocalGamesService::Instance().States()[12].steps, 4999);

    RestartGame();
    const auto file = Engine::Files::ReadText(PathHelper::SavePath() / "achievements").value();
    using namespace std::string_literals;
    // One zero byte, the record count 5 as a big-endian Int32, then the length 8 (\10 is octal)
    // before the name. The s suffix matters: as a plain C string the text would end at its first
    // zero. The second 5 equals the first test's seven stations less the two crafted here.
    EXPECT_THAT(file, testing::StartsWith("\0\0\0\0\5\0\0\0\10stations\0\0\0\5\1\3\6\10\5"s));
    EnterWorld();
    // One kill is enough only if the four kinds from before the restart were read back.
    ExpectUnlocks({"slimes"}, [] { Kill({SlimeSnow}); });
    ExpectUnlocks({"digger"}, [this] {
        DigOut(Dirt);
        RunSeconds(6);
    });
}

TEST_F(AchievementTest, ADamagedFileKeepsWhatComesBeforeTheDamage)
{
    // An oversized length, a negative one and an unknown id, each behind a header that claims far
    // more records than follow. The digger record in front must still load, and one slime must not
    // complete the slimes.
    for (const auto& [id, length] : {std::pair{"slimes", 1 << 30}, {"slimes", -1}, {"unknown", 0}}) {
        SaveBytes content = FileWithDigs(std::numeric_limits<int>::max(), 77);
        ByteWriter writer(content);
        writer.String(id);
        writer.Int32(length);
        EnterWithFile(content);
        EXPECT_EQ(Dug(), 77);
        ExpectUnlocks({}, [] { Kill({EntityId::SlimeSnow}); });
    }
}

TEST_F(AchievementTest, SignedOutThereAreNoneAndTheFileIsLeftAlone)
{
    GetMain().GetPrefsManager().RateUsVoted.Set(true);
    DigOut(Dirt);
    ServiceSettings::Current().gamesServiceSignsIn = false;
    LeaveWorld();
    RunFrames(3);
    EXPECT_FALSE(Sees("AchievementsButton") || GetMain().GetPrefsManager().SocialSignedComponent.Get());
    EnterWorld();
    ExpectUnlocks({}, [] { Get(IronAnvil); });

    ServiceSettings::Current().gamesServiceSignsIn = true;
    LeaveWorld();
    RunFrames(3);
    EXPECT_TRUE(Sees("AchievementsButton"));
    EnterWorld();
    // The one dig made before signing out is still on file, so the signed-out session has not
    // overwritten it.
    EXPECT_EQ(Dug(), 1);
}

TEST_F(AchievementTest, TheVariantForTryingOutRetiresWhatIsReached)
{
    EditorAchievementWrapper trial(LocalGamesService::Instance());
    trial.Init(GetPlayer());
    Get(IronAnvil);
    DigOut(Dirt);
    RunSeconds(6);
    // This wrapper's ids are descriptive texts, unlike the service's short ones. Only the anvil
    // goal is reached; a single dig retires nothing.
    for (const auto& achievement : trial.GetAchievements())
        EXPECT_EQ(achievement->Active(), achievement->Id() != "Collect iron anvil") << achievement->Id();
}

} // namespace

} // namespace Quorvale
