#pragma once

#include "core/Vector1i.h"
#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Routine.h"

#include <array>
#include <span>
#include <vector>

namespace Quorvale {

class WorldMap;
struct LightData;
struct TileData;

// Paints the discovered chunklets into the two halves of the map's picture, a pixel for a tile: a column now and then
// while the game runs, and all the rest when asked. The halves exist from a few frames after Init until the game ends.
class MapPainter final : public Engine::Tracked {
public:
    static Color32 ColorOf(const TileData& tile, LightData light);

    void Init(WorldMap& worldMap);
    // Paints every marked column, and shows the result once those that are not loaded have been read.
    void Refresh();

    // Left, then right; null when they have gone.
    Engine::Event<const Engine::TexturePtr&, const Engine::TexturePtr&> TexturesChanged;

private:
    struct Half {
        Engine::TexturePtr texture;
        bool uploaded = true;
    };

    Engine::Routine SetUpTextures();
    Engine::Routine UploadWhenPainted();
    void ReleaseTextures();
    std::vector<Vector1i> MarkedColumns() const;
    void BuildColumn(Vector1i column);
    void PaintColumn(Vector1i column, std::span<const TileData> tiles, std::span<const LightData> lights);

    Engine::Handle<WorldMap> _worldMap;
    std::array<Half, 2> _halves;
    std::vector<Vector1i> _columnsBeingRead;
    Engine::RoutineHandle _upload;
};

} // namespace Quorvale
