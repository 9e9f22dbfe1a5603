#pragma once

#include "engine/graphics/GraphicsDevice.h"
#include "engine/math/Affine.h"
#include "engine/math/Rect.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace Quorvale::Engine {

// Gathers the geometry of one pass, in drawing order, into as few draw calls as it can, and drops what lies outside
// the view. Positions are world units in a camera's pass and screen pixels (from the lower left) in the overlay.
// A null texture is the material's own, or plain white. Textures and materials must outlive the pass.
class QuadBatch final {
public:
    // Bottom-left, top-left, top-right, bottom-right.
    using Quad = std::array<Vertex, 4>;

    explicit QuadBatch(GraphicsDevice& device) : _device(device) {}

    void Draw(Texture* texture, const Rect& area, const Rect& uv, Color32 color);
    void Draw(Texture* texture, const Affine& transform, const Rect& area, const Rect& uv, Color32 color);
    void Draw(Texture* texture, const Quad& quad);
    void Draw(Texture* texture, std::span<const Vertex> vertices, std::span<const uint32_t> triangles, Vector2 offset);
    // As the one before, for triangles known to lie in the view, which uses every vertex: none is tested or dropped.
    void DrawWhole(Texture* texture, std::span<const Vertex> vertices, std::span<const uint32_t> triangles,
                   Vector2 offset);
    // As DrawWhole, for triangles that a device may keep (KeptMesh) and draw in a call of their own, in or out of the
    // view: those of `drawn`, the rest lying wholly outside it. They are sent whole only while the device does not
    // hold them, and always (those drawn) as a material that alters vertices changes them.
    // Of `drawn`, `pieces` (DrawCall::keptPieces) are those that may show.
    // `uvPerUnit` is DrawCall::uvPerUnit.
    void DrawKept(Texture* texture, const KeptMesh& mesh, std::span<const Vertex> vertices,
                  std::span<const uint32_t> triangles, Vector2 offset, IndexRange drawn = {},
                  std::span<const IndexRange> pieces = {}, Vector2 uvPerUnit = {});

    // Both hold until they are set again; a pass, and each renderer in it, starts with neither. A camera sets both
    // before each renderer, mostly as they were.
    void SetMaterial(const Material* material)
    {
        if (material != _material || !material)
            ChangeMaterial(material);
    }
    void SetScissor(const std::optional<Rect>& area)
    {
        if (area || _call.scissor)
            ChangeScissor(area);
    }

    // What the pass shows, in its own units.
    Rect VisibleArea() const;
    float PixelsPerUnit() const;
    bool IsOutside(Vector2 min, Vector2 max) const;

    void Begin(const View& view, std::optional<Color> clear);
    void Flush();

    static Quad MakeQuad(const Rect& area, const Rect& uv, Color32 color);

private:
    // A vector's storage that grows and is never shrunk or filled anew, so that a pass writes straight into it.
    template <class T>
    class Buffer {
    public:
        // Room for `count` more, at the end, to be written.
        T* Extend(std::size_t count)
        {
            if (_room - _size < count) {
                _store.resize(std::max(2 * _room, _size + count));
                _room = _store.size();
            }
            T* at = _store.data() + _size;
            _size += count;
            return at;
        }
        void Push(const T& value) { *Extend(1) = value; }
        std::size_t Size() const { return _size; }
        bool Empty() const { return _size == 0; }
        void Clear() { _size = 0; }
        std::span<const T> Span() const { return {_store.data(), _size}; }

    private:
        std::vector<T> _store;
        std::size_t _room = 0; // its size
        std::size_t _size = 0;
    };

    void ChangeMaterial(const Material* material);
    void ChangeScissor(const std::optional<Rect>& area);
    // Mostly the texture and material of the quad before.
    void UseTexture(Texture* texture)
    {
        if (!texture || texture != _call.texture || _material != _call.material)
            ChangeTexture(texture);
    }
    void ChangeTexture(Texture* texture);
    void Push(Vertex vertex);
    // For a device that reads no geometry: the quad's call is made as it would be, without its corners.
    void Unwritten() { _unwritten = true; }

    GraphicsDevice& _device;
    View _view;
    Vector2 _viewMin{0};
    Vector2 _viewMax{0};
    DrawCall _call;
    const Material* _material = nullptr;
    bool _materialAltersVertices = false;
    // Whether the device reads the vertices: a headless one only keeps count of what it would make, and is handed
    // the calls without the corners of the quads in them, which a crowd draws by the thousand.
    bool _writesGeometry = true;
    bool _unwritten = false; // something was drawn since the last call, and not written
    Buffer<Vertex> _vertices;
    Buffer<uint32_t> _indices;
    std::vector<uint32_t> _batchIndexOfVertex;
};

} // namespace Quorvale::Engine
