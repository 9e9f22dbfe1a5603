#pragma once

#include "core/Vector2i.h"

#include <unordered_map>

namespace Quorvale {

class IMainInstance;

// Wears cobwebs out as the player struggles through them. The wear is not saved.
class CobwebManager final {
public:
    static constexpr int MaxCobwebIteractions = 90;

    explicit CobwebManager(IMainInstance& mainInstance) : _mainInstance(mainInstance) {}

    // Counts one pass; the pass after the maximum tears the web down.
    void MovementInCobweb(Vector2i worldPos);

private:
    IMainInstance& _mainInstance;
    std::unordered_map<Vector2i, int> _passes;
};

} // namespace Quorvale
