#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "scenarios/developer/liquids/TestWorldAccessor.h"

#include <memory>

namespace Quorvale {

class CellMap;
class LiquidSimulationProcessor;

// Runs the game's liquid simulation in a box. The left, right and middle mouse buttons put ground, water and lava.
class TestWaterSceneController final : public Engine::Behaviour {
public:
    static constexpr int CellSize = 16; // pixels
    static constexpr int SizeX = 128;
    static constexpr int SizeY = 128;

    static constexpr Color Water{0, 0, 1, 1};
    static constexpr Color Lava{1, 1, 0, 1};
    static constexpr Color Ground{127 / 255.0f, 51 / 255.0f, 0, 1};
    static constexpr Color Obsidian{40 / 255.0f, 0, 111 / 255.0f, 1};

    explicit TestWaterSceneController(Engine::GameObject& object);

private:
    void Awake() override;
    void Start() override { OnWaterChanged(); }
    void Update() override;
    void OnDestroy() override;

    bool PlaceAtMouse();
    void Place(void (TestWorldAccessor::*edit)(Vector2i), bool isLiquid);
    static Vector2i GetVoxelPosition(Vector2 mousePosition);
    void OnWaterChanged();
    void DrawWater(int x, int y);

    TestWorldAccessor _accessor{SizeX, SizeY};
    CellMap& _map;
    std::shared_ptr<LiquidSimulationProcessor> _processor;
    bool _redrawIsDue = false; // set by the worker, under the world lock
    int _stopTick = 0;
};

} // namespace Quorvale
