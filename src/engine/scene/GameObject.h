#pragma once

#include "engine/base/Handle.h"
#include "engine/base/Tracked.h"
#include "engine/math/Affine.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvale::Engine {

enum class Search { ActiveOnly, IncludeInactive };

// A named node of the scene tree, with a transform and components. The scene owns it: keep a Handle across frames.
// A plain pointer is safe within one frame, and to a part of one's own object for as long as that lives.
class alignas(64) GameObject final : public Tracked {
public:
    static GameObject& Create(std::string name, GameObject* parent = nullptr, bool active = true);
    // The first active object whose ancestry ends in the path "A/B/C"; A may stand at any depth.
    static GameObject* Find(std::string_view path);
    static std::span<GameObject* const> Roots();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    std::string Path() const;

    GameObject* Parent() const { return _parent; }
    // Copy it before moving or destroying children in a loop.
    std::span<GameObject* const> Children() const { return _children; }
    // The object becomes the last child, also of the parent it already had.
    void SetParent(GameObject* parent, bool keepWorldPlacement = false);
    // As Find, but below this object and active or not. Child throws when there is none.
    GameObject* FindChild(std::string_view path) const;
    GameObject& Child(std::string_view path) const;

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // 0..31; cameras choose by it what they draw.
    int Layer() const { return _layer; }
    void SetLayer(int layer, bool withChildren = false);

    Vector2 LocalPosition() const { return _position; }
    float LocalRotation() const { return _rotation; } // degrees, counter-clockwise
    Vector2 LocalScale() const { return _scale; }
    void SetLocalPosition(Vector2 position);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vector2 scale);
    // All three at once, as an animation poses a bone.
    void SetLocalPose(Vector2 position, float degrees, Vector2 scale);
    // Has the processor fetch what SetLocalPose reads, for one that poses many objects after some other work.
    void PrefetchPose() const { __builtin_prefetch(&_position, 1); }
    // And what reading its world transform does.
    void PrefetchWorldTransform() const
    {
        __builtin_prefetch(&_checkedAt, 1);
        __builtin_prefetch(&_position);
    }
    // Kept until it or a parent moves; most calls find it kept. A move marks only the object that moved, and its
    // descendants find out as they are read, each from its parent's count of world transforms: so a body that
    // moves in every frame is not walked through in every frame, but only once as it is drawn.
    const Affine& WorldTransform() const { return _checkedAt == _moves ? _world : UpdateWorldTransform(); }
    Vector2 Position() const { return WorldTransform().origin; }
    void SetPosition(Vector2 position);

    template <class T, class... Args>
    T& AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        component->_hooks = Behaviour::HooksOf<T>();
        Attach(std::move(component));
        return added;
    }

    std::span<const std::unique_ptr<Behaviour>> Components() const { return _components; }
    // At once, though its memory stays until the end of the frame.
    void RemoveComponent(Behaviour& component);

    // T may be any base or interface of a component.
    template <class T>
    T* GetComponent() const
    {
        for (const auto& component : _components) {
            if (T* found = dynamic_cast<T*>(component.get()))
                return found;
        }
        return nullptr;
    }

    template <class T>
    T& RequireComponent() const
    {
        if (T* found = GetComponent<T>())
            return *found;
        throw std::runtime_error(Path() + " lacks a component it needs");
    }

    // These three begin with the object itself.
    template <class T>
    T* GetComponentInParent() const
    {
        T* found = GetComponent<T>();
        return found || !_parent ? found : _parent->GetComponentInParent<T>();
    }

    template <class T>
    T* GetComponentInChildren(Search search = Search::IncludeInactive) const
    {
        T* found = nullptr;
        Walk(search, [&](const GameObject& object) { return (found = object.GetComponent<T>()) != nullptr; });
        return found;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(Search search = Search::IncludeInactive) const
    {
        std::vector<T*> found;
        Walk(search, [&](const GameObject& object) {
            for (const auto& component : object._components) {
                if (T* match = dynamic_cast<T*>(component.get()))
                    found.push_back(match);
            }
            return false;
        });
        return found;
    }

    // Makes the object a root that scene loads leave alone.
    void KeepAcrossScenes();
    // With all its children, at the end of the frame.
    void Destroy();
    // The hooks run and the handles go stale now; the memory stays until the end of the frame.
    void DestroyImmediate();

private:
    friend class SceneGraph;

    explicit GameObject(std::string name) : _name(std::move(name)) {}

    // Depth first, until the visitor answers true.
    bool Walk(Search search, const std::function<bool(const GameObject&)>& visit) const;
    bool EndsWithPath(std::string_view path) const;
    std::vector<GameObject*>& Siblings() const;
    void Attach(std::unique_ptr<Behaviour> component);
    void RefreshActivity();
    void CollectActivityChanges(std::vector<Behaviour*>& affected);
    void InvalidateTransform()
    {
        _worldIsStale = true;
        ++_moves;
    }
    const Affine& UpdateWorldTransform() const;

    // What a drawn frame reads of every object, in the first line of the cache: whether its world transform is
    // still right, and the transform.
    GameObject* _parent = nullptr;
    mutable std::uint64_t _checkedAt = ~std::uint64_t{0}; // _moves when _world was last found right
    mutable Affine _world;
    mutable std::uint32_t _worlds = 0;       // the world transforms worked out, one after another
    mutable std::uint32_t _parentWorlds = 0; // the parent's count when this one's was worked out
    // What posing it and working out its world transform read, in the second.
    Vector2 _position{0, 0};
    Vector2 _scale{1, 1};
    float _rotation = 0;
    mutable bool _worldIsStale = true; // its own place, angle or size changed since _world was worked out
    mutable float _rightOf = 0;
    mutable Vector2 _right{1, 0}; // the turn of _rightOf degrees
    int _layer = 0;               // which cameras draw it
    std::vector<GameObject*> _children;
    std::string _name;
    std::vector<std::unique_ptr<Behaviour>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _persistent = false;
    bool _destroyed = false;

    // Counts the changes to any object's place, angle or size, so that a transform read again before the next
    // change is answered without looking at its parents. Main thread only, as the objects are.
    static inline std::uint64_t _moves = 0;
};

// A copy of a template that is one behaviour building its own object. It is named "<name>(Clone)".
template <class T, class... Args>
T& Instantiate(std::string_view name, GameObject* parent = nullptr, Args&&... args)
{
    return GameObject::Create(std::string(name) + "(Clone)", parent).AddComponent<T>(std::forward<Args>(args)...);
}

template <class T>
T* FindObjectOfType(Search search = Search::ActiveOnly)
{
    for (const GameObject* root : GameObject::Roots()) {
        if (T* found = root->GetComponentInChildren<T>(search))
            return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(Search search = Search::ActiveOnly)
{
    std::vector<T*> all;
    for (const GameObject* root : GameObject::Roots()) {
        const std::vector<T*> found = root->GetComponentsInChildren<T>(search);
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

} // namespace Quorvale::Engine
