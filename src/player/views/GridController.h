#pragma once

#include "engine/graphics/Renderer.h"

namespace Quorvale {

// Outlines the cells within the player's reach, around the cell that its object stands on.
class GridController final : public Engine::Renderer {
public:
    GridController() { SetSortingLayer(Engine::SortingLayer::Cursor); }

    void Enable();
    void Disable();
    // White while the touched cell is in reach, else red.
    void SetRange(bool inRange) { _inRange = inRange; }

    void Draw(Engine::QuadBatch& batch, int part) override;

private:
    bool _inRange = true;
};

} // namespace Quorvale
