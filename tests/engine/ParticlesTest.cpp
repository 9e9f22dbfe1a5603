/*
 * Plays effects built from small JSON texts over simulated seconds and checks how many particles
 * live and how often Stopped is raised, which Make counts in stops.
 */
#include "engine/base/Json.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

namespace Quorvale::Engine {
namespace {

class ParticlesTest : public Testing::EngineTest {
protected:
    ParticleSystem& Make(std::string_view json)
    {
        auto& system =
            GameObject::Create("Effect").AddComponent<ParticleSystem>(ParticleEffect::FromJson(Json::Parse(json)));
        system.Stopped.Subscribe(system, [this] { ++stops; });
        return system;
    }

    int stops = 0;
};

TEST_F(ParticlesTest, AStoppedEffectRunsOutAndThenSaysSoOnce)
{
    ParticleSystem& system = Make(R"({"emitters": [{"rate": 10, "life": 1}]})");
    system.Play();
    RunSeconds(3);
    // Ten births a second with a life of one second settle at about ten, one more or less by where
    // a frame falls.
    EXPECT_NEAR(system.ParticleCount(), 10, 1);

    system.Stop();
    RunSeconds(0.5f);
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_EQ(stops, 0);
    RunSeconds(2);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(stops, 1);
}

TEST_F(ParticlesTest, ABurstStartsOnEachActivationAndEndsByItself)
{
    ParticleSystem& system =
        Make(R"({"loop": false, "playOnActivation": true, "emitters": [{"burst": 7, "life": 0.2}]})");
    RunFrames(2);
    system.GetGameObject().SetActive(false);
    system.GetGameObject().SetActive(true);
    RunFrames(1);
    // Seven and not fourteen: deactivation drops the first burst, and without raising Stopped, as
    // the final count of one shows.
    EXPECT_EQ(system.ParticleCount(), 7u);
    RunSeconds(1);
    EXPECT_EQ(stops, 1);
}

TEST_F(ParticlesTest, DropsEndOnTheGroundWithASplash)
{
    // Falling at 10 a second, the drops have covered 9 at 0.9 s and meet the ground at 1.0 s; each
    // of the 4 then gives 3 splash particles, 12 in all, gone a second later.
    ParticleSystem& system = Make(R"({"loop": false, "emitters": [
        {"burst": 4, "life": 100, "speed": 10, "angle": 270, "collides": true, "splash": {"burst": 3, "life": 1}}]})");
    system.SetGround([](float) { return -10.0f; });
    system.Play();
    RunSeconds(0.9f);
    EXPECT_EQ(system.ParticleCount(), 4u);
    RunSeconds(0.2f);
    EXPECT_EQ(system.ParticleCount(), 12u);
    RunSeconds(1.1f);
    EXPECT_EQ(stops, 1);
}

} // namespace
} // namespace Quorvale::Engine
