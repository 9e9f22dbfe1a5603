/*
 * Holds a segment's clouds as boxes relative to its centre and gives each a place, handed over or
 * random. Places read from one controller can be passed to another, which matches them by index.
 * Add leaves a new cloud at the centre, so UpdateCloudsPositions has to run before Draw for the
 * clouds to be spread out.
 */
#include "rendering/parallax/CloudsController.h"

#include "core/RandomManager.h"

#include <algorithm>

namespace Quorvale {

std::vector<Vector2> CloudsController::CloudsPositions() const
{
    std::vector<Vector2> positions;
    positions.reserve(_clouds.size());
    for (const Cloud& cloud : _clouds)
        positions.push_back(cloud.bounds.center);
    return positions;
}

void CloudsController::UpdateCloudsPositions(std::span<const Vector2> positions)
{
    for (size_t i = 0; i < _clouds.size();) {
        if (i < positions.size())
            _clouds[i].bounds.center = positions[i];
        // After an erase the next cloud has slid into this index, so the index moves on only when
        // a cloud stays.
        if (i < positions.size() || Place(i))
            ++i;
        else
            _clouds.erase(_clouds.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool CloudsController::Place(size_t index)
{
    Bounds& bounds = _clouds[index].bounds;
    const auto touches = [&](const Cloud& other) { return other.bounds.Intersects(bounds); };
    // Counting starts at 1, so there are 19 attempts.
    for (int attempt = 1; attempt < TRY_NUMBER; ++attempt) {
        bounds.center.x = RandomManager::NextLookFloat(-LIMIT, LIMIT);
        bounds.center.y = RandomManager::NextLookFloat(-LIMIT, LIMIT);
        // Only the clouds before this one are compared, as the later ones have no place yet.
        if (std::ranges::none_of(std::span(_clouds).first(index), touches))
            return true;
    }
    return false;
}

void CloudsController::Draw(Engine::QuadBatch& batch, Vector2 center, float floor, Color32 tint) const
{
    for (const Cloud& cloud : _clouds)
        cloud.picture.Draw(batch, Rect::FromMinMax(center + cloud.bounds.Min(), center + cloud.bounds.Max()), floor,
                           tint);
}

} // namespace Quorvale
