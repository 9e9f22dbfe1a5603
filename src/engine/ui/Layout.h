#pragma once

#include "engine/base/Json.h"
#include "engine/scene/GameObject.h"

#include <span>
#include <string>
#include <string_view>

namespace Quorvale::Engine::Ui {

// A layout key of the game's own. It is applied once the node's children exist and before its controls are added, so it
// can add a kind of button or toggle itself.
struct LayoutKey {
    std::string_view name;
    void (*apply)(GameObject& object, const Json& value);
};

// Builds the tree described by a file of Layouts/ or by a shared piece (docs/interface.md), and leaves its root
// inactive. Throws on a faulty description.
GameObject& BuildLayout(std::string_view name, GameObject* parent = nullptr, std::span<const LayoutKey> keys = {});
GameObject& BuildLayoutFromText(std::string_view json, GameObject* parent = nullptr,
                                std::span<const LayoutKey> keys = {});

// Places an element by the keys "anchor", "pivot", "pos", "size", "inset", "scale" and "rotation" of a node.
void PlaceByLayout(GameObject& object, const Json& node);

// The component of the nearest descendant at the end of a path, such as "Lower/BackButton". Throws when there is none.
template <class T>
T& Find(const GameObject& root, std::string_view path)
{
    return root.Child(path).RequireComponent<T>();
}

} // namespace Quorvale::Engine::Ui
