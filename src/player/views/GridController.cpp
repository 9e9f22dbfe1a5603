#include "player/views/GridController.h"

#include "core/Constants.h"
#include "engine/graphics/QuadBatch.h"
#include "engine/scene/GameObject.h"

namespace Quorvale {

namespace {

constexpr int Reach = static_cast<int>(Constants::DIG_RADIUS);
constexpr float InnerAlpha = 0.1f;
constexpr float RimAlpha = 0.4f;

bool InReach(Vector2i offset)
{
    return static_cast<float>(offset.SqrMagnitude()) < Constants::DIG_RADIUS * Constants::DIG_RADIUS;
}

} // namespace

void GridController::Enable()
{
    GetGameObject().SetActive(true);
}

void GridController::Disable()
{
    GetGameObject().SetActive(false);
}

// Each cell draws its left and its lower border: faintly inside the reach, and firmly where that ends.
void GridController::Draw(Engine::QuadBatch& batch, int)
{
    const Color tint = _inRange ? Color{} : Color{1, 0.25f, 0.2f};
    const float pixel = 1 / batch.PixelsPerUnit();
    // A line one pixel wide that lay exactly between two pixels could be drawn on neither.
    const Vector2 origin = GetGameObject().Position() + pixel / 4;

    for (int y = -Reach; y <= Reach + 1; ++y) {
        for (int x = -Reach; x <= Reach + 1; ++x) {
            const Vector2i cell(x, y);
            for (const Vector2i side : {Vector2i::Left, Vector2i::Down}) {
                const int inside = InReach(cell) + InReach(cell + side);
                if (inside == 0)
                    continue;
                const float width = inside == 1 ? 2 * pixel : pixel;
                const Vector2 size = side == Vector2i::Left ? Vector2(width, 1) : Vector2(1, width);
                const Vector2 middle = origin + cell.ToVector2() + side.ToVector2() / 2.0f;
                batch.Draw(nullptr, Rect::FromMinMax(middle - size / 2.0f, middle + size / 2.0f), Rect{0, 0, 1, 1},
                           Color32::From(tint.WithAlpha(inside == 1 ? RimAlpha : InnerAlpha)));
            }
        }
    }
}

} // namespace Quorvale
