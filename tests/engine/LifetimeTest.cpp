/*
 * Runs events, behaviours, routines and scene loads frame by frame and compares what happened with
 * an exact expected sequence. The behaviours write each hook into a Journal that the test owns;
 * several may share one, so its order is the order of calls across objects. RunFrames gives them
 * their starts, updates and animations, while disconnections and stale handles show without a
 * frame. Routines are coroutines that report through references to the test's locals.
 */
#include "engine/base/Event.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace Quorvale::Engine {
namespace {

using Lifetimes = Testing::EngineTest;
using testing::ElementsAre;
using Journal = std::vector<std::string>;

class Recorder final : public Behaviour {
public:
    explicit Recorder(Journal& journal) : _journal(journal) {}

private:
    void Awake() override { _journal.push_back("awake"); }
    void OnEnable() override { _journal.push_back("enable"); }
    void Start() override { _journal.push_back("start"); }
    void Update() override { _journal.push_back("update"); }
    void LateUpdate() override { _journal.push_back("late"); }
    void OnDisable() override { _journal.push_back("disable"); }
    void OnDestroy() override { _journal.push_back("destroy"); }

    // The journal belongs to the test's body, so a Recorder has to be gone before that body
    // returns: any hook run later would write to a dead vector.
    Journal& _journal;
};

// A behaviour with no frame hooks of its own, and one that has them only from the class between it and Behaviour.
class Starter : public Behaviour {
public:
    Starter(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}

protected:
    void Start() override { Note("start"); }
    void Note(std::string_view what) { _journal.push_back(_name + " " + std::string(what)); }

private:
    Journal& _journal;
    std::string _name;
};

class Stepper : public Starter {
public:
    using Starter::Starter;
    void Update() override { Note("update"); }
    void Animate() override { Note("animate"); }
};

class InheritedStepper final : public Stepper {
public:
    using Stepper::Stepper;
};

// The step is taken by value and lives in the coroutine's frame, but what it captured by reference
// must outlive the routine. A step that stops the routine still returns and reaches the co_await;
// it is then not resumed.
Routine EachFrame(std::function<void()> step)
{
    while (true) {
        step();
        co_await NextFrame{};
    }
}

// The first raise calls first, which cuts off second and adds late, so only owned follows: a
// handler removed during a raise is skipped, and one added waits for the next. Ending the owner's
// life then drops owned.
TEST(Event, SurvivesItsHandlersChangingItWhileItIsRaised)
{
    Event<int> event;
    Journal calls;
    Connection second;
    Connection late;
    const Connection first = event.Subscribe([&](int) {
        calls.push_back("first");
        second.Disconnect();
        if (!late.IsConnected())
            late = event.Subscribe([&](int) { calls.push_back("late"); });
    });
    second = event.Subscribe([&](int) { calls.push_back("second"); });
    Tracked owner;
    event.Subscribe(owner, [&](int) { calls.push_back("owned"); });

    event.Raise(1);
    owner.EndLife();
    event.Raise(2);
    EXPECT_THAT(calls, ElementsAre("first", "owned", "first", "late"));
}

TEST(Event, ReachesOnlyWhatIsSubscribedWhenRaisedAlsoAfterItWasCleared)
{
    Event<int> event;
    std::vector<int> heard;
    event.Raise(1);
    const Connection first = event.Subscribe([&](int value) { heard.push_back(value); });
    event.Raise(2);
    event.Clear();
    event.Raise(3);
    const Connection second = event.Subscribe([&](int value) { heard.push_back(-value); });
    event.Raise(4);
    EXPECT_THAT(heard, ElementsAre(2, -4));
}

// The handler destroys the event while Raise is still running on it, so Raise may not touch the
// event afterwards nor call the follower. The follower's connection outlives the event and has to
// report itself as disconnected.
TEST(Event, MayBeDestroyedByItsOwnHandler)
{
    auto event = std::make_unique<Event<>>();
    const Connection destroyer = event->Subscribe([&] { event.reset(); });
    const Connection follower = event->Subscribe([] { FAIL() << "called by an event that is gone"; });
    event->Raise();
    EXPECT_FALSE(follower.IsConnected());
}

// Under an inactive parent the child gets no hook and Find passes it over. Destroy is called
// before the first active frame, yet start, update and late still precede disable and destroy:
// that frame is finished first, and the second adds nothing.
TEST_F(Lifetimes, HooksRunInOrderFromTheFirstActivation)
{
    Journal journal;
    GameObject& parent = GameObject::Create("Parent", nullptr, false);
    GameObject::Create("Child", &parent).AddComponent<Recorder>(journal);
    RunFrames(1);
    EXPECT_FALSE(GameObject::Find("Parent/Child"));
    parent.SetActive(true);
    EXPECT_TRUE(GameObject::Find("Parent/Child"));
    parent.Destroy();
    RunFrames(2);
    EXPECT_THAT(journal, ElementsAre("awake", "enable", "start", "update", "late", "disable", "destroy"));
}

// Start is not a pass of its own: moving starts and updates in its turn before last starts, and
// animate follows once all have had that turn.
TEST_F(Lifetimes, InheritedHooksRunAndABehaviourWithoutHooksStillStartsInTurn)
{
    Journal journal;
    GameObject::Create("Still").AddComponent<Starter>(journal, "still");
    GameObject& moving = GameObject::Create("Moving");
    moving.AddComponent<InheritedStepper>(journal, "moving");
    GameObject::Create("Last").AddComponent<Starter>(journal, "last");
    RunFrames(1);
    // Off and on again within a frame: it keeps its place in no pass, and does not start twice.
    moving.SetActive(false);
    moving.SetActive(true);
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("still start", "moving start", "moving update", "last start", "moving animate",
                                     "moving update", "moving animate"));
}

// As a renderer: the passes never read it, and turning it off and on leaves the others' turns as they were.
class Inert final : public Behaviour {};

TEST_F(Lifetimes, ABehaviourWithNothingToRunLeavesTheOthersTurns)
{
    Journal journal;
    Inert& inert = GameObject::Create("Inert").AddComponent<Inert>();
    GameObject::Create("Moving").AddComponent<Stepper>(journal, "moving");
    RunFrames(1);
    inert.SetEnabled(false);
    GameObject::Create("Later").AddComponent<Stepper>(journal, "later");
    inert.SetEnabled(true);
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("moving start", "moving update", "moving animate", "moving update", "later start",
                                     "later update", "moving animate", "later animate"));
}

// One that waits for something, as a sound for its clip, and one that brings it.
class Sleeper final : public Stepper {
public:
    using Stepper::Stepper;
    void Doze(bool idle) { SetIdle(idle); }
};

class Caller final : public Behaviour {
public:
    explicit Caller(std::function<void()> call) : _call(std::move(call)) {}

private:
    void Update() override { _call(); }

    std::function<void()> _call;
};

TEST_F(Lifetimes, AnIdleBehaviourStartsButSitsOutThePassesUntilItIsWokenEvenWithinOne)
{
    Journal journal;
    bool wake = false;
    Sleeper* sleeper = nullptr;
    // Created first, so its update comes before the sleeper's. The pointer is captured by
    // reference because it is set only later, and wake keeps it from being used until then.
    GameObject::Create("Caller").AddComponent<Caller>([&] {
        if (wake)
            sleeper->Doze(false);
    });
    sleeper = &GameObject::Create("Sleeper").AddComponent<Sleeper>(journal, "sleeper");
    sleeper->Doze(true);
    RunFrames(1);
    // Turned off and on again, it is still idle.
    sleeper->SetEnabled(false);
    sleeper->SetEnabled(true);
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("sleeper start"));

    // Woken by the caller during the update pass, the sleeper still gets its update and animate in
    // that same frame; put back to idle, it adds nothing in the next.
    wake = true;
    RunFrames(1);
    wake = false;
    sleeper->Doze(true);
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("sleeper start", "sleeper update", "sleeper animate"));
}

TEST_F(Lifetimes, AHandleGoesStaleAtOnceButTheMemoryLastsTheFrame)
{
    GameObject& object = GameObject::Create("Doomed");
    const Handle<GameObject> handle = object;
    object.DestroyImmediate();
    EXPECT_FALSE(handle);
    EXPECT_THROW(handle->Name(), std::logic_error);
    EXPECT_EQ(object.Name(), "Doomed");
}

TEST_F(Lifetimes, ARoutineEndsFromInsideWithItsOwnerOrWithItsObject)
{
    Tracked owner;
    Behaviour& behaviour = Instantiate<Behaviour>("Runner");
    int selfStopped = 0, owned = 0, hosted = 0;
    // Declared before it is assigned so that the step can capture it; the step uses it on its
    // second run, when StartRoutine has already returned.
    RoutineHandle self;
    self = StartRoutine(*application, EachFrame([&] { ++selfStopped == 2 ? self.Stop() : void(); }));
    StartRoutine(owner, EachFrame([&] { ++owned == 3 ? owner.EndLife() : void(); }));
    behaviour.StartRoutine(EachFrame([&] { ++hosted == 4 ? behaviour.GetGameObject().DestroyImmediate() : void(); }));
    RunFrames(10);
    EXPECT_EQ(std::tuple(selfStopped, owned, hosted), std::tuple(2, 3, 4));
}

Routine Wait(float first, float second, char name, std::string& woken)
{
    co_await Seconds{first};
    co_await Seconds{second};
    woken += name;
}

// Both are due after one second, a by 0.75 + 0.25 and b by 0.5 + 0.5. Routine a was started first,
// but b begins its second wait at 0.5 and a only at 0.75, hence ba.
TEST_F(Lifetimes, RoutinesDueInOneFrameWakeInTheOrderTheyBeganToWait)
{
    std::string woken;
    StartRoutine(*application, Wait(0.75f, 0.25f, 'a', woken));
    StartRoutine(*application, Wait(0.5f, 0.5f, 'b', woken));
    RunFrames(60);
    EXPECT_EQ(woken, "ba");
}

// The clock sums frame lengths, whose rounding errors differ with how long it has run.
TEST_F(Lifetimes, ASecondOfEngineTimeIsOverOnItsSixtiethFrameWhicheverFrameItBegan)
{
    std::vector<double> readings;
    for (int frame = 0; frame < 1000; ++frame) {
        readings.push_back(Time::PreciseNow());
        RunFrames(1);
        if (readings.size() > 60) {
            // The reading 60 from the end was taken exactly 60 frames ago, the one 59 from the end
            // 59 frames ago. At frame 60 there are 61 readings, so the first comparison uses those
            // of frames 1 and 2.
            ASSERT_TRUE(Time::HasPassed(readings.end()[-60], 1)) << frame;
            ASSERT_FALSE(Time::HasPassed(readings.end()[-59], 1)) << frame;
        }
    }
}

Routine FailAfter(float seconds)
{
    co_await Seconds{seconds};
    throw std::runtime_error("broken");
}

// The first error arrives through the co_await and is caught here, which notes the frame; the
// second is thrown outside the try and so ends the routine.
Routine CatchThenFail(std::int64_t& caughtAt)
{
    try {
        co_await FailAfter(0.5f);
    } catch (const std::runtime_error&) {
        caughtAt = Time::FrameCount();
    }
    co_await FailAfter(0);
}

TEST_F(Lifetimes, AnErrorReachesTheAwaitingRoutineAndIsLoggedAtTheTop)
{
    std::int64_t caughtAt = 0;
    const RoutineHandle routine = StartRoutine(*application, CatchThenFail(caughtAt));
    RunSeconds(1);
    EXPECT_EQ(caughtAt, 30);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_THAT(errors.Take(), ElementsAre("broken"));
}

TEST_F(Lifetimes, AHeldSceneLoadWaitsAndThenSparesOnlyKeptObjects)
{
    const Handle<GameObject> ordinary = GameObject::Create("Ordinary");
    const Handle<GameObject> kept = GameObject::Create("Kept");
    kept->KeepAcrossScenes();
    Scenes::Register(1, "Next", [] { GameObject::Create("New"); });
    // The second argument holds the load back: progress stops at 0.9 and the old objects stay
    // alive until AllowActivation lets the next frame swap the scenes and run the registered
    // function.
    Scenes::Load(1, true);
    RunFrames(5);
    EXPECT_EQ(Scenes::LoadProgress(), 0.9f);
    EXPECT_TRUE(ordinary);

    Scenes::AllowActivation();
    RunFrames(1);
    EXPECT_EQ(Scenes::ActiveName(), "Next");
    EXPECT_TRUE(!ordinary && kept && GameObject::Find("New"));
}

} // namespace
} // namespace Quorvale::Engine
