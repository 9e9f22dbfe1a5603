#pragma once

#include "engine/graphics/Material.h"
#include "engine/graphics/SortingLayer.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <limits>
#include <span>

namespace Quorvale::Engine {

class QuadBatch;

// Something that cameras draw while it is enabled and its object is active: by sorting layer, then by sorting order,
// then oldest first. Derive from it to draw in the world by hand.
// It starts a line of the cache, so that what a camera reads of it in every frame (the behaviour's first bytes, then
// this class's, then a sprite's own) lies in as few lines as it can: a crowd's renderers are out of the cache by then.
class alignas(64) Renderer : public Behaviour {
public:
    Renderer();
    ~Renderer() override;

    SortingLayer GetSortingLayer() const { return _sortingLayer; }
    void SetSortingLayer(SortingLayer layer) { _sortingLayer = layer; }
    int64_t SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int64_t order) { _sortingOrder = order; }

    // Changing a shared material changes everything that draws with it.
    const MaterialPtr& SharedMaterial() const { return _material; }
    void SetSharedMaterial(MaterialPtr material);
    // Replaces the material with a copy of its own at the first call.
    Material& OwnMaterial();

    // A renderer of several parts has each sorted by itself, at an offset from the sorting order.
    virtual int PartCount() const { return 1; }
    virtual int PartOrder(int /*part*/) const { return 0; }
    // Whether the part lies wholly outside the box from `min` to `max` (world units), so that a camera passes it over
    // before it sorts what it draws. A renderer that cannot tell says no, and its Draw drops what is out of view.
    virtual bool IsOutside(int /*part*/, Vector2 /*min*/, Vector2 /*max*/) const { return false; }
    // The batch comes set to this renderer's material. Must not make or destroy renderers.
    virtual void Draw(QuadBatch& batch, int part) = 0;

    // Every renderer that exists, in no order.
    static std::span<Renderer* const> All();
    // Where it stands in All().
    uint32_t Slot() const { return _slot; }
    // Every renderer that is active and enabled, in no order: what a camera may draw.
    static std::span<Renderer* const> Running();
    uint64_t Serial() const { return _serial; }

    // Where the first part stood among what a camera last drew, so that the next frame's sort starts near its end.
    uint32_t DrawRank() const { return _drawRank; }
    void SetDrawRank(uint32_t rank) { _drawRank = rank; }

    // Has the processor fetch what drawing it reads of it: a sprite's renderer whole, and the first lines of others.
    void Prefetch() const
    {
        const auto* bytes = reinterpret_cast<const char*>(this);
        for (int line = 0; line < 3; ++line)
            __builtin_prefetch(bytes + 64 * line);
    }

    // Of one part, at its own sorting order, never passed over: a camera lists it without asking each frame.
    bool IsOnePart() const { return _onePart; }
    // A SpriteRenderer, which a camera draws without a virtual call.
    bool IsSprite() const { return _sprite; }
    // The object, read from beside the rest of what drawing reads, while it runs.
    GameObject& DrawnObject() const { return *_drawnObject; }

protected:
    // For a renderer that keeps PartCount, PartOrder and IsOutside as they are here.
    void DrawAsOnePart() { _onePart = true; }
    void DrawAsSprite() { _sprite = true; }

private:
    void RunningChanged() final;

    // All that a camera reads of it, in the line after the behaviour's first.
    MaterialPtr _material;
    int64_t _sortingOrder = 0;
    uint64_t _serial;
    uint32_t _slot;
    uint32_t _runningSlot;
    uint32_t _drawRank = std::numeric_limits<uint32_t>::max();
    SortingLayer _sortingLayer = SortingLayer::Default;
    bool _ownsMaterial = false;
    bool _onePart = false;
    bool _sprite = false;
    GameObject* _drawnObject = nullptr; // the behaviour's, set as it starts to run
};

} // namespace Quorvale::Engine
