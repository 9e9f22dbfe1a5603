#include "engine/graphics/Graphics.h"

#include "engine/base/Log.h"
#include "engine/base/Probes.h"
#include "engine/graphics/AssetCache.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/QuadBatch.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <tuple>

namespace Quorvale::Engine::Graphics {
namespace {

constexpr Color Black{0, 0, 0, 1};

// The key is kept whole in the item: the sort compares it many times over, and reading the renderer's each time cost
// more than the drawing of a crowd. The item is small, and the list is laid out in one array, as a crowd's list is
// written anew in every frame and is gone from the cache by the next.
struct DrawItem {
    static constexpr std::uint32_t None = std::numeric_limits<std::uint32_t>::max();

    std::int64_t order;
    std::uint64_t serial;
    std::uint32_t renderer;  // in Renderer::All(), which no drawing changes; None in a place left empty
    std::uint32_t part : 24; // a renderer has far fewer parts
    std::uint32_t layer : 8;

    friend bool operator<(const DrawItem& a, const DrawItem& b)
    {
        if (a.layer != b.layer)
            return a.layer < b.layer;
        if (a.order != b.order)
            return a.order < b.order;
        return a.serial != b.serial ? a.serial < b.serial : a.part < b.part;
    }
};

struct State {
    explicit State(std::unique_ptr<GraphicsDevice> backEnd) : device(std::move(backEnd)), batch(*device) {}

    std::unique_ptr<GraphicsDevice> device;
    QuadBatch batch;
    Event<QuadBatch&> drawingOverlay;
    std::vector<DrawItem> items;
    // Those that found their place of the last frame taken, or had none.
    std::vector<DrawItem> placeless;
    // Each answers whether it is done; one that is not is taken again.
    std::deque<std::function<bool()>> preparations;
};

std::optional<State> state;

// What a camera draws changes little from frame to frame: each item is put where it stood in the last frame, and the
// few that moved are put in place one by one. A frame in which much changed is sorted whole.
class DrawOrder {
public:
    explicit DrawOrder(std::vector<DrawItem>& items, std::vector<DrawItem>& placeless)
        : _items(items), _placeless(placeless)
    {
        _items.assign(_items.size(), {0, 0, DrawItem::None, 0, 0});
        _placeless.clear();
    }

    void Add(Renderer& renderer, std::uint32_t index, std::int64_t order, int part, std::uint32_t rank)
    {
        const DrawItem item{order, renderer.Serial(), index, static_cast<std::uint32_t>(part),
                            static_cast<std::uint32_t>(static_cast<int>(renderer.GetSortingLayer()))};
        if (rank < _items.size() && _items[rank].renderer == DrawItem::None)
            _items[rank] = item;
        else
            AddPlaceless(item);
    }

    void Sort()
    {
        const auto kept = std::ranges::remove(_items, DrawItem::None, &DrawItem::renderer);
        _items.erase(kept.begin(), kept.end());
        _items.insert(_items.end(), _placeless.begin(), _placeless.end());

        std::size_t moved = 0;
        const std::size_t mostMoved = 4 * _items.size() + 64;
        for (auto next = _items.begin() + std::min<std::ptrdiff_t>(1, std::ssize(_items)); next != _items.end();
             ++next) {
            if (!(*next < *(next - 1)))
                continue;
            const auto place = std::upper_bound(_items.begin(), next, *next);
            moved += static_cast<std::size_t>(next - place);
            if (moved > mostMoved) {
                std::sort(_items.begin(), _items.end());
                break;
            }
            std::rotate(place, next, next + 1);
        }
    }

    // Where the item's renderer stands, for the next frame's list: set as it is drawn, which reads the renderer anyway.
    static std::uint32_t FirstRank(const DrawItem& item, std::uint32_t rank)
    {
        return rank - std::min<std::uint32_t>(item.part, rank);
    }

private:
    // Out of the way of Add, which a crowd's every sprite passes through and which mostly finds its place.
    [[gnu::noinline]] void AddPlaceless(const DrawItem& item) { _placeless.push_back(item); }

    std::vector<DrawItem>& _items;
    std::vector<DrawItem>& _placeless;
};

void DrawCamera(const Camera& camera, PixelRect viewport)
{
    const View view = camera.GetView(viewport);
    const Vector2 viewMin = view.center - view.halfSize;
    const Vector2 viewMax = view.center + view.halfSize;
    const std::span<Renderer* const> renderers = Renderer::All();
    DrawOrder list(state->items, state->placeless);
    // Most cameras draw every layer, and need not read each renderer's object to know it.
    const bool drawsEveryLayer = camera.CullingMask() == ~std::uint32_t{0};
    for (Renderer* renderer : Renderer::Running()) {
        if (!drawsEveryLayer && (camera.CullingMask() >> renderer->GetGameObject().Layer() & 1) == 0)
            continue;
        const std::uint32_t index = renderer->Slot();
        if (renderer->IsOnePart()) {
            list.Add(*renderer, index, renderer->SortingOrder(), 0, renderer->DrawRank());
            continue;
        }
        for (int part = 0; part < renderer->PartCount(); ++part) {
            if (!renderer->IsOutside(part, viewMin, viewMax))
                list.Add(*renderer, index, renderer->SortingOrder() + renderer->PartOrder(part), part,
                         std::max(renderer->DrawRank(), renderer->DrawRank() + static_cast<std::uint32_t>(part)));
        }
    }
    list.Sort();

    QuadBatch& batch = state->batch;
    batch.Begin(view, camera.BackgroundColor());
    // A crowd's renderers and their objects are gone from the cache since the last frame, and are drawn in an order
    // that the processor cannot foresee: it is told, some items ahead, what they will read.
    constexpr std::size_t RendererAhead = 8;
    constexpr std::size_t ObjectAhead = 4;
    const std::span<const DrawItem> items = state->items;
    for (std::uint32_t rank = 0; rank < items.size(); ++rank) {
        if (rank + RendererAhead < items.size())
            renderers[items[rank + RendererAhead].renderer]->Prefetch();
        if (rank + ObjectAhead < items.size())
            renderers[items[rank + ObjectAhead].renderer]->DrawnObject().PrefetchWorldTransform();
        const DrawItem& item = items[rank];
        Renderer* renderer = renderers[item.renderer];
        renderer->SetDrawRank(DrawOrder::FirstRank(item, rank));
        batch.SetMaterial(renderer->SharedMaterial().get());
        batch.SetScissor(std::nullopt);
        const int part = static_cast<int>(item.part);
        Log::Guard("drawing", [&] {
            if (renderer->IsSprite())
                static_cast<SpriteRenderer*>(renderer)->DrawSprite(batch);
            else
                renderer->Draw(batch, part);
        });
    }
    batch.Flush();
}

void DrawScreen()
{
    std::vector<Camera*> cameras;
    std::ranges::copy_if(Camera::All(), std::back_inserter(cameras), &Camera::IsActiveAndEnabled);
    std::ranges::stable_sort(cameras, {}, &Camera::Depth);

    const View screen{{0, 0, Screen::Width(), Screen::Height()}, Screen::Size() / 2.0f, Screen::Size() / 2.0f};
    if (cameras.empty() || cameras.front()->GetPixelRect() != screen.viewport)
        state->batch.Begin(screen, Black);
    for (const Camera* camera : cameras)
        DrawCamera(*camera, camera->GetPixelRect());

    state->batch.Begin(screen, std::nullopt);
    Log::Guard("drawing the overlay", [] { state->drawingOverlay.Raise(state->batch); });
    state->batch.Flush();
}

// A step that makes a big texture takes a frame, and cheaper ones share one; a picture is decoded a slice at a time,
// as many slices as fit.
void PrepareSome()
{
    constexpr double Share = 0.008; // s of a frame
    auto& steps = state->preparations;
    const double start = Platform::Now();
    while (!steps.empty() && Platform::Now() - start < Share) {
        if (steps.front()())
            steps.pop_front();
    }
}

void Unpremultiply(Color32& pixel)
{
    if (pixel.a == 0)
        return;
    for (std::uint8_t* channel : {&pixel.r, &pixel.g, &pixel.b})
        *channel = static_cast<std::uint8_t>(std::min(*channel * 255 / pixel.a, 255));
}

// Decoding takes as long as the upload, in a browser. A picture that the device has already, as one that several
// materials share or one that a world entered before left there, is not decoded again for nothing. In slices of a
// millisecond or two on a slow phone, for a picture that nothing draws until it is made, as the interface's atlas: the
// world's are made whole, since its chunklets draw behind the loading screen as soon as they are built, and a draw
// makes at once what is not made yet. A device that decodes a picture's rows as it sends them does both steps in
// its own.
void PrepareTexture(std::shared_ptr<Texture> texture, bool inSlices)
{
    constexpr size_t SlicePixels = 16384;
    auto& steps = state.value().preparations;
    if (Device().UsesPixelsOf(*texture))
        steps.emplace_back([texture, inSlices] {
            if (Device().Holds(*texture))
                return true;
            if (inSlices)
                return texture->DecodeSome(SlicePixels);
            texture->Decoded();
            return true;
        });
    steps.emplace_back([texture, inSlices] {
        if (inSlices)
            return Device().PrepareSome(*texture);
        Device().Prepare(*texture);
        return true;
    });
}

} // namespace

void Start(std::unique_ptr<GraphicsDevice> device)
{
    state.emplace(std::move(device));
    // The textures on the device, in bytes as it holds them, as plain pixels and as a device that takes compressed
    // pictures would hold them, with the decoded pixels still in memory, and each texture's, the largest first.
    Probes::Set("textures", [](std::string_view) {
        if (!state)
            return std::string();
        const TextureMemory memory = state->device->TextureBytes();
        std::string each;
        for (const TextureCopyBytes& copy : memory.each)
            each += fmt::format(R"({}{{"file": "{}", "width": {}, "height": {}, "held": {}, "uncompressed": {}, )"
                                R"("format": "{}", "levels": {}, "framesUndrawn": {}}})",
                                each.empty() ? "" : ", ", copy.file, copy.width, copy.height, copy.held,
                                copy.uncompressed, copy.format, copy.levels, copy.framesUndrawn);
        return fmt::format(
            R"({{"textures": {}, "held": {}, "uncompressed": {}, "compressed": {}, "pixels": {}, "filePixels": {}, )"
            R"("each": [{}]}})",
            memory.textures, memory.held, memory.uncompressed, memory.compressed, memory.pixelsInMemory,
            memory.filePixelsInMemory, each);
    });
}

void Stop()
{
    state.reset();
    AssetCache::Instance() = {};
    ShaderGlobals() = {};
}

// Without a context nothing could be drawn, and a shader made then would not compile: the frame waits for it.
void DrawFrame()
{
    if (Platform::TakeGraphicsContextRestored())
        state->device->Restore();
    if (Platform::GraphicsContextLost())
        return;
    PrepareSome();
    DrawScreen();
    state->device->EndFrame();
}

GraphicsDevice& Device()
{
    return *state.value().device;
}

void Prepare(std::shared_ptr<const Material> material)
{
    auto& steps = state.value().preparations;
    steps.emplace_back([material] {
        Device().Prepare(*material);
        return true;
    });
    if (material->mainTexture)
        PrepareTexture(material->mainTexture, false);
}

void Prepare(std::shared_ptr<Texture> texture)
{
    PrepareTexture(std::move(texture), true);
}

// The programs' links are asked after the pictures are made, which gives the driver those frames to link them in: a
// link that it runs on threads of its own, and cannot tell the end of, would hold up the frame that asked too soon.
int PreparationsLeft()
{
    const int steps = static_cast<int>(state.value().preparations.size());
    return steps + Device().ProgramsCompiling(steps == 0);
}

Event<QuadBatch&>& DrawingOverlay()
{
    return state.value().drawingOverlay;
}

Image Screenshot()
{
    Device().BeginOffscreen(Screen::Width(), Screen::Height());
    DrawScreen();
    return Device().EndOffscreen();
}

Image RenderToImage(const Camera& camera, int width, int height)
{
    Device().BeginOffscreen(width, height);
    DrawCamera(camera, {0, 0, width, height});
    Image image = Device().EndOffscreen();
    std::ranges::for_each(image.pixels, Unpremultiply);
    return image;
}

} // namespace Quorvale::Engine::Graphics
