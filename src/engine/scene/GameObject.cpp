/*
 * Keeps the tree of scene objects, with their activity, transforms and components. World
 * transforms are worked out on demand and cached, and a count of renewals tells a child that its
 * parent has moved. A change of activity is written through the subtree first and only then told
 * to the behaviours. Destroy merely queues an object, while DestroyImmediate ends it, takes it off
 * the tree and hands it to the scene graph's buried list.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/SceneGraph.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

namespace Quorvale::Engine {

namespace {

// Bit for bit, so that a value set again leaves the world transform exactly as it was.
bool Same(float a, float b)
{
    // Unlike ==, this tells 0 from -0 and finds a NaN the same as itself.
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool Same(Vector2 a, Vector2 b)
{
    return Same(a.x, b.x) && Same(a.y, b.y);
}

// Affine::Right without the call and the turn of a whole vector, which a crowd's bones ask for in every frame: the
// same values, as the sine and cosine of an angle that is not 0 are never 0.
Vector2 Right(float degrees)
{
    if (degrees == 0)
        return {1, 0};
    const float radians = degrees * Math::Deg2Rad;
    return {std::cos(radians), std::sin(radians)};
}

} // namespace

GameObject& GameObject::Create(std::string name, GameObject* parent, bool active)
{
    auto* object = new GameObject(std::move(name)); // owned by the tree, until the graph buries it
    object->_parent = parent;
    object->_layer = parent ? parent->_layer : 0;
    object->_activeSelf = active;
    object->Siblings().push_back(object);
    object->RefreshActivity();
    return *object;
}

GameObject* GameObject::Find(std::string_view path)
{
    const GameObject* found = nullptr;
    for (const GameObject* root : Roots()) {
        // The lambda notes each object in found before testing it, and Walk stops at the first
        // match, so found is then that match. An inactive object is passed over with all beneath
        // it.
        if (root->Walk(Search::ActiveOnly,
                       [&](const GameObject& object) { return (found = &object)->EndsWithPath(path); }))
            return const_cast<GameObject*>(found);
    }
    return nullptr;
}

std::span<GameObject* const> GameObject::Roots()
{
    return SceneGraph::Instance()._roots;
}

std::string GameObject::Path() const
{
    return _parent ? _parent->Path() + '/' + _name : _name;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPlacement)
{
    if (_destroyed)
        return;
    if (keepWorldPlacement) {
        // World is parent times local, so local is the parent's inverse times world. Under an
        // unturned, unscaled parent at (10, 0), an object at (12, 5) in the world gets the local
        // position (2, 5). This must come before _parent changes, as WorldTransform still needs
        // the old one.
        const Affine local = (parent ? parent->WorldTransform().Inverse() : Affine{}) * WorldTransform();
        _position = local.origin;
        _rotation = local.Rotation();
        _scale = local.Scale();
    }
    // Siblings follows _parent, so the object leaves the old list before _parent is changed and
    // joins the new one after. It goes to the end, even under the same parent.
    std::erase(Siblings(), this);
    _parent = parent;
    Siblings().push_back(this);
    InvalidateTransform();
    RefreshActivity();
}

GameObject* GameObject::FindChild(std::string_view path) const
{
    // Breadth first, so that the nearest of several namesakes wins.
    std::vector<GameObject*> queue = _children;
    // The queue grows while it is walked, and an insert may move its storage, so it is read by
    // index rather than by iterator.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        GameObject* object = queue[i];
        if (object->EndsWithPath(path))
            return object;
        queue.insert(queue.end(), object->_children.begin(), object->_children.end());
    }
    return nullptr;
}

GameObject& GameObject::Child(std::string_view path) const
{
    if (GameObject* child = FindChild(path))
        return *child;
    throw std::runtime_error(Path() + " has no child " + std::string(path));
}

void GameObject::SetActive(bool active)
{
    _activeSelf = active;
    RefreshActivity();
}

void GameObject::SetLayer(int layer, bool withChildren)
{
    _layer = layer;
    if (!withChildren)
        return;
    for (GameObject* child : _children)
        child->SetLayer(layer, true);
}

void GameObject::SetLocalPosition(Vector2 position)
{
    if (Same(position, _position))
        return;
    _position = position;
    InvalidateTransform();
}

void GameObject::SetLocalRotation(float degrees)
{
    if (Same(degrees, _rotation))
        return;
    _rotation = degrees;
    InvalidateTransform();
}

void GameObject::SetLocalScale(Vector2 scale)
{
    if (Same(scale, _scale))
        return;
    _scale = scale;
    InvalidateTransform();
}

void GameObject::SetLocalPose(Vector2 position, float degrees, Vector2 scale)
{
    // A bone that holds its key, or a creature standing still, keeps its children's transforms.
    if (Same(position, _position) && Same(degrees, _rotation) && Same(scale, _scale))
        return;
    _position = position;
    _rotation = degrees;
    _scale = scale;
    InvalidateTransform();
}

const Affine& GameObject::UpdateWorldTransform() const
{
    // Asked first, since this may renew the parent and raise its _worlds, which is compared below.
    const Affine* parentWorld = _parent ? &_parent->WorldTransform() : nullptr;
    _checkedAt = _moves;
    // If the parent's _worlds was 4 when this transform was made and is 5 now, the parent has
    // moved, and the transform is made anew though the object's own values are the same.
    if (!_worldIsStale && (!_parent || _parent->_worlds == _parentWorlds))
        return _world;

    // A bone that keeps its angle while its parent moves is not turned anew.
    if (_rotation != _rightOf) {
        _right = Right(_rotation);
        _rightOf = _rotation;
    }
    const Affine local = Affine::From(_position, _right, _scale);
    _world = parentWorld ? *parentWorld * local : local;
    _parentWorlds = _parent ? _parent->_worlds : 0;
    // Children are not visited here: each finds this count changed when its own transform is next
    // asked for.
    ++_worlds;
    _worldIsStale = false;
    return _world;
}

void GameObject::SetPosition(Vector2 position)
{
    SetLocalPosition(_parent ? _parent->WorldTransform().Inverse().Point(position) : position);
}

void GameObject::RemoveComponent(Behaviour& component)
{
    component.Destroy();
    // Sought only after Destroy, whose hooks may change _components. If a hook has already removed
    // this component, nothing is found and it is not buried twice.
    const auto found = std::ranges::find(_components, &component, &std::unique_ptr<Behaviour>::get);
    if (found == _components.end())
        return;
    // Buried rather than freed, so that a component can be removed from within its own hook.
    SceneGraph::Instance()._buriedComponents.push_back(std::move(*found));
    _components.erase(found);
}

void GameObject::KeepAcrossScenes()
{
    if (_parent)
        SetParent(nullptr, true);
    _persistent = true;
}

void GameObject::Destroy()
{
    // The object and its behaviours stay as they are for now, and it may be queued more than once.
    if (!_destroyed)
        SceneGraph::Instance()._doomed.emplace_back(this);
}

void GameObject::DestroyImmediate()
{
    // Set before any hook runs, so that a hook which destroys this object again returns at once.
    if (std::exchange(_destroyed, true))
        return;
    // Parents go first, so that a behaviour can still use its own parts, or move borrowed ones away, as it ends.
    for (std::size_t i = 0; i < _components.size(); ++i)
        _components[i]->Destroy();
    // Read afresh each round, since hooks may move children away. A child normally takes itself
    // off the list; the erase is for one whose destruction is already under way, which returns at
    // once and would otherwise keep this loop from ending.
    while (!_children.empty()) {
        GameObject* child = _children.back();
        child->DestroyImmediate();
        std::erase(_children, child);
    }
    std::erase(Siblings(), this);
    // Set directly, without RefreshActivity, as the behaviours have had their OnDisable from their
    // own Destroy.
    _activeInHierarchy = false;
    EndLife();
    SceneGraph::Instance()._buried.emplace_back(this);
}

bool GameObject::Walk(Search search, const std::function<bool(const GameObject&)>& visit) const
{
    if (search == Search::ActiveOnly && !_activeInHierarchy)
        return false;
    return visit(*this) ||
           std::ranges::any_of(_children, [&](const GameObject* child) { return child->Walk(search, visit); });
}

bool GameObject::EndsWithPath(std::string_view path) const
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return _name == path;
    // Matched from the end upwards: "arm/hand" fits an object named hand whose parent is named
    // arm, whatever stands above them.
    return _name == path.substr(slash + 1) && _parent && _parent->EndsWithPath(path.substr(0, slash));
}

std::vector<GameObject*>& GameObject::Siblings() const
{
    return _parent ? _parent->_children : SceneGraph::Instance()._roots;
}

void GameObject::Attach(std::unique_ptr<Behaviour> component)
{
    Behaviour& added = *_components.emplace_back(std::move(component));
    added._object = this;
    // A component added to a destroyed object is marked before Refresh, which then neither wakes
    // nor enables it.
    added._destroyed = _destroyed;
    added.Refresh();
}

void GameObject::RefreshActivity()
{
    // The whole subtree has its new state before any hook sees it.
    std::vector<Behaviour*> affected;
    CollectActivityChanges(affected);
    // A hook may remove a later behaviour of the list; its pointer stays good because
    // RemoveComponent buries it. Refresh reads the state as it is by then, so a change already
    // undone raises no OnEnable or OnDisable.
    for (Behaviour* behaviour : affected)
        behaviour->Refresh();
}

void GameObject::CollectActivityChanges(std::vector<Behaviour*>& affected)
{
    const bool active = _activeSelf && !_destroyed && (!_parent || _parent->_activeInHierarchy);
    // Where the state stays the same, nothing beneath can have changed either, so the descent
    // ends: a child switched off by itself keeps its subtree out when its parent is activated.
    if (std::exchange(_activeInHierarchy, active) == active)
        return;
    for (const auto& component : _components)
        affected.push_back(component.get());
    for (GameObject* child : _children)
        child->CollectActivityChanges(affected);
}

} // namespace Quorvale::Engine
