/*
 * Mouse edits and the simulation processor work on the same tile grid, whose cells are copied as
 * colours into a CellMap. WaterChanged only raises a flag, which the next Update turns into a full
 * redraw; an edited cell is drawn at once.
 */
#include "scenarios/developer/liquids/TestWaterSceneController.h"

#include "core/MathHelper.h"
#include "core/threads/ThreadProcessor.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "scenarios/developer/liquids/CellMap.h"
#include "world/liquids/LiquidSimulationProcessor.h"

#include <utility>

namespace Quorvale {
namespace {

constexpr int PauseAfterPlacing = 10; // frames

} // namespace

TestWaterSceneController::TestWaterSceneController(Engine::GameObject& object)
    : _map(object.Child("Cells").AddComponent<CellMap>(Vector2i(SizeX, SizeY), CellSize)),
      _processor(std::make_shared<LiquidSimulationProcessor>(_accessor))
{
}

void TestWaterSceneController::Awake()
{
    _processor->WaterChanged.Subscribe(*this, [this] { _redrawIsDue = true; });
    ThreadProcessor::Instance().StarPool();
}

void TestWaterSceneController::Update()
{
    // The flag is cleared before the redraw, so a change signalled while drawing is kept for the
    // next frame.
    if (std::exchange(_redrawIsDue, false))
        OnWaterChanged();
    // The frame of an edit still ticks; the next ten only count down, with neither edits nor
    // ticks. Redraws go on, as they come first.
    if (_stopTick > 0) {
        --_stopTick;
        return;
    }
    if (PlaceAtMouse())
        _stopTick = PauseAfterPlacing;
    _processor->Tick();
}

void TestWaterSceneController::OnDestroy()
{
    _processor->Clear();
    // When the application quits, the scheduler has stopped and gone before the scene.
    if (auto* threads = Engine::FindObjectOfType<ThreadProcessor>())
        threads->StopPool();
}

bool TestWaterSceneController::PlaceAtMouse()
{
    using Engine::MouseButton;
    // With several buttons held, only the first match in this order acts.
    if (Engine::Input::IsHeld(MouseButton::Left))
        Place(&TestWorldAccessor::PutGround, false);
    else if (Engine::Input::IsHeld(MouseButton::Right))
        Place(&TestWorldAccessor::PutWater, true);
    else if (Engine::Input::IsHeld(MouseButton::Middle))
        Place(&TestWorldAccessor::PutLava, true);
    else
        return false;
    return true;
}

void TestWaterSceneController::Place(void (TestWorldAccessor::*edit)(Vector2i), bool isLiquid)
{
    const Vector2i cell = GetVoxelPosition(Engine::Input::MousePosition());
    (_accessor.*edit)(cell);
    // The tile is edited first, so that the processor finds the new state in the accessor.
    _processor->UpdateWater(cell, isLiquid);
    DrawWater(cell.x, cell.y);
}

Vector2i TestWaterSceneController::GetVoxelPosition(Vector2 mousePosition)
{
    // Pixel 40 falls in cell 2. Rounding down sends -5 to cell -1, outside the grid, where a plain
    // cast would give cell 0.
    return {MathHelper::Floor(mousePosition.x / CellSize), MathHelper::Floor(mousePosition.y / CellSize)};
}

void TestWaterSceneController::OnWaterChanged()
{
    for (int x = 0; x < SizeX; ++x) {
        for (int y = 0; y < SizeY; ++y)
            DrawWater(x, y);
    }
}

void TestWaterSceneController::DrawWater(int x, int y)
{
    // Empty outside the grid, which also guards CellMap::At, as that checks no bounds.
    const auto cell = _accessor.GetWaterCell(x, y);
    if (!cell)
        return;
    const auto fill = [](int mass) {
        return static_cast<float>(TestWorldAccessor::WaterLevelToInt(mass)) / TestWorldAccessor::FullLevel;
    };
    // An empty cell ends in the lava case with a fill of 0, so it shows nothing.
    if (cell->IsGround())
        _map.At(x, y) = {cell->isObsidian ? Obsidian : Ground, 1};
    else if (fill(cell->water) > 0)
        _map.At(x, y) = {Water, fill(cell->water)};
    else
        _map.At(x, y) = {Lava, fill(cell->lava)};
}

} // namespace Quorvale
