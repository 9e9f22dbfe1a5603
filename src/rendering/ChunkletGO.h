#pragma once

#include "core/IPoolable.h"
#include "core/Vector2i.h"
#include "engine/scene/Behaviour.h"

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

private:
    void Awake() override;
    void OnGetFromPool() override;

    // Liquids again, behind everything: they hide the distant scenery, while those who swim in them still show.
    ChunkletGoLayer* _liquidDepths = nullptr;
    ChunkletGoLayer* _layerBehind = nullptr;
    ChunkletGoLayer* _layerInFront = nullptr;
};

} // namespace Quorvale
