#pragma once

#include "catalogue/ids/EntityId.h"
#include "core/threads/Steps.h"

#include <memory>

namespace Quorvale {

namespace Engine {
class GameObject;
}
class Entity;
class EntityGO;

// Which classes stand for each kind. The tables are in app/, which knows them all.
namespace EntityFactory {

// A new object, not yet bound to its kind.
std::unique_ptr<Entity> MakeEntity(EntityId entityId);

// Whether the kind can be shown at all.
bool HasView(EntityId entityId);
// Makes this empty object a view of the kind.
EntityGO& AddView(Engine::GameObject& object, EntityId entityId);
// Reads ahead from the data, in short steps, what the kind's first view would read as it is made. Main thread.
Steps PrepareView(EntityId entityId);

} // namespace EntityFactory
} // namespace Quorvale
