/*
 * Paints the map into two textures, each half the world wide, with one pixel for a tile. Columns
 * that WorldMap reports as needing a redraw are painted one at a time on ticks, or all together by
 * Refresh. A loaded chunk is painted at once, while any other is first read from its saved record.
 * Painting changes only the pixels; Refresh also starts the upload, which waits until no read is
 * pending.
 */
#include "ui/map/MapPainter.h"

#include "catalogue/TileSettings.h"
#include "core/IFrameEvents.h"
#include "core/Main.h"
#include "core/threads/ThreadProcessor.h"
#include "ui/ILoadingScreen.h"
#include "ui/map/WorldMap.h"
#include "world/IChunk.h"
#include "world/IWorld.h"
#include "world/records/ChunkRecord.h"

#include <algorithm>

namespace Quorvale {

namespace {

constexpr Color32 Unexplored{0, 0, 0, 255};
constexpr Color32 OpenSky{0, 150, 255, 255};
// At most one column is started in 40 ticks, which spreads the painting over time.
constexpr int TicksBetweenColumns = 40;
constexpr float UploadPollSeconds = 0.1f;

} // namespace

Color32 MapPainter::ColorOf(const TileData& tile, LightData light)
{
    // An empty tile is sky whatever its light.
    if (!tile.HasContent())
        return OpenSky;
    // The first layer present wins: a tile of water before a wall gets the water's colour.
    const ChunkletLayer layer = tile.tileId != ItemId::Air ? ChunkletLayer::Main
                                : tile.ContainsLiquid()    ? ChunkletLayer::Liquid
                                                           : ChunkletLayer::Wall;
    const Color32 color = tile.GetTileSettings(layer).GetColor();
    // Light at half of Full gives 127, and a channel of 200 then becomes 200 * 127 / 255 = 99. The
    // cap keeps light above Full from overflowing a byte.
    const int intensity = std::min(255, light.MaxLight() * 255 / LightData::Full);
    const auto lit = [intensity](std::uint8_t channel) { return static_cast<std::uint8_t>(channel * intensity / 255); };
    return {lit(color.r), lit(color.g), lit(color.b), 255};
}

void MapPainter::Init(WorldMap& worldMap)
{
    _worldMap = worldMap;
    Main::Instance().GameEjected.Subscribe(*this, [this] { ReleaseTextures(); });
    // The last half is created last, so its texture stands for both. A repeated Init keeps
    // existing textures.
    if (!_halves.back().texture)
        Engine::StartRoutine(*this, SetUpTextures());
}

Engine::Routine MapPainter::SetUpTextures()
{
    IMainInstance& main = Main::Instance();
    const Vector2i size = main.GetWorld().Size();
    for (Half& half : _halves) {
        half.texture = Engine::Texture::Create(size.x / 2, size.y, Unexplored);
        half.texture->SetFilter(Engine::TextureFilter::Point);
        half.texture->SetFormat(Engine::TextureFormat::Rgba4444);
        main.GetLoadingScreen().UpdateProgress(LoadingScreenType::CreateMinimapTexture);
        // Gives the loading screen a frame to show the progress between two costly steps.
        co_await Engine::NextFrame{};
    }
    main.GetLoadingScreen().UpdateProgress(LoadingScreenType::FillMinimapTexture);
    TexturesChanged.Raise(_halves[0].texture, _halves[1].texture);

    // Subscribed only now, because painting needs both textures.
    main.GetFrameEvents().OnTick.Subscribe(*this, [this](std::int64_t tick) {
        if (tick % TicksBetweenColumns != 0)
            return;
        if (const auto marked = MarkedColumns(); !marked.empty())
            BuildColumn(marked.front());
    });
}

// Reads in progress, the upload and the subscriptions all end with this life.
void MapPainter::ReleaseTextures()
{
    EndLife();
    _halves = {};
    // Cleared by hand, since the tasks that would have removed these entries no longer run.
    _columnsBeingRead.clear();
    TexturesChanged.Raise(nullptr, nullptr);
}

void MapPainter::Refresh()
{
    if (!_halves.back().texture)
        return;
    for (Vector1i column : MarkedColumns())
        BuildColumn(column);
    // An upload still running is waiting for the reads, so it also covers the columns just painted
    // or requested.
    if (!_upload.IsRunning())
        _upload = Engine::StartRoutine(*this, UploadWhenPainted());
}

Engine::Routine MapPainter::UploadWhenPainted()
{
    while (!_columnsBeingRead.empty())
        co_await Engine::Seconds{UploadPollSeconds};
    for (Half& half : _halves) {
        // The exchange sets the flag and returns its old value, so a half without new pixels is
        // not uploaded again.
        if (!std::exchange(half.uploaded, true))
            half.texture->Apply();
    }
}

std::vector<Vector1i> MapPainter::MarkedColumns() const
{
    std::vector<Vector1i> marked;
    if (!_worldMap)
        return marked;
    for (const auto& [column, chunklets] : _worldMap->VisibleChunklets()) {
        // One marked chunklet is enough to bring in its whole column.
        if (std::ranges::any_of(chunklets, &MapData::needToDraw))
            marked.push_back(column);
    }
    return marked;
}

void MapPainter::BuildColumn(Vector1i column)
{
    const IWorld& world = Main::Instance().GetWorld();
    if (const IChunk* chunk = world.GetChunk(column))
        return PaintColumn(column, chunk->Tiles(), chunk->Lights());
    // A column stays marked while it is being read, so later ticks come back to it; this keeps
    // them from starting a second read.
    if (std::ranges::count(_columnsBeingRead, column) > 0)
        return;

    _columnsBeingRead.push_back(column);
    // A slot shared by the read, which fills it, and the task after it, which outlives this call.
    // It stays null if the read yields nothing.
    const auto saved = std::make_shared<std::shared_ptr<const ChunkRecord>>();
    ThreadProcessor& tasks = ThreadProcessor::Instance();
    tasks.AddSteps(*this, world.PrepareChunkRead(column, saved), Priority::High);
    tasks.AddTaskAfterHigh(*this, [this, column, saved] {
        // Comes before the outcome is known, because an entry left behind would keep the upload
        // waiting.
        std::erase(_columnsBeingRead, column);
        // The chunk may have been loaded during the read, and its live tiles then take precedence
        // over the saved ones.
        if (Main::Instance().GetWorld().GetChunk(column))
            BuildColumn(column);
        else if (*saved)
            PaintColumn(column, (*saved)->tiles, (*saved)->light);
        else // unreadable, and logged: it stays as it is, and does not hold up the others
            _worldMap->MarkRendered(column, false);
    });
}

void MapPainter::PaintColumn(Vector1i column, std::span<const TileData> tiles, std::span<const LightData> lights)
{
    // The middle of the world runs through a column.
    const int halfWidth = _halves[0].texture->Width();
    for (const MapData& chunklet : *_worldMap->VisibleChunklets().Find(column)) {
        if (!chunklet.needToDraw)
            continue;
        for (int i = 0; i < Constants::ChunkletSizeX; ++i) {
            // With halves 500 wide, x = 499 is pixel 499 of the first and x = 502 is pixel 2 of
            // the second.
            const int x = column.x + i;
            Half& half = _halves[x < halfWidth ? 0 : 1];
            Engine::Image& pixels = half.texture->Pixels();
            half.uploaded = false;
            for (int y = chunklet.position.y; y < chunklet.position.y + Constants::ChunkletSizeY; ++y) {
                // The index takes x within the column but y within the world, as the spans cover
                // the column's full height.
                const auto cell = static_cast<std::size_t>(IChunk::CellIndex(i, y));
                pixels.At(x % halfWidth, y) = ColorOf(tiles[cell], lights[cell]);
            }
        }
    }
    // Takes the column off the marked ones; otherwise the tick handler would keep picking it.
    _worldMap->MarkRendered(column, false);
}

} // namespace Quorvale
