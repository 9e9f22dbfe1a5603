#include "core/IFrameEvents.h"
#include "core/pools/PoolManager.h"
#include "engine/animation/Rig.h"
#include "entities/ILivingCreatureStatsController.h"
#include "entities/LivingCreatureController.h"
#include "entities/views/ExplodingCorpseController.h"
#include "entities/views/LivingCreatureGO.h"
#include "rendering/ChunkletCuller.h"
#include "support/ArenaTest.h"
#include "world/IChunk.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <ostream>

namespace Quorvale::Testing {
namespace {

struct Outcome {
    int creatures = 0;
    int hits = 0;
    std::uint64_t digest = 0; // of every creature's place and health, and of each hit

    bool operator==(const Outcome&) const = default;

    friend std::ostream& operator<<(std::ostream& out, const Outcome& outcome)
    {
        return out << outcome.creatures << " creatures, " << outcome.hits << " hits, digest " << std::hex
                   << outcome.digest << std::dec;
    }
};

// A night with walkers, hoppers, fliers and animals round the player, who strikes none of them.
class Crowd final : public ArenaTest {
public:
    // The world is entered this many frames later by the game's clock: a slow machine spends longer loading.
    Crowd(int count, int framesLater)
    {
        constexpr EntityId Kinds[] = {EntityId::ZombieForest, EntityId::SlimeForest, EntityId::BatForest,
                                      EntityId::Pig};
        RunFrames(framesLater);
        SetNight(true);
        for (int i = 0; i < count; ++i)
            Add(Kinds[i % std::size(Kinds)], {i * 37 % 61 - 30, 1});
    }

    Outcome Fight(int ticks, const std::function<void()>& eachFrame)
    {
        for (int frame = 0; frame < ticks * 60 / IFrameEvents::TicksInSecond(); ++frame) {
            if (eachFrame)
                eachFrame();
            RunFrames(1);
        }
        Outcome outcome{.creatures = static_cast<int>(Creatures().size()), .hits = static_cast<int>(hits.size())};
        const auto mix = [&](float value) {
            outcome.digest = (outcome.digest ^ std::bit_cast<std::uint32_t>(value)) * 0x100000001b3;
        };
        for (const ILivingCreature* creature : Creatures()) {
            mix(creature->TrPosition().x);
            mix(creature->TrPosition().y);
            mix(creature->StatsController().Health());
        }
        for (const Hit& hit : hits)
            mix(hit.damage);
        return outcome;
    }

    // Every shown chunklet meshed again, as if each had changed.
    static void RedrawAll()
    {
        for (IChunk* chunk : GetWorld().Chunks()) {
            for (int row = 0; row < IChunk::ChunkletCount; ++row)
                GetWorld().AddRenderChunlets(Constants::ChunkletSizeX / 2, row * Constants::ChunkletSizeY, *chunk);
        }
    }

    // The pieces of a body fly apart, as when a creature dies, here those of the player's.
    static void BurstABody()
    {
        const LivingCreatureGO* body = GetPlayer().GetLivingCreatureController().GetEntityGO();
        GetMain().GetPoolManager().Get<ExplodingCorpseController>()->StartExploding({1, 0}, body->GetRig().Parts());
    }

private:
    void TestBody() override {}
};

// Now and then.
std::function<void()> Every20Frames(void (*deed)())
{
    return [deed, frame = 0]() mutable {
        if (++frame % 20 == 0)
            deed();
    };
}

// The game's rules follow its ticks and its seed alone: not what is drawn, nor when, nor how long the start took.
TEST(Crowd, FightsTheSameWhateverIsDrawnAndWheneverTheWorldWasEntered)
{
    constexpr int Count = 20;
    constexpr int Ticks = 400;
    struct Run {
        const char* name;
        int framesLater;
        std::function<void()> eachFrame;
    };
    const Run runs[] = {
        {"entered later", 300, {}},
        {"with every chunklet redrawn now and then", 0, Every20Frames(Crowd::RedrawAll)},
        {"with new chunks never drawn", 0, ChunkletCuller::Disable},
        {"with bodies bursting", 0, Every20Frames(Crowd::BurstABody)},
    };
    const Outcome expected = Crowd(Count, 0).Fight(Ticks, {});
    for (const auto& [name, framesLater, eachFrame] : runs)
        EXPECT_EQ(Crowd(Count, framesLater).Fight(Ticks, eachFrame), expected) << name;
}

} // namespace
} // namespace Quorvale::Testing
