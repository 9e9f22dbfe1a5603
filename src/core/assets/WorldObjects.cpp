/*
 * Serves rigs by name from a cache, loading each on first request with a callback that fetches
 * part data from the entity box.
 */
#include "core/assets/WorldObjects.h"

#include "engine/animation/RigData.h"

namespace Quorvale {

std::shared_ptr<const Engine::RigData> WorldObjects::Rig(const std::string& name)
{
    if (const auto found = _rigs.find(name); found != _rigs.end())
        return found->second;
    // Loaded before anything is stored, so a throw leaves no entry and the next call tries again.
    auto rig = Engine::RigData::Load(name, [this](const std::string& part) { return _entityBox.GetJson(part); });
    return _rigs.emplace(name, std::move(rig)).first->second;
}

} // namespace Quorvale
