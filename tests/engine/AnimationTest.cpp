/*
 * Checks rigs, curves and the animator on small rig files kept as text in memory. Load hands them
 * to RigData::Load through a callback that gives an empty Json for an unknown name. The fixture
 * puts the rig "Kind" on a body and gathers the names of the clip events raised. The tests set
 * switches and triggers, move time on with Step or RunSeconds, and compare angles, states and
 * events.
 */
#include "engine/animation/Animator.h"
#include "engine/base/Json.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"
#include "gmock/gmock.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace Quorvale::Engine {

namespace {

using testing::ElementsAre;

// Family, Kind and Armless are sound. The other four hold one fault each: a parent that does not
// exist, key times that run back from 0.5 to 0.2, a property that does not exist, and a file that
// extends itself.
const std::map<std::string, std::string> Files{
    {"Family", R"({
        "bones": {"Hand": {"parent": "Arm", "sprite": "hand", "order": 1},
                  "Arm": {"at": [1, 2], "angle": 10, "sprite": "arm", "order": 7},
                  "Leg": {"sprite": "Shared/leg", "order": 3}},
        "clips": {"idle": {},
                  "walk": {"Arm.angle": [20, -20], "Leg.angle": 30},
                  "swing": {"length": 0.5, "Arm.angle": 90, "events": {"Blow": 0.5}},
                  "attack": {"loop": false, "events": {"Finish": 1, "Launch": 0.5}}},
        "layers": [[{"clip": "attack", "trigger": "Attack"}, {"clip": "walk", "when": "IsWalking"}, {"clip": "idle"}],
                   [{"trigger": "Reset"}, {"clip": "swing", "when": "IsSwinging", "finish": true, "speed": "Speed"}]]})"},
    {"Kind", R"({"extends": "Family", "sprites": "Atlas/Kind_", "bones": {"Arm": {"at": [5, 5]}}})"},
    {"Armless", R"({"extends": "Family", "bones": {"Arm": null}})"},
    {"Orphan", R"({"bones": {"Hat": {"parent": "Haed"}}})"},
    {"Backwards", R"({"bones": {"A": {}}, "clips": {"c": {"A.x": [[0.5, 1], [0.2, 0]]}}})"},
    {"Typo", R"({"bones": {"A": {}}, "clips": {"c": {"A.angel": 1}}})"},
    {"Circular", R"({"extends": "Circular"})"},
};

std::shared_ptr<const RigData> Load(const std::string& name)
{
    return RigData::Load(
        name, [](const std::string& stem) { return Files.contains(stem) ? Json::Parse(Files.at(stem)) : Json(); });
}

class Animation : public Testing::EngineTest {
protected:
    Animation()
    {
        animator.ClipEventReached.Subscribe(animator, [this](std::string_view name) { events.emplace_back(name); });
    }

    float Angle(std::string_view bone) const { return animator.GetRig().Bone(bone)->LocalRotation(); }

    // Declared before the animator, which is made on it.
    GameObject& body = GameObject::Create("Body");
    Animator& animator = body.AddComponent<Animator>(Rig(body, Load("Kind")));
    std::vector<std::string> events;
};

TEST_F(Animation, AKindChangesOnlyWhatItNames)
{
    const Rig& rig = animator.GetRig();
    // The hand has no place of its own, so it sits at the arm's, which Kind moves from (1, 2) to
    // (5, 5). The arm's angle of 10 is not named by Kind and stays.
    EXPECT_EQ(rig.Bone("Hand")->Position(), Vector2(5, 5));
    EXPECT_EQ(Angle("Arm"), 10);
    // Sorted by their order, 1, 3 and 7, not as the file lists them.
    EXPECT_THAT(rig.Parts(), ElementsAre(rig.Part("Hand"), rig.Part("Leg"), rig.Part("Arm")));
    // The prefix goes before a bare name only; one that already has a folder, such as the leg's,
    // is kept.
    EXPECT_EQ(rig.Data().bones[rig.Data().FindBone("Arm")].sprite, "Atlas/Kind_arm");
    EXPECT_EQ(rig.Data().bones[rig.Data().FindBone("Leg")].sprite, "Shared/leg");
    // Taking away the arm takes its child, the hand, with it and leaves the leg.
    EXPECT_EQ(Load("Armless")->bones.size(), 1u);
}

TEST_F(Animation, FaultyFilesAreRefusedByName)
{
    for (const std::string name : {"Orphan", "Backwards", "Typo", "Circular", "Missing"})
        EXPECT_THAT([&] { Load(name); }, testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(name)));
}

TEST_F(Animation, CurvesMeetTheirKeysAndNeverOvershoot)
{
    // The steep rise to 9 followed by a slight one to 10 would carry a plain smooth curve past 10.
    // The loop also runs from the last key over the end to the first, so times 0 and 1 must agree.
    const Curve loop({{0.1f, 0}, {0.2f, 9}, {0.6f, 10}}, true);
    EXPECT_FLOAT_EQ(loop.At(0.2f), 9);
    EXPECT_NEAR(loop.At(0), loop.At(1), 1e-4);
    for (float time = 0; time < 1; time += 0.01f)
        EXPECT_NEAR(loop.At(time), 5, 5.0001) << time;
}

// The animator keeps where each track found its time; whatever it kept, the value is the one a fresh search gives,
// to the bit.
TEST_F(Animation, ACurveStartedFromAKeptSegmentGivesTheSearchedValue)
{
    const Curve loop({{0.1f, 0.3f}, {0.2f, 9.1f}, {0.6f, -2.7f}}, true);
    const Curve once({{0.25f, 1.3f}, {0.5f, 3.7f}, {0.75f, -2.9f}}, false);
    const Curve single({{0.5f, 7}}, false);
    // Times that go back, repeat, leave the range or are no number, so that the segment kept from
    // one is often wrong for the next.
    const float times[] = {0,    0.01f, 0.1f, 0.15f, 0.2f,  0.2f,  0.21f, 0.9f,  0.99f,         0.02f, 0.6f,
                           0.3f, -1,    2,    0.5f,  0.75f, 0.25f, 0.74f, 0.76f, std::nanf(""), 0.4f};
    for (const Curve* curve : {&loop, &once, &single}) {
        for (std::uint32_t start : {0u, 1u, 3u, 1000u}) {
            std::uint32_t segment = start;
            for (float time : times) {
                // Made anew for each time, since At may change the segment it is given.
                std::uint32_t pastTheEnd = 1u << 31; // searches from scratch
                const float searched = curve->At(time, pastTheEnd);
                // Compared as bits, because a NaN never equals itself and 0 equals -0.
                EXPECT_EQ(std::bit_cast<std::uint32_t>(curve->At(time)), std::bit_cast<std::uint32_t>(searched));
                const float hinted = curve->At(time, segment);
                EXPECT_TRUE(std::bit_cast<std::uint32_t>(hinted) == std::bit_cast<std::uint32_t>(searched))
                    << time << " from " << start << ": " << hinted << " against " << searched;
            }
        }
    }
}

TEST_F(Animation, OneLongFrameRaisesEveryEventOnceAndInOrder)
{
    animator.SetTrigger("Attack");
    // One step past both events, at 0.5 and 1. The file lists Finish first, so the order comes
    // from their times.
    animator.Step(5);
    EXPECT_THAT(events, ElementsAre("Launch", "Finish"));
    RunSeconds(3);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(animator.CurrentState(0).clip, "idle");
}

TEST_F(Animation, ABodyPutAwayByAnEventForgetsTheRestOfItsClip)
{
    // The fixture subscribed first, so Launch is noted before the body is put away; Finish, due in
    // the same step, must not follow.
    animator.ClipEventReached.Subscribe(animator, [this](std::string_view) { body.SetActive(false); });
    animator.SetBool("IsWalking", true);
    animator.SetTrigger("Attack");
    animator.Step(5);
    body.SetActive(true);
    RunSeconds(2);
    EXPECT_THAT(events, ElementsAre("Launch"));
    // Idle and not walk: the switch set before the body was put away is forgotten too.
    EXPECT_EQ(animator.CurrentState(0).clip, "idle");
}

TEST_F(Animation, AnUpperLayerFadesInOverItsOwnTracksOnly)
{
    animator.SetBool("IsWalking", true);
    animator.Step(1);
    animator.SetBool("IsSwinging", true);
    animator.Step(0.05f);
    // Halfway through a fade of 0.1 seconds: the swing's 90 and the walk's 20 meet at 55, on top
    // of the arm's own 10. The tolerance allows for the walk moving on meanwhile.
    EXPECT_NEAR(Angle("Arm"), 10 + (90 + 20) / 2.0, 1);
    animator.Step(0.05f);
    EXPECT_FLOAT_EQ(Angle("Arm"), 100);
    // The swing has no track for the leg, which keeps the walk's angle.
    EXPECT_FLOAT_EQ(Angle("Leg"), 30);
}

TEST_F(Animation, AReleasedSwingFinishesItsLoopUnlessReset)
{
    animator.SetFloat("Speed", 2);
    animator.SetBool("IsSwinging", true);
    animator.Step(0.3f);
    // At speed 2 the clip of 0.5 seconds lasts 0.25, so 0.3 seconds are 1.2 loops. One Blow has
    // been raised by then; the second comes from finishing the loop after the release.
    EXPECT_FLOAT_EQ(animator.CurrentState(1).length, 0.25f);
    EXPECT_FLOAT_EQ(animator.CurrentState(1).normalizedTime, 1.2f);
    animator.SetBool("IsSwinging", false);
    RunSeconds(1);
    EXPECT_THAT(events, ElementsAre("Blow", "Blow"));
    EXPECT_EQ(animator.CurrentState(1).clip, "");

    animator.SetBool("IsSwinging", true);
    animator.Step(0.05f);
    animator.SetBool("IsSwinging", false);
    // Cuts the swing off 0.05 seconds in, before its Blow, so the count stays at two.
    animator.SetTrigger("Reset");
    RunSeconds(1);
    EXPECT_EQ(events.size(), 2u);
}

} // namespace

} // namespace Quorvale::Engine
