/*
 * Kills a running game at random moments and checks that what it had reported as saved can still
 * be loaded. A round goes through KillDuring, DiedWriting and CheckSaves, in this order, as the
 * restart in CheckSaves may change the files that DiedWriting looks at. The saves and the records
 * of them carry over from round to round, so a later kill can also reveal damage to older saves.
 */
#include "core/Constants.h"
#include "endurance/Dice.h"
#include "endurance/Setting.h"
#include "endurance/Victim.h"
#include "persistence/ChunkSerializer.h"
#include "persistence/WorldHelper.h"
#include "support/GameTest.h"
#include "world/records/ChunkRecord.h"

#include <gmock/gmock.h>
#include <iostream>
#include <thread>

namespace Quorvale::Testing {
namespace {

using Activity = Victim::Activity;
using Report = Victim::Report;

// Timing decides only where a kill lands: what is checked holds wherever that is.
class Killed : public MenuTest {
protected:
    void KillDuring(Activity activity)
    {
        // The test's own game must be gone before the victim works in the same folder.
        application.reset();
        Victim victim(scratch.Path(), console);
        // Counts down the beginnings of the wanted activity: with 3 left, the kill follows the
        // third. Creating and Leaving are awaited just once.
        for (int left = activity == Activity::Creating || activity == Activity::Leaving ? 1 : dice.Between(1, 4);
             left > 0;) {
            const auto report = victim.Listen();
            ASSERT_TRUE(report) << "the game ended by itself; see " << console;
            ASSERT_NO_FATAL_FAILURE(Record(*report));
            left -= report->kind == Report::Kind::Begins && report->activity == activity;
        }
        // The ceiling is drawn first, then the delay below it, which favours short waits: a
        // ceiling of 5,000 gives 0 to 5 ms.
        std::this_thread::sleep_for(std::chrono::microseconds(dice.Between(0, dice.OneOf({5'000, 25'000, 100'000}))));
        ASSERT_TRUE(victim.Kill()) << "the game ended by itself; see " << console;
        // Reports sent before the kill may still be waiting to be read, and those saves count as
        // well.
        while (const auto report = victim.Listen())
            Record(*report);
    }

    void Record(const Report& report)
    {
        ASSERT_NE(report.kind, Report::Kind::Error) << "the game logged an error; see " << console;
        if (report.kind == Report::Kind::WorldSaved)
            savedWorlds.try_emplace(report.worldId);
        else if (report.kind == Report::Kind::ChunkSaved)
            savedWorlds[report.worldId][report.chunkX] = report.number;
        else if (report.kind == Report::Kind::PlayerSaved)
            savedPlayer = report.number;
    }

    void CheckChunks(const WorldData& world)
    {
        const auto chunk = std::make_shared<ChunkRecord>();
        for (int x = 0; x < Constants::SmallWorld.x; x += ChunkRecord::Width) {
            ASSERT_TRUE(exists(ChunkSerializer::ChunkPath(x, world.worldId))) << "column " << x;
            ChunkSerializer::Deserialize(x, world.worldId, world.randomSeed, chunk).RunToEnd();
            // Disk may be ahead of the reports, as the kill can fall between a save and its
            // report: with 7 reported, 8 passes and 6 fails. A column without a report counts as
            // 0.
            EXPECT_GE(SavingDrill::NumberOf(*chunk), savedWorlds[world.worldId][x]) << "column " << x;
        }
    }

    void CheckSaves()
    {
        RestartGame();
        const auto worlds = WorldHelper::GetSavedWorlds();
        auto players = WorldHelper::GetSavedPlayers();
        for (const auto& [worldId, chunks] : savedWorlds)
            EXPECT_THAT(worlds, testing::Contains(testing::Field(&WorldData::worldId, worldId)));
        if (!worlds.empty()) {
            ASSERT_EQ(players.size(), 1u);
            EXPECT_GE(players.front().killedEntities[SavingDrill::Tally], savedPlayer);
        }
        for (const WorldData& world : worlds) {
            // Comes before the world is entered, since playing it could write its chunks anew.
            CheckChunks(world);
            EnterWorld(world, players.front());
            LeaveWorld();
        }
        EXPECT_THAT(errors.Take(), testing::IsEmpty());

        // Keeps the worlds from piling up over the rounds. The record has to go too, or the next
        // round would miss the deleted world.
        if (worlds.size() > 1) {
            const int surplus = dice.OneOf(worlds).worldId;
            WorldHelper::DeleteWorld(surplus);
            savedWorlds.erase(surplus);
        }
    }

    // A side file, or the folder of a world that is not listed yet.
    bool DiedWriting() const
    {
        bool found = false;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch.Path())) {
            const auto& path = entry.path();
            // The time keeps leftovers of earlier rounds from being counted again.
            found |= path.extension() == ".bak" && last_write_time(path) >= roundBegan;
            found |= path.filename() == "c.0" && last_write_time(path) >= roundBegan &&
                     !exists(path.parent_path() / "WorldData");
        }
        return found;
    }

    Dice dice{Setting("BRAMBLECOT_SEED", 1)};
    std::map<int, std::map<int, int>> savedWorlds; // the numbers of the chunks, by world and column
    int savedPlayer = 0;
    std::filesystem::file_time_type roundBegan;
    // Declared before the path that is built from it, and apart from the scratch folder that
    // DiedWriting searches.
    Engine::TemporaryFolder consoleFolder;
    const std::filesystem::path console = consoleFolder.Path() / "console";
};

TEST_F(Killed, TheGameLosesNothingThatItHadSaved)
{
    constexpr int Activities = static_cast<int>(Activity::Count);
    // Unless set otherwise, there is one kill for each activity; further rounds start over with
    // the first.
    const int rounds = Setting("BRAMBLECOT_KILLS", Activities);
    int inMidWrite = 0;
    for (int round = 0; round < rounds && !HasFailure(); ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        roundBegan = std::filesystem::file_time_type::clock::now();
        // A failed ASSERT leaves only the function it stands in, so this macro is needed to end
        // the test as well.
        ASSERT_NO_FATAL_FAILURE(KillDuring(static_cast<Activity>(round % Activities)));
        inMidWrite += DiedWriting();
        CheckSaves();
    }
    std::cout << rounds << " kills, " << inMidWrite << " of them in the middle of a write\n";
}

} // namespace
} // namespace Quorvale::Testing
