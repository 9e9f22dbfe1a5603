/*
 * Shows a bar for a wounded creature and paints it from flat strips laid over one another, the
 * coloured one as wide as the share of health left.
 */
#include "entities/views/HealthbarViewer.h"

#include "engine/graphics/QuadBatch.h"
#include "engine/scene/GameObject.h"

namespace Quorvale {

namespace {

constexpr float Height = 0.2f;
constexpr float Rim = 0.06f;

constexpr Color32 Green{106, 230, 5};
constexpr Color32 Yellow{236, 196, 5};
constexpr Color32 Red{193, 8, 8};
constexpr Color32 RimColor{52, 34, 40};
constexpr Color32 Trough{104, 78, 76};
constexpr Color32 Gloss{255, 255, 230, 90};

} // namespace

void HealthbarViewer::UpdateHealth(float current, float max)
{
    const bool wounded = current > 0 && current < max;
    // Being wounded implies a max above 0, so the division is sound; otherwise the last fill stays
    // while the bar is hidden.
    if (wounded)
        _fill = current / max;
    GetGameObject().SetActive(wounded);
}

void HealthbarViewer::Draw(Engine::QuadBatch& batch, int)
{
    const Vector2 corner = GetGameObject().Position() - Vector2(_width, Height) / 2.0f;
    const auto paint = [&](float x, float y, float width, float height, Color32 color) {
        batch.Draw(nullptr, Rect{corner.x + x, corner.y + y, width, height}, Rect{0, 0, 1, 1}, color);
    };

    // Two crossed strips leave the rim's corners cut.
    paint(-Rim, 0, _width + 2 * Rim, Height, RimColor);
    paint(-Rim / 3, -Rim, _width + 2 * Rim / 3, Height + 2 * Rim, RimColor);
    paint(0, 0, _width, Height, Trough);
    // Both limits belong to the lower colour: 10 of 20 is 0.5 and already yellow, 4 of 20 is 0.2
    // and red.
    paint(0, 0, _width * _fill, Height, _fill > 0.5f ? Green : _fill > 0.2f ? Yellow : Red);
    paint(0, Height * 0.6f, _width * _fill, Height * 0.4f, Gloss);
}

} // namespace Quorvale
