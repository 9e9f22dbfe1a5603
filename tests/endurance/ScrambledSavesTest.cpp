/*
 * Starts the game on save files with damaged values and checks that it still comes to rest. The
 * fixture plays one furnished game, shuts it down and keeps the bytes of every file in the scratch
 * folder. Each round puts those files back, scrambles the home chunk or one small file, restarts
 * the game and taps through the menus into play. The round's seed feeds the only dice, and the
 * application is down whenever files are copied or put back.
 */
#include "catalogue/ItemSet.h"
#include "catalogue/TileSet.h"
#include "creatures/spawning/ISpawnManager.h"
#include "endurance/Dice.h"
#include "endurance/Setting.h"
#include "engine/files/Files.h"
#include "engine/files/Gzip.h"
#include "items/IBackpack.h"
#include "items/drops/DropManager.h"
#include "persistence/ChunkSerializer.h"
#include "persistence/settings/PrefsManager.h"
#include "support/GameTest.h"
#include "support/Hands.h"
#include "ui/ILoadingScreen.h"
#include "world/IBuildManager.h"
#include "world/WorldData.h"
#include "world/records/ChunkRecord.h"

#include <iostream>

namespace Quorvale::Testing {
namespace {

namespace Files = Engine::Files;
namespace Feed = Engine::Input::Feed;
using Engine::Bytes;
using Engine::Key;

// Files that still decode, but hold values that the game would never write. It may complain of them and refuse them;
// it may not crash or hang.
class ScrambledSaves : public GameTest {
protected:
    // The chunk's path and the preferences need the running game, so they come before the reset.
    // The files are read after it, when the game can no longer change them.
    ScrambledSaves()
    {
        Furnish();
        homeChunk = ChunkSerializer::ChunkPath(GetPlayer().CurrentPosChunk().x, GetWorld().GetWorldData().worldId);
        GetMain().GetPrefsManager().FirstTimeComponent.Set(false);
        GetMain().GetPrefsManager().RateUsVoted.Set(true);
        application.reset();
        for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch.Path())) {
            if (entry.is_regular_file())
                originals[entry] = Files::Read(entry).value();
            if (entry.is_regular_file() && !entry.path().filename().string().starts_with("c."))
                smallFiles.push_back(entry);
        }
        // A directory is walked in no fixed order, and the dice pick by position. Without the
        // sort, one seed could pick different files on different runs.
        std::ranges::sort(smallFiles);
    }

    void Furnish()
    {
        // Raised by 4 before each use, so the three stand at Spawn.x + 7, + 11 and + 15.
        int x = Spawn.x + 3;
        for (const ItemId id : {ItemId::Chest_forest_1, ItemId::WoodenDoorClosed, ItemId::Campfire}) {
            GetMain().GetBuildManager().Build(&GetPlayer(), MoveDirection::Right, {x += 4, Spawn.y},
                                              TileSet::GetTile(id), true, true, true);
        }
        for (const ItemId id : {ItemId::Stone, ItemId::GoldenCoin, ItemId::WoodenChestplate})
            GetPlayer().GetBackpack()->AddItem(ItemSet::GetItem(id), 1, OriginOfItem::Generated);
        for (const EntityId id : {EntityId::Guide, EntityId::Cow, EntityId::SlimeForest})
            GetMain().GetSpawnManager().SpawnEntity(id, Spawn + Vector2i(20, 1), true);
        GetMain().GetDropManager().Drop(ItemSet::GetItemClone(ItemId::Dirt), (Spawn + Vector2i(12, 1)).ToVector2(),
                                        false, false);
        GetPlayer().AddKilledEntity(EntityId::SlimeForest);
        Fill(Spawn + Vector2i(24, 8), Spawn + Vector2i(24, 9), ItemId::Water);
        RunFrames(10);
    }

    // Deletes what the last round's game left as well as what it changed, so that a round depends
    // on its own seed and not on the rounds before it.
    void RestoreFiles()
    {
        application.reset();
        for (const auto& path : Files::List(scratch.Path()))
            remove_all(path);
        for (const auto& [path, content] : originals)
            Files::Write(path, content);
    }

    // The ends of the ranges of the integers, and floats that are huge or no number.
    void Scramble(std::span<std::uint8_t> bytes, Dice& dice)
    {
        // Both random bytes are rolled whichever patch is then picked.
        const Bytes patch = dice.OneOf<Bytes>({{static_cast<std::uint8_t>(dice.Between(0, 255))},
                                               {static_cast<std::uint8_t>(dice.Between(0, 8))},
                                               {0xFF, 0xFF, 0xFF, 0xFF},
                                               {0x7F, 0xFF, 0xFF, 0xFF},
                                               {0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                                               {0x80, 0x00, 0x00, 0x00},
                                               {0x00, 0x00, 0x00, 0x00},
                                               {0x7F, 0x7F}});
        // Needs at least one byte. The patch may start anywhere and is cut off at the end: in 10
        // bytes, from offset 8, only two bytes of a four-byte patch are written. The size
        // therefore stays the same.
        const auto rest = bytes.subspan(dice.Between(0, static_cast<int>(bytes.size()) - 1));
        std::copy_n(patch.begin(), std::min(patch.size(), rest.size()), rest.begin());
    }

    void ScrambleSmallFile(Dice& dice)
    {
        const auto path = dice.OneOf(smallFiles);
        // A copy, so that the original stays whole for the rounds to come.
        Bytes content = originals[path];
        for (int left = dice.Between(1, 2); left > 0; --left)
            Scramble(content, dice);
        Files::Write(path, content);
    }

    // Either the lists at the end, or the tiles, walls and light of cells near the player.
    void ScrambleChunk(Dice& dice)
    {
        constexpr int ListBytes = 140;
        // Room for 2 MiB of unpacked chunk; a larger one gives no size, and value() throws. The
        // resize then drops the unused room, without which the last ListBytes would be padding
        // instead of the chunk's lists.
        Bytes content(2 << 20);
        content.resize(Engine::Gzip::Decompress(originals[homeChunk], content).value());
        ChunkRecord chunk;
        if (dice.OneIn(4)) {
            ChunkSerializer::Decode(content, chunk);
            // Sixty picks among 13 columns and 11 rows, 143 cells in all, so a cell may come up
            // twice. Cells are numbered row by row: column 3 of row Spawn.y - 4 is Width *
            // (Spawn.y - 4) + 3.
            for (int left = 60; left > 0; --left)
                ScrambleCell(chunk, ChunkRecord::Width * (Spawn.y + dice.Between(-4, 6)) + dice.Between(0, 12), dice);
            ChunkSerializer::Encode(chunk, content);
        } else {
            Scramble(std::span(content).last(ListBytes), dice);
        }
        Files::Write(homeChunk, Engine::Gzip::Compress(content));
    }

    // One cell in three has its wall changed, the others their tile. One id in eight comes from
    // the whole 16-bit range and may name no item; the rest are ids that exist. The casts let
    // enums hold values without a name, which is what the game must withstand when it loads them.
    static void ScrambleCell(ChunkRecord& chunk, int index, Dice& dice)
    {
        const auto anyByte = [&] { return static_cast<std::uint8_t>(dice.Between(0, 255)); };
        TileData& tile = chunk.tiles[index];
        (dice.OneIn(3) ? tile.wallId : tile.tileId) =
            dice.OneIn(8) ? static_cast<ItemId>(dice.Between(-32768, 32767)) : dice.OneOf(EnumValues<ItemId>());
        tile.tileDecorId = tile.wallDecorId = dice.OneIn(2) ? anyByte() : 0;
        tile.faceDirection = static_cast<MoveDirection>(anyByte());
        tile.brickStyle = static_cast<BrickStyle>(dice.Between(0, 5));
        tile.liquidType = static_cast<LiquidType>(dice.Between(0, 2));
        tile.depth = dice.OneIn(4) ? anyByte() : 0;
        chunk.light[index] = {anyByte(), anyByte()};
    }

    bool ComesToRest()
    {
        // Gives a tap or a restart time to take effect. Without these frames the condition could
        // be met at once by the menu that is about to be left.
        RunFrames(5);
        // The menu counts as well as the game, since a damaged world may be refused.
        return RunUntil([] {
            return (GetMain().MenuInitialized() || GetMain().GameInitialized()) &&
                   !GetMain().GetLoadingScreen().IsShown();
        });
    }

    static bool TapIfShown(std::string_view path)
    {
        const bool shown = Hands::Sees(path);
        if (shown)
            Hands::Tap(path);
        return shown;
    }

    void PlayALittle(Dice& dice)
    {
        Feed::KeyDown(Key::D);
        for (int tap = 0; tap < 8; ++tap) {
            Feed::FingerDown(0, Vector2i{dice.Between(540, 740), dice.Between(260, 460)}.ToVector2());
            // A tap of one frame or a hold of forty, with D held down throughout.
            RunFrames(dice.OneOf({1, 40}));
            Feed::FingerUp(0);
            RunFrames(2);
        }
        // D would otherwise stay down while the buttons below are tapped.
        Feed::ReleaseAll();
        for (const char* button : {"BackpackButton(Clone)", "QuestButton"}) {
            if (TapIfShown(button))
                Hands::Press(Key::Escape);
        }
        Hands::Press(Key::Escape);
        TapIfShown("MapButton");
        RunFrames(10);
    }

    std::map<Files::Path, Bytes> originals;
    std::vector<Files::Path> smallFiles;
    Files::Path homeChunk;
};

TEST_F(ScrambledSaves, NeitherCrashNorHangTheGame)
{
    // By default the seeds run from 1 to 20. To repeat one round alone, set the seed to the number
    // printed last and the scrambles to 1.
    const int first = Setting("BRAMBLECOT_SEED", 1);
    const int rounds = Setting("BRAMBLECOT_SCRAMBLES", 20);
    for (int seed = first; seed < first + rounds; ++seed) {
        std::cout << "seed " << seed << '\n' << std::flush; // for a crash
        Dice dice(seed);
        RestoreFiles();
        if (dice.OneIn(3))
            ScrambleChunk(dice);
        else
            ScrambleSmallFile(dice);

        RestartGame();
        EXPECT_TRUE(ComesToRest());
        TapIfShown("LaterButton");
        // Stops at the first button that is not shown, so a save that the menu does not offer ends
        // the round without a failure.
        if (TapIfShown("PlayButton") && TapIfShown("PlayerButton") && TapIfShown("WorldButton")) {
            EXPECT_TRUE(ComesToRest()) << "seed " << seed;
            if (GetMain().GameInitialized())
                PlayALittle(dice);
        }
    }
    // Complaints about damaged files are allowed, so the logged errors are taken and dropped. The
    // game is shut down first, so that what it logs on its way out goes too.
    application.reset();
    errors.Take();
}

} // namespace
} // namespace Quorvale::Testing
