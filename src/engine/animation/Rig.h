#pragma once

#include "engine/animation/RigData.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Quorvale::Engine {

class GameObject;
class SpriteRenderer;

// The scene objects of one body: a child "Skeleton" of the given object, and under it one object a bone, named for
// the bone. The body stands on the given object's origin and faces right; mirror or turn that object, never the
// bones. The objects belong to the scene tree: this only finds them, and may be copied.
class Rig {
public:
    Rig(GameObject& parent, std::shared_ptr<const RigData> data);

    const RigData& Data() const { return *_data; }

    // Null when the body has no such bone, or the bone no part.
    GameObject* Bone(std::string_view name) const;
    SpriteRenderer* Part(std::string_view bone) const;

    // In the order of RigData::bones.
    std::span<GameObject* const> Bones() const { return _bones; }

    // From back to front, with the drawing orders 0, 1, 2 ... and no material.
    std::span<SpriteRenderer* const> Parts() const { return _parts; }

private:
    std::shared_ptr<const RigData> _data;
    std::vector<GameObject*> _bones;
    std::vector<SpriteRenderer*> _parts;
};

} // namespace Quorvale::Engine
