/*
 * Connects named buttons and toggles to free functions that act on the running game. No state is
 * kept here: each handler asks Main::Instance() for the world, player or manager it needs at the
 * time of the click. Steps that need a player are skipped when there is none.
 */
#include "scenarios/developer/panels/DebugButtons.h"

#include "core/IFrameEvents.h"
#include "core/Main.h"
#include "core/MathHelper.h"
#include "creatures/kinds/PeacefulEntity.h"
#include "creatures/spawning/ISpawnManager.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Toggle.h"
#include "persistence/settings/PrefsManager.h"
#include "player/IPlayerClient.h"
#include "player/Player.h"
#include "progression/quests/NotificationManager.h"
#include "progression/quests/QuestJournal.h"
#include "scenarios/developer/panels/DebugSpawning.h"
#include "ui/Toolkit.h"
#include "world/IChunk.h"
#include "world/IWorld.h"

namespace Quorvale {
namespace {

constexpr int HalfADay = 12000; // ticks of the game
constexpr int PastTheTurn = 1000;
constexpr std::int64_t Minute = 60 * Engine::Time::TicksPerSecond;
// The product is cut to whole minutes before it becomes ticks; a TimeBetweenQuest of 1.5 would
// give 90 minutes.
constexpr std::int64_t QuestInterval = static_cast<std::int64_t>(QuestJournal::TimeBetweenQuest * 60) * Minute;

// Null means either no players or a first player that is not a T, so callers need a single check.
template <class T>
T* FirstPlayer()
{
    const auto& players = Main::Instance().GetWorld().Players();
    return players.empty() ? nullptr : dynamic_cast<T*>(players.front());
}

const char* Spelled(bool value)
{
    return value ? "True" : "False";
}

void SkipToNextDayOrNight()
{
    IFrameEvents& clock = Main::Instance().GetFrameEvents();
    // Goes to the next multiple of 12000 and 1000 beyond it. At 5000 this adds 8000 and arrives at
    // 13000; at 12500 it adds 12500 and arrives at 25000.
    clock.AddTime(HalfADay + PastTheTurn - MathHelper::Mod(clock.Time(), HalfADay));
}

// With the setter as a template argument, each instance is a plain function of a bool, which
// onSwitch can take as a pointer.
template <void (Player::*Set)(bool)>
void SwitchPlayer(bool on)
{
    if (Player* player = FirstPlayer<Player>())
        (player->*Set)(on);
}

void DisableSpawning(bool disable)
{
    Main::Instance().GetSpawnManager().SetDisableTickSpawn(disable);
    Log::Info("Disable Tick Spawn:{}", Spelled(disable));
}

void MakeFoesIdle(bool idle)
{
    for (const IChunk* chunk : Main::Instance().GetWorld().Chunks()) {
        // Loops over a copy, so the iteration stays valid even if the chunk's own list changes
        // meanwhile.
        for (ILivingCreature* creature : std::vector(chunk->Entities())) {
            auto* foe = dynamic_cast<PeacefulEntity*>(creature);
            if (foe && foe->Behavior() == EntityBehavior::Hostile)
                foe->MakeIdle(idle);
        }
    }
    // Only creatures already present were made idle, so new spawns are held back too.
    // DisableSpawning sets the same switch, and the later call of the two decides.
    Main::Instance().GetSpawnManager().SetDisableTickSpawn(idle);
    Log::Info("Set idle action to hostile entities: {}", Spelled(idle));
}

void SpawnAll()
{
    const Player* player = FirstPlayer<Player>();
    if (!player)
        return;
    for (const EntityId kind : DebugSpawning::CreatureKinds()) {
        Log::Info("EntityId{}", kind);
        DebugSpawning::SpawnBefore(*player, kind, DebugSpawning::Swimmers::StayDry);
    }
}

void SetQuestClock(std::int64_t nextQuest, std::int64_t lastChange)
{
    PrefsManager& prefs = Main::Instance().GetPrefsManager();
    prefs.NextQuest.Set(nextQuest);
    prefs.LastQuestChanged.Set(lastChange);
}

void AddQuest()
{
    const std::int64_t now = Engine::Time::UtcTicks();
    // The next quest is due now, and the last change lies a full interval back. The clock is set
    // even without a player; only filling the journal needs one.
    SetQuestClock(now, now - QuestInterval);
    if (const auto* player = FirstPlayer<IPlayerClient>(); player && player->GetQuestJournal())
        player->GetQuestJournal()->FillQuests();
}

// A quest is overdue, and one can be swapped in a minute.
void SetTimeForQuest()
{
    const std::int64_t now = Engine::Time::UtcTicks();
    // The last change plus the interval comes to now plus one minute, which is when the wait for a
    // swap is over.
    SetQuestClock(now - Minute, now - QuestInterval + Minute);
    Main::Instance().GetNotificationManager().ScheduleNotification(now - Minute);
}

} // namespace

DebugButtons::DebugButtons(Engine::GameObject& object)
{
    // These helpers capture the constructor's locals, but only the plain function pointer is
    // handed to the subscription, so nothing refers to them later.
    const auto onClick = [&](std::string_view name, void (*action)()) {
        Ui::Find<Ui::Button>(object, name).Clicked.Subscribe(*this, action);
    };
    onClick("Time", SkipToNextDayOrNight);
    onClick("SpawnAll", SpawnAll);
    onClick("AddQuest", AddQuest);
    onClick("SetTimeForQuest", SetTimeForQuest);

    const auto onSwitch = [&](std::string_view name, void (*action)(bool)) {
        Ui::Find<Ui::Toggle>(object, name).ValueChanged.Subscribe(*this, action);
    };
    onSwitch("Fly", SwitchPlayer<&Player::SetFly>);
    onSwitch("IgnoreCollide", SwitchPlayer<&Player::SetIgnoreCollisions>);
    onSwitch("Immortality", SwitchPlayer<&Player::SetImmortality>);
    onSwitch("NoSpawns", DisableSpawning);
    onSwitch("Idle", MakeFoesIdle);
}

} // namespace Quorvale
