/*
 * Runs the game on a disk that refuses writes, through a file size limit or through withdrawn
 * write permissions, as the test parameter says. The fixture first lets the game save a Stone on
 * the healthy disk. The tests then break the disk, mostly leave Sand as a second trace, and mend
 * it again. Which trace is found afterwards tells which save the game went back to.
 */
#include "catalogue/ItemSet.h"
#include "engine/files/Files.h"
#include "items/IBackpack.h"
#include "persistence/WorldHelper.h"
#include "persistence/settings/PrefsManager.h"
#include "support/GameTest.h"
#include "support/Hands.h"
#include "ui/ILoadingScreen.h"

#include <csignal>
#include <gmock/gmock.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Quorvale::Testing {
namespace {

namespace fs = std::filesystem;
using namespace Hands;
using testing::IsEmpty;
using testing::Not;

// Makes even root obey the permission to write. It holds for this thread and those that it starts.
class BoundByPermissions {
protected:
    BoundByPermissions()
    {
        syscall(SYS_capget, &_header, _before.data());
        // Only the effective set loses the bit; the permitted set keeps it, which is what lets the
        // destructor raise it again. CAP_DAC_OVERRIDE is 1, so this clears mask 2 in element 0.
        auto bound = _before;
        bound[CAP_TO_INDEX(CAP_DAC_OVERRIDE)].effective &= ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
        syscall(SYS_capset, &_header, bound.data());
    }

    ~BoundByPermissions() { syscall(SYS_capset, &_header, _before.data()); }

private:
    // Process id 0 means the calling thread, so construction and destruction must happen on the
    // same one.
    __user_cap_header_struct _header{_LINUX_CAPABILITY_VERSION_3, 0};
    std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> _before{};
};

enum class Fault { Full, ReadOnly };

// Bases are built in this order and destroyed in reverse: the capability is gone before GameTest
// can start a thread, and comes back after GameTest has ended.
class BadDisk : private BoundByPermissions, public GameTest, public testing::WithParamInterface<Fault> {
protected:
    static constexpr Vector2i Mark = Spawn + Vector2i(0, 20);
    static constexpr float AutosaveSeconds = 11;

    BadDisk()
    {
        getrlimit(RLIMIT_FSIZE, &_sizeLimit);
        Leave(ItemId::Stone);
        RunSeconds(AutosaveSeconds);
    }

    // Runs while the inherited scratch folder still exists, so that it can be written to and
    // removed again.
    ~BadDisk() override { SetBroken(false); }

    // A full disk takes the first few bytes of a file and refuses the rest.
    void SetBroken(bool broken)
    {
        if (GetParam() == Fault::Full) {
            // Only the soft limit drops, to 3 bytes. The hard limit stays, or an ordinary user
            // could not raise the soft one again.
            const rlimit limit{broken ? 3 : _sizeLimit.rlim_cur, _sizeLimit.rlim_max};
            // By default this signal ends the process; ignored, it turns into a failed write that
            // the game can handle.
            std::signal(SIGXFSZ, SIG_IGN);
            setrlimit(RLIMIT_FSIZE, &limit);
            return;
        }
        const auto change = broken ? fs::perm_options::remove : fs::perm_options::add;
        // The folder itself counts too: without its write permission no file in it can be created,
        // renamed or deleted.
        fs::permissions(scratch.Path(), fs::perms::owner_write, change);
        for (const auto& entry : fs::recursive_directory_iterator(scratch.Path()))
            fs::permissions(entry, fs::perms::owner_write, change);
    }

    // A trace in the world and one with the player.
    static void Leave(ItemId block)
    {
        Fill(Mark, Mark, block);
        GetPlayer().GetBackpack()->AddItem(ItemSet::GetItem(block), 1, OriginOfItem::Generated);
    }

    static bool Finds(ItemId block)
    {
        return GetWorld().GetTileData(Mark).tileId == block && GetPlayer().GetBackpack()->ContainsItem(block);
    }

    bool Shows(std::string_view path)
    {
        return RunUntil([path] { return Sees(path) && !GetMain().GetLoadingScreen().IsShown(); });
    }

    // Every file's checksum.
    std::map<fs::path, std::size_t> Contents() const
    {
        // Comparing whole maps also notices files that were added or removed, such as a stub of 3
        // bytes.
        std::map<fs::path, std::size_t> files;
        for (const auto& entry : fs::recursive_directory_iterator(scratch.Path())) {
            if (entry.is_regular_file())
                files[entry] = std::hash<std::string>()(*Engine::Files::ReadText(entry));
        }
        return files;
    }

private:
    rlimit _sizeLimit{};
};

TEST_P(BadDisk, PlayGoesOnAndTheNextSaveMakesUpForIt)
{
    SetBroken(true);
    Leave(ItemId::Sand);
    RunSeconds(AutosaveSeconds);
    EXPECT_THAT(errors.Take(), Not(IsEmpty()));
    GetPlayer().Teleport(Spawn + Vector2i(400, 0));
    RunSeconds(3);
    // The chunk has left memory while it could not be saved, so the Sand found at the end cannot
    // come from a chunk that simply stayed loaded.
    ASSERT_FALSE(GetWorld().GetChunk(Mark));

    SetBroken(false);
    errors.Take();
    GetPlayer().Teleport(Spawn + Vector2i(200, 0));
    RunSeconds(AutosaveSeconds);
    GetPlayer().Teleport(Spawn);
    RunSeconds(3);
    RestartGame();
    EnterWorld();
    EXPECT_TRUE(Finds(ItemId::Sand));
}

TEST_P(BadDisk, LeavingAndQuittingEndAndTheOldSavesStayWhole)
{
    GetMain().GetPrefsManager().RateUsVoted.Set(true);
    const auto before = Contents();
    SetBroken(true);
    Leave(ItemId::Sand);
    Press(Engine::Key::Escape);
    Tap("ExitButton");
    ASSERT_TRUE(Shows("PlayWindow"));
    EXPECT_THAT(errors.Take(), Not(IsEmpty()));

    EnterWorld();
    Leave(ItemId::Sand);
    // The second way out: the game ends from within the world, without passing through the menu.
    RestartGame();
    EXPECT_THAT(errors.Take(), Not(IsEmpty()));

    SetBroken(false);
    EXPECT_EQ(Contents(), before);
    EnterWorld();
    EXPECT_TRUE(Finds(ItemId::Stone));
}

TEST_P(BadDisk, AWorldThatCannotBeCreatedLeadsBackToTheMenuAndLeavesNothingBehind)
{
    GetMain().GetPrefsManager().RateUsVoted.Set(true);
    GetMain().GetPrefsManager().FirstTimeComponent.Set(false);
    LeaveWorld();
    ASSERT_TRUE(Shows("PlayWindow"));
    SetBroken(true);
    for (const char* button :
         {"PlayButton", "CreateCharacterButton", "EnterButton", "CreateWorldButton", "EnterButton"})
        Tap(button);
    EXPECT_TRUE(Shows("SelectWorldWindow"));
    EXPECT_THAT(errors.Take(), Not(IsEmpty()));

    SetBroken(false);
    // The one world and one player are those of the fixture; the failed attempt must not be
    // listed.
    EXPECT_EQ(WorldHelper::GetSavedWorlds().size(), 1u);
    EXPECT_EQ(WorldHelper::GetSavedPlayers().size(), 1u);
    Tap("CreateWorldButton");
    Tap("EnterButton");
    EXPECT_TRUE(Shows("HotbarViewer"));
}

INSTANTIATE_TEST_SUITE_P(, BadDisk, testing::Values(Fault::Full, Fault::ReadOnly),
                         [](const auto& test) { return test.param == Fault::Full ? "Full" : "ReadOnly"; });

} // namespace
} // namespace Quorvale::Testing
