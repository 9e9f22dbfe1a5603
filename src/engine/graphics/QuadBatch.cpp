/*
 * Turns drawing calls into batches: each draw first settles the texture and material, then appends
 * vertices and indices to two growing buffers, which Flush hands to the device as one call. The
 * pending call's texture, material and scissor live in _call and apply to everything gathered, so
 * whatever changes one of them flushes first. Begin flushes the pass before and resets this state
 * for a new view; the last pass needs a Flush from its caller. Kept meshes bypass the gathering
 * and go out in a call of their own.
 */
#include "engine/graphics/QuadBatch.h"

#include "engine/graphics/Material.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace Quorvale::Engine {

QuadBatch::Quad QuadBatch::MakeQuad(const Rect& area, const Rect& uv, Color32 color)
{
    const auto corner = [&](float x, float y) {
        return Vertex{
            {area.x + x * area.width, area.y + y * area.height}, {uv.x + x * uv.width, uv.y + y * uv.height}, color};
    };
    return {corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0)};
}

void QuadBatch::Draw(Texture* texture, const Rect& area, const Rect& uv, Color32 color)
{
    if (color.a != 0)
        Draw(texture, MakeQuad(area, uv, color));
}

// The same corners as MakeQuad's, turned; the crowd's sprites come this way, so it tests the view before it makes
// the vertices, and writes them straight into the batch. The box round the corners is found axis by axis from the
// four products, without the corners: as rounding never reverses an order, it is the very box the corners would give.
void QuadBatch::Draw(Texture* texture, const Affine& transform, const Rect& area, const Rect& uv, Color32 color)
{
    const float right = area.x + area.width;
    const float top = area.y + area.height;
    const Vector2 alongLeft = transform.xAxis * area.x;
    const Vector2 alongRight = transform.xAxis * right;
    const Vector2 alongBottom = transform.yAxis * area.y;
    const Vector2 alongTop = transform.yAxis * top;
    const Vector2 min = transform.origin + (glm::min(alongLeft, alongRight) + glm::min(alongBottom, alongTop));
    const Vector2 max = transform.origin + (glm::max(alongLeft, alongRight) + glm::max(alongBottom, alongTop));
    if (IsOutside(min, max))
        return;

    // This may flush and empty the buffers, so it must come before `first` is read from their
    // size; otherwise the indices would point past the new batch's vertices.
    UseTexture(texture);
    if (!_writesGeometry)
        return Unwritten();
    const Vector2 corners[] = {transform.Point({area.x, area.y}), transform.Point({area.x, top}),
                               transform.Point({right, top}), transform.Point({right, area.y})};
    const float uvRight = uv.x + uv.width;
    const float uvTop = uv.y + uv.height;
    const auto first = static_cast<uint32_t>(_vertices.Size());
    if (_materialAltersVertices) {
        Push({corners[0], {uv.x, uv.y}, color});
        Push({corners[1], {uv.x, uvTop}, color});
        Push({corners[2], {uvRight, uvTop}, color});
        Push({corners[3], {uvRight, uv.y}, color});
    } else {
        // The pointer holds only until the buffer is next extended, which may move its storage.
        Vertex* quad = _vertices.Extend(4);
        quad[0] = {corners[0], {uv.x, uv.y}, color};
        quad[1] = {corners[1], {uv.x, uvTop}, color};
        quad[2] = {corners[2], {uvRight, uvTop}, color};
        quad[3] = {corners[3], {uvRight, uv.y}, color};
    }
    uint32_t* indices = _indices.Extend(6);
    indices[0] = first;
    indices[1] = first + 1;
    indices[2] = first + 2;
    indices[3] = first;
    indices[4] = first + 2;
    indices[5] = first + 3;
}

void QuadBatch::Draw(Texture* texture, const Quad& quad)
{
    Vector2 min = quad[0].position;
    Vector2 max = min;
    for (const Vertex& vertex : quad) {
        min = glm::min(min, vertex.position);
        max = glm::max(max, vertex.position);
    }
    if (IsOutside(min, max))
        return;

    UseTexture(texture);
    if (!_writesGeometry)
        return Unwritten();
    const auto first = static_cast<uint32_t>(_vertices.Size());
    for (const Vertex& vertex : quad)
        Push(vertex);
    for (uint32_t corner : {0, 1, 2, 0, 2, 3})
        _indices.Push(first + corner);
}

void QuadBatch::Draw(Texture* texture, std::span<const Vertex> vertices, std::span<const uint32_t> triangles,
                     Vector2 offset)
{
    constexpr uint32_t NotBatched = std::numeric_limits<uint32_t>::max();
    UseTexture(texture);
    // Forgets the last list's vertices, since their batch indices mean nothing for this one.
    _batchIndexOfVertex.assign(vertices.size(), NotBatched);

    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vector2 a = vertices[triangles[i]].position;
        const Vector2 b = vertices[triangles[i + 1]].position;
        const Vector2 c = vertices[triangles[i + 2]].position;
        // A dropped triangle adds no vertices. One that stays adds only those that no earlier
        // triangle of this list has added.
        if (IsOutside(glm::min(a, glm::min(b, c)) + offset, glm::max(a, glm::max(b, c)) + offset))
            continue;
        for (uint32_t index : triangles.subspan(i, 3)) {
            uint32_t& batchIndex = _batchIndexOfVertex[index];
            if (batchIndex == NotBatched) {
                batchIndex = static_cast<uint32_t>(_vertices.Size());
                Push({vertices[index].position + offset, vertices[index].uv, vertices[index].color});
            }
            _indices.Push(batchIndex);
        }
    }
}

void QuadBatch::DrawWhole(Texture* texture, std::span<const Vertex> vertices, std::span<const uint32_t> triangles,
                          Vector2 offset)
{
    UseTexture(texture);
    const auto first = static_cast<uint32_t>(_vertices.Size());
    for (const Vertex& vertex : vertices)
        Push({vertex.position + offset, vertex.uv, vertex.color});
    uint32_t* indices = _indices.Extend(triangles.size());
    for (uint32_t index : triangles)
        *indices++ = first + index;
}

void QuadBatch::DrawKept(Texture* texture, const KeptMesh& mesh, std::span<const Vertex> vertices,
                         std::span<const uint32_t> triangles, Vector2 offset, IndexRange drawn,
                         std::span<const IndexRange> pieces, Vector2 uvPerUnit)
{
    // Clamped to the list: of 60 indices, a range of {48, 24} becomes {48, 12}, and one starting
    // beyond the end becomes empty.
    drawn.first = std::min<uint32_t>(drawn.first, static_cast<uint32_t>(triangles.size()));
    drawn.count = std::min<uint32_t>(drawn.count, static_cast<uint32_t>(triangles.size()) - drawn.first);
    // The material's colour and texture placement are written into the vertices, so they are sent
    // afresh here, without the kept mesh.
    if (_materialAltersVertices) {
        DrawWhole(texture, vertices, triangles.subspan(drawn.first, drawn.count), offset);
        return;
    }
    UseTexture(texture);
    // Sends what was gathered before, which keeps the drawing order and leaves the buffers to this
    // mesh alone.
    Flush();
    // Written whole, not just the drawn range, because the ranges count from the mesh's first
    // index. When the device holds the mesh, the call goes out with empty spans.
    if (!_device.Holds(mesh))
        DrawWhole(texture, vertices, triangles, offset);
    _call.vertices = _vertices.Span();
    _call.indices = _indices.Span();
    _call.kept = &mesh;
    _call.keptRange = drawn;
    _call.keptPieces = pieces;
    _call.uvPerUnit = uvPerUnit;
    _device.Draw(_call);
    // Cleared so that the next ordinary batch does not go out as this mesh.
    _call.kept = nullptr;
    _call.keptRange = {};
    _call.keptPieces = {};
    _call.uvPerUnit = {};
    _vertices.Clear();
    _indices.Clear();
    _unwritten = false;
}

// Flushes nothing itself: the next draw finds that the material differs from the pending call's
// and flushes then.
void QuadBatch::ChangeMaterial(const Material* material)
{
    _material = material;
    _materialAltersVertices =
        material && (material->color != Color{1, 1, 1, 1} || material->textureOffset != Vector2(0) ||
                     material->textureScale != Vector2(1));
}

void QuadBatch::ChangeScissor(const std::optional<Rect>& area)
{
    std::optional<PixelRect> scissor;
    if (area) {
        const Rect visible = VisibleArea();
        const auto toPixels = [&](float x, float y) {
            // Clamped to the viewport, so an area wholly outside gives an empty scissor, not none.
            // At 10 pixels a unit, an edge 1.26 units from the view's left rounds from 12.6 to
            // pixel 13.
            const Vector2 pixels = glm::round(Vector2(x - visible.x, y - visible.y) * PixelsPerUnit());
            return glm::ivec2(glm::clamp(pixels, Vector2(0), Vector2(_view.viewport.width, _view.viewport.height)));
        };
        const glm::ivec2 min = toPixels(area->x, area->y);
        // Never below `min`, so an area of negative size becomes an empty one.
        const glm::ivec2 max = glm::max(min, toPixels(area->x + area->width, area->y + area->height));
        scissor = PixelRect{_view.viewport.x + min.x, _view.viewport.y + min.y, max.x - min.x, max.y - min.y};
    }
    // What is gathered so far was drawn under the old scissor and must go out with it.
    if (scissor != _call.scissor)
        Flush();
    _call.scissor = scissor;
}

Rect QuadBatch::VisibleArea() const
{
    const Vector2 min = _view.center - _view.halfSize;
    return {min.x, min.y, 2 * _view.halfSize.x, 2 * _view.halfSize.y};
}

float QuadBatch::PixelsPerUnit() const
{
    // Taken from the height alone: a viewport 1080 pixels high with a half height of 5 units gives
    // 108 pixels a unit.
    return static_cast<float>(_view.viewport.height) / (2 * _view.halfSize.y);
}

void QuadBatch::Begin(const View& view, std::optional<Color> clear)
{
    // Comes before the view and call are replaced and the new pass begins, so that leftovers are
    // drawn in their own pass.
    Flush();
    _view = view;
    _viewMin = view.center - view.halfSize;
    _viewMax = view.center + view.halfSize;
    _call = {};
    _writesGeometry = _device.ProducesPixels();
    // Null always reaches ChangeMaterial, so the flag for altered vertices is reset too.
    SetMaterial(nullptr);
    _device.BeginPass(view, clear);
}

void QuadBatch::Flush()
{
    // Quads that were left unwritten still need their call, though its spans may be empty.
    if (_indices.Empty() && !_unwritten)
        return;
    _call.vertices = _vertices.Span();
    _call.indices = _indices.Span();
    _device.Draw(_call);
    _vertices.Clear();
    _indices.Clear();
    _unwritten = false;
}

void QuadBatch::ChangeTexture(Texture* texture)
{
    // Resolved before the comparison, so a null texture and the material's own one share a batch.
    if (!texture && _material)
        texture = _material->mainTexture.get();
    if (texture != _call.texture || _material != _call.material)
        Flush();
    _call.texture = texture;
    _call.material = _material;
}

bool QuadBatch::IsOutside(Vector2 min, Vector2 max) const
{
    // Bounds that only touch the view's edge count as inside.
    return max.x < _viewMin.x || min.x > _viewMax.x || max.y < _viewMin.y || min.y > _viewMax.y;
}

void QuadBatch::Push(Vertex vertex)
{
    if (_materialAltersVertices) {
        // With a scale of 2 and an offset of 0.25, a u of 0.5 becomes 1.25.
        vertex.uv = vertex.uv * _material->textureScale + _material->textureOffset;
        vertex.color = Color32::From(vertex.color.ToColor() * _material->color);
    }
    _vertices.Push(vertex);
}

} // namespace Quorvale::Engine
