#pragma once

#include "engine/graphics/Image.h"
#include "engine/graphics/Vertex.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Quorvale::Engine {

class Material;
class Texture;

// What one pass shows, and where on the target.
struct View {
    PixelRect viewport;
    Vector2 center{};
    Vector2 halfSize{1};
};

// Triangles that stay as they are from frame to frame, as a part of the world's mesh does until it is made again: a
// device may keep its own copy of them from their first draw on, and draw that again for as long as this lives. It is
// only a name for them: other triangles take another.
class KeptMesh final : public std::enable_shared_from_this<KeptMesh> {};

// Of a kept mesh's indices, those that a draw takes, one after another: the triangles that may show.
struct IndexRange {
    uint32_t first = 0;
    uint32_t count = std::numeric_limits<uint32_t>::max(); // as many as there are
};

// Streamed, the triangles are sent with each draw; kept, only until the device holds its copy of them.
struct DrawCall {
    // Of a kept mesh, all of its, and empty when the device Holds it already.
    std::span<const Vertex> vertices;
    std::span<const uint32_t> indices;
    const KeptMesh* kept = nullptr;
    IndexRange keptRange; // of a kept mesh, the triangles drawn
    // Within that range, those that may show, one after another: a device that pays for each triangle more than for
    // each draw may leave out the rest, which lie outside the view. Empty where all may.
    std::span<const IndexRange> keptPieces;
    // Of a kept mesh, the least that its texture coordinates change over a unit of the world, along x and along y,
    // among its triangles; zero where not known. With the view, it tells that a draw is smaller than its picture
    // throughout.
    Vector2 uvPerUnit{};
    const Material* material = nullptr;
    Texture* texture = nullptr; // null is plain white
    std::optional<PixelRect> scissor;
};

// One texture's copy on the device.
struct TextureCopyBytes {
    std::string file; // of the data folder; empty for a picture made in memory
    int width = 0;
    int height = 0;
    size_t held = 0;
    size_t uncompressed = 0;
    std::string format; // as held: "rgba", "rgba4444", "alpha8" or "astc"
    int levels = 1;
    std::int64_t framesUndrawn = 0;
};

// The device's copies of textures, in bytes.
struct TextureMemory {
    int textures = 0;
    size_t held = 0;                    // on the device, as it holds them
    size_t uncompressed = 0;            // as plain pixels
    size_t compressed = 0;              // as a device that takes the compressed pictures holds them
    size_t pixelsInMemory = 0;          // of these textures, still held decoded in the program's memory
    size_t filePixelsInMemory = 0;      // of those, by pictures of files, which could give them up
    std::vector<TextureCopyBytes> each; // the largest first
};

// What the draws of a part of a frame asked of the device: by pass, and in it by shader.
struct DrawCounts {
    std::string part; // "pass N shader"
    int draws = 0;
    int keptDraws = 0;
    int programChanges = 0;
    int textureChanges = 0;
    int blendChanges = 0;
    int scissorChanges = 0;
    size_t indices = 0;       // drawn
    size_t uploadedBytes = 0; // of vertices and indices sent
};

// A drawing back end. Triangles are drawn in the order given, with no depth test and no face culling.
class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;

    virtual bool ProducesPixels() const = 0;
    // Whether making its copy takes the texture's decoded pixels, rather than its compressed file or nothing.
    virtual bool UsesPixelsOf(const Texture& texture) const = 0;
    // Whether the device has its copy of the texture, so that its next draw makes none.
    virtual bool Holds(const Texture& texture) const = 0;
    // Whether the device has its copy of the mesh, so that its next draw need not send the triangles.
    virtual bool Holds(const KeptMesh& mesh) const = 0;

    // Between these two, passes go to a temporary target, and not to the screen. Its alpha is premultiplied.
    virtual void BeginOffscreen(int width, int height) = 0;
    virtual Image EndOffscreen() = 0;

    virtual void BeginPass(const View& view, std::optional<Color> clear) = 0;
    virtual void Draw(const DrawCall& call) = 0;
    // Makes the device's copy of a texture, or a material's shader, as their first draw would, so that no draw has
    // to: a big picture or a shader costs a frame of its own. Through Graphics::Prepare, which waits for a lost
    // context.
    virtual void Prepare(Texture& texture) = 0;
    virtual void Prepare(const Material& material) = 0;
    // A slice of that work for a texture, the rest in later calls, where it can be sliced: answers whether the copy
    // is made.
    virtual bool PrepareSome(Texture& texture)
    {
        Prepare(texture);
        return true;
    }
    // The textures and shaders that draws have had to make since the last call.
    virtual int TakeMadeByDraws() = 0;
    // Programs not yet ready to draw with, which a draw with them would wait for; if asked to, it readies one of those
    // that are done.
    virtual int ProgramsCompiling(bool /*readyOne*/) { return 0; }
    // Counting starts at the first call; each answers what was drawn since the call before, in drawing order.
    virtual std::vector<DrawCounts> TakeDrawCounts() { return {}; }
    virtual void EndFrame() = 0;
    // Returns when everything drawn so far is in the target.
    virtual void Finish() = 0;
    // The context has been lost and given back empty: textures, buffers, shaders and targets are made again, each
    // when it is next used, and kept meshes are held no more.
    virtual void Restore() {}
    virtual TextureMemory TextureBytes() const = 0;
};

// Needs a Window, which must outlive it. When nobody sees the screen, only offscreen passes are worth drawing.
std::unique_ptr<GraphicsDevice> CreateGlesDevice(bool drawsScreen);
std::unique_ptr<GraphicsDevice> CreateNullDevice();

} // namespace Quorvale::Engine
