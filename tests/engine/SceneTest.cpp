#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

#include <array>
#include <bit>
#include <cstdint>
#include <random>

namespace Quorvale::Engine {

namespace {

using Scene = Testing::EngineTest;

// The world transform composed again from every local one up to the root.
Affine FromScratch(const GameObject& object)
{
    const Affine local = Affine::From(object.LocalPosition(), object.LocalRotation(), object.LocalScale());
    return object.Parent() ? FromScratch(*object.Parent()) * local : local;
}

std::array<std::uint32_t, 6> Bits(const Affine& transform)
{
    std::array<std::uint32_t, 6> bits{};
    const float values[] = {transform.xAxis.x, transform.xAxis.y,  transform.yAxis.x,
                            transform.yAxis.y, transform.origin.x, transform.origin.y};
    for (std::size_t i = 0; i < bits.size(); ++i)
        bits[i] = std::bit_cast<std::uint32_t>(values[i]);
    return bits;
}

bool SameBits(const Affine& a, const Affine& b)
{
    return Bits(a) == Bits(b);
}

// Moves, turns and new parents anywhere in a tree, each between reads of any of its objects, deep ones and their
// ancestors in any order: every read gives what composing the tree afresh gives.
TEST_F(Scene, AWorldTransformFollowsEveryMoveAboveIt)
{
    GameObject& root = GameObject::Create("Root");
    GameObject& other = GameObject::Create("Other");
    std::vector<GameObject*> objects{&root, &other};
    for (int i = 0; i < 10; ++i)
        objects.push_back(&GameObject::Create("Part", objects[static_cast<std::size_t>(i / 2)]));

    std::mt19937 random(7);
    const auto pick = [&] {
        return objects[std::uniform_int_distribution<std::size_t>(0, objects.size() - 1)(random)];
    };
    const auto value = [&] { return std::uniform_real_distribution<float>(-3, 3)(random); };
    for (int step = 0; step < 2000; ++step) {
        GameObject& object = *pick();
        switch (step % 7) {
        case 0: object.SetLocalPose({value(), value()}, value() * 60, {value(), 1}); break;
        case 1: object.SetPosition({value(), value()}); break;
        case 2: object.SetLocalRotation(random() % 2 ? object.LocalRotation() : value() * 60); break;
        case 3:
            if (&object != &root && &object != &other)
                object.SetParent(random() % 2 ? &other : &root, random() % 2);
            break;
        default: ASSERT_TRUE(SameBits(object.WorldTransform(), FromScratch(object))) << "step " << step;
        }
    }
    for (const GameObject* object : objects)
        EXPECT_TRUE(SameBits(object->WorldTransform(), FromScratch(*object)));
}

} // namespace

} // namespace Quorvale::Engine
