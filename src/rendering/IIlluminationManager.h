#pragma once

#include "core/Vector2i.h"

namespace Quorvale {

class IEntity;
class IPlayerClient;

// The light that meshes cannot carry: what entities bring with them, and the glint of ores. Main thread only.
class IIlluminationManager {
public:
    virtual ~IIlluminationManager() = default;

    virtual void Init(IPlayerClient& player) = 0;
    virtual void UpdateEmissiveEntities(IEntity& entity, bool add) = 0;
    virtual void UpdateOres(Vector2i position, bool add) = 0;
};

} // namespace Quorvale
