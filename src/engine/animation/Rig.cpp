/*
 * Builds a body's scene objects from its bone list, then answers lookups by name. _bones runs
 * parallel to the data's bones, so an index found in one holds in the other. _parts has only the
 * bones with a sprite entry and is sorted separately, so its indices match neither.
 */
#include "engine/animation/Rig.h"

#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Quorvale::Engine {

Rig::Rig(GameObject& parent, std::shared_ptr<const RigData> data) : _data(std::move(data))
{
    GameObject& skeleton = GameObject::Create("Skeleton", &parent);
    skeleton.SetLocalScale(Vector2(_data->scale));
    for (const RigData::Bone& bone : _data->bones) {
        // The parent's object is already in _bones, because the data lists parents before their
        // children.
        GameObject& object = GameObject::Create(bone.name, bone.parent < 0 ? &skeleton : _bones[bone.parent]);
        object.SetLocalPosition(bone.position);
        object.SetLocalRotation(bone.angle);
        object.SetLocalScale(bone.scale);
        _bones.push_back(&object);
        if (!bone.sprite)
            continue;
        // An empty sprite name still makes a part, with a null sprite.
        auto& part = object.AddComponent<SpriteRenderer>(bone.sprite->empty() ? nullptr : Sprite::Find(*bone.sprite));
        part.SetSortingOrder(bone.order);
        part.SetColor({bone.shade, bone.shade, bone.shade, 1});
        _parts.push_back(&part);
    }
    skeleton.SetLayer(parent.Layer(), true);
    std::ranges::sort(_parts, {}, &SpriteRenderer::SortingOrder);
}

GameObject* Rig::Bone(std::string_view name) const
{
    const int index = _data->FindBone(name);
    return index < 0 ? nullptr : _bones[index];
}

SpriteRenderer* Rig::Part(std::string_view bone) const
{
    const GameObject* object = Bone(bone);
    return object ? object->GetComponent<SpriteRenderer>() : nullptr;
}

} // namespace Quorvale::Engine
