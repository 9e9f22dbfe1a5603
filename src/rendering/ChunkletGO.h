#pragma once

#include "core/IPoolable.h"
#include "core/Vector2i.h"
#include "engine/scene/Behaviour.h"
#include "rendering/OpaqueCells.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Quorvale {

class ChunkletGoLayer;
class MeshData;

// The pooled scene object that draws one chunklet, in a layer behind the creatures and one in front of them.
class ChunkletGO final : public Engine::Behaviour, public IPoolable {
public:
    static constexpr PoolPolicy Pooling{.startCapacity = 25, .maxCapacity = 35};
    static ChunkletGO* CreatePooled();

    // The object of an empty chunklet is inactive.
    void Init(Vector2i worldPos, bool isEmpty);
    void RenderMesh(const MeshData& meshData, bool isEmpty);
    // Back to the pool.
    void Dispose() override;

    // The cells of the mesh on screen that hide all behind them; none while it shows nothing.
    const OpaqueCells& ShownOpaque() const { return _shownOpaque; }
    // Every one there is, shown or pooled, and a count that goes up whenever one of them shows something else.
    static std::span<const ChunkletGO* const> All() { return Everyone(); }
    static std::uint64_t ShownVersion() { return _shownVersion; }

private:
    static std::vector<const ChunkletGO*>& Everyone();

    void Awake() override;
    void OnDestroy() override;
    void OnGetFromPool() override;
    void ClearMeshes();
    void KeepOpaque(const OpaqueCells& cells);

    // Liquids again, behind everything: they hide the distant scenery, while those who swim in them still show.
    ChunkletGoLayer* _liquidDepths = nullptr;
    ChunkletGoLayer* _layerBehind = nullptr;
    ChunkletGoLayer* _layerInFront = nullptr;
    OpaqueCells _shownOpaque{};
    static inline std::uint64_t _shownVersion = 0;
};

} // namespace Quorvale
