#pragma once

#include "catalogue/ids/ItemId.h"
#include "core/Vector2i.h"
#include "engine/base/Event.h"

#include <memory>
#include <vector>

namespace Quorvale {

class IPlayer;

// The state of a chest, door or campfire that does not fit into its cell.
class ITileEntity {
public:
    virtual ~ITileEntity() = default;

    virtual ItemId GetItemId() const = 0;
    virtual Vector2i WorldPos() const = 0;

    // Takes the entity for one player; false while someone has it.
    virtual bool Lock(IPlayer& player) = 0;
    virtual bool UnLock() = 0;
    // Who holds the lock, or null.
    virtual IPlayer* InteractPlayer() const = 0;

    // Its saved state changed at these cells.
    Engine::Event<const std::vector<Vector2i>&> Changed;
};

using TileEntityPtr = std::shared_ptr<ITileEntity>;

} // namespace Quorvale
