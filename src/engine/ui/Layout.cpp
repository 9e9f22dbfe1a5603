/*
 * Builds trees of game objects from JSON nodes, and places single objects by the same rules. Build
 * makes the root, then Fill takes each node through a fixed order: check of keys, rectangle,
 * graphic, containers, tweener, children, the game's own keys, and the control last. That order
 * matters, because later steps read what earlier ones set, and a control looks up its parts among
 * children that must already be there. Settings that a node leaves out get defaults, while an
 * unknown key or an unknown choice fails.
 */
#include "engine/ui/Layout.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutLibrary.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Toolkit.h"
#include "engine/ui/Tweener.h"

#include <algorithm>

namespace Quorvale::Engine::Ui {
namespace {

// One name that a layout may use and the value it selects; Choose searches tables of these.
template <class T>
struct Named {
    std::string_view name;
    T value;
};

// A node with one of these keys takes pointers unless "hit" says otherwise. "joystick" is listed
// with the others, because the stick adds a touch graphic of its own.
constexpr std::string_view ControlKeys[] = {"button", "toggle", "slider", "scrollbar", "scroll", "input", "dropdown"};
// A key that the code below reads must be listed in one of these two tables, or CheckKeys rejects
// the layouts that use it.
constexpr std::string_view OtherKeys[] = {
    "name",   "active",    "children",      "anchor",     "pivot",      "pos",      "size",        "inset",
    "scale",  "rotation",  "clip",          "image",      "picture",    "text",     "color",       "shown",
    "hit",    "hitMargin", "mode",          "fill",       "cover",      "font",     "align",       "outline",
    "wrap",   "shrink",    "fillDirection", "keepAspect", "lineHeight", "row",      "column",      "grid",
    "canvas", "layer",     "worldCanvas",   "clips",      "play",       "joystick", "toggleGroup", "pressDepth"};

// The lowest and the highest anchor.
const Named<Vector4> Anchors[] = {
    {"center", {0.5f, 0.5f, 0.5f, 0.5f}}, {"left", {0, 0.5f, 0, 0.5f}},
    {"right", {1, 0.5f, 1, 0.5f}},        {"top", {0.5f, 1, 0.5f, 1}},
    {"bottom", {0.5f, 0, 0.5f, 0}},       {"top-left", {0, 1, 0, 1}},
    {"top-right", {1, 1, 1, 1}},          {"bottom-left", {0, 0, 0, 0}},
    {"bottom-right", {1, 0, 1, 0}},       {"fill", {0, 0, 1, 1}},
    {"top-edge", {0, 1, 1, 1}},           {"bottom-edge", {0, 0, 1, 0}},
    {"left-edge", {0, 0, 0, 1}},          {"right-edge", {1, 0, 1, 1}},
};
constexpr Named<Image::Mode> Modes[] = {
    {"stretched", Image::Mode::Stretched}, {"tiled", Image::Mode::Tiled}, {"filled", Image::Mode::Filled}};
constexpr Named<Image::FillDirection> Directions[] = {{"right", Image::FillDirection::Right},
                                                      {"left", Image::FillDirection::Left},
                                                      {"up", Image::FillDirection::Up},
                                                      {"down", Image::FillDirection::Down}};
constexpr Named<LayoutGroup::Kind> Groups[] = {
    {"row", LayoutGroup::Kind::Row}, {"column", LayoutGroup::Kind::Column}, {"grid", LayoutGroup::Kind::Grid}};

// The first choice is the default.
template <class T, std::size_t N>
T Choose(const Json& value, const Named<T> (&choices)[N])
{
    // A missing value reads as the first name, so it takes the same path through the search as a
    // given one.
    const std::string name = value.AsString(choices[0].name);
    const auto found = std::ranges::find(choices, name, &Named<T>::name);
    // Fail must not return, since the end of the table would be read next.
    if (found == std::end(choices))
        value.Fail("unknown name");
    return found->value;
}

// Four numbers, or one for all.
Vector2 ReadAlignment(const Json& value)
{
    // Keeps the lowest anchor only: "top-right" gives (1, 1), and "fill" gives (0, 0), the same as
    // "bottom-left".
    return Vector2(Choose(value, Anchors));
}

void CheckKeys(const Json& node, std::span<const LayoutKey> gameKeys)
{
    // A key is known if any of the three lists holds it. Only the node's own keys are looked at
    // here, not those inside a setting such as "row" or "slider".
    for (const auto& [key, value] : node.Members()) {
        if (std::ranges::count(ControlKeys, key) + std::ranges::count(OtherKeys, key) +
                std::ranges::count(gameKeys, key, &LayoutKey::name) ==
            0)
            value.Fail("unknown key \"" + key + "\" in " + node["name"].AsString("a node"));
    }
}

void Place(GameObject& object, const Json& node)
{
    RectTransform& rect = RectTransform::Of(object);
    // Four numbers give the lowest and the highest anchor directly; otherwise a name is looked up,
    // and no anchor at all means the centre.
    const Vector4 anchors = node["anchor"].IsArray() ? node["anchor"].AsVector4() : Choose(node["anchor"], Anchors);
    rect.anchorMin = {anchors.x, anchors.y};
    rect.anchorMax = {anchors.z, anchors.w};
    // 1 on an axis whose anchors differ and 0 on the other, so that multiplying by it switches a
    // term on or off. "top-edge" gives (1, 0).
    const Vector2 stretched(glm::notEqual(rect.anchorMin, rect.anchorMax));
    // By default the pivot is the anchor itself on a fixed axis and the middle on a stretched one,
    // so "top-edge" gets (0.5, 1).
    rect.pivot = node["pivot"].AsVector2(glm::mix(rect.anchorMin, Vector2(0.5f), stretched));

    // The order is left, top, right, bottom. As y grows upwards, the low side takes the first and
    // the last number.
    const Vector4 inset = node["inset"].AsVector4();
    const Vector2 low = Vector2(inset.x, inset.w) * stretched;
    const Vector2 high = Vector2(inset.z, inset.y) * stretched;
    // "size" counts on fixed axes only and "inset" on stretched ones only.
    rect.sizeDelta = node["size"].AsVector2() * (1.0f - stretched) - low - high;
    // Uneven insets move the pivot: 10 on the left and 30 on the right give a sizeDelta of -40
    // and, with the pivot in the middle, a shift of -10. In a parent 100 wide that is 10 to 70,
    // whose centre is 40 and not 50.
    rect.anchoredPosition = node["pos"].AsVector2() + glm::mix(low, -high, rect.pivot);

    object.SetLocalScale(node["scale"].AsVector2({1, 1}));
    object.SetLocalRotation(node["rotation"].AsFloat());
    // The values above are set even when the node leaves them out; the clip then stays as it was,
    // which matters when an existing object is placed again.
    if (node.Has("clip"))
        rect.clipInset = node["clip"].AsFloat();
}

Graphic& AddImage(GameObject& object, const Json& node)
{
    auto& image = object.AddComponent<Image>();
    // A name without a slash belongs to the interface atlas, so "close" becomes "Ui/close". An
    // empty name leaves the image a plain rectangle.
    if (const std::string name = node["image"].AsString(); !name.empty())
        image.SetSpriteByName(name.find('/') == std::string::npos ? "Ui/" + name : name);
    // The interface is seldom drawn at less than half its size, and the next smaller level would blur it.
    if (image.GetSprite() && node["image"].AsString().find('/') == std::string::npos)
        image.GetSprite()->texture->SetFilter(TextureFilter::Linear);
    image.mode = Choose(node["mode"], Modes);
    image.fillDirection = Choose(node["fillDirection"], Directions);
    image.fillAmount = node["fill"].AsFloat(1);
    image.keepsAspect = node["keepAspect"].AsBool();
    // Place must have set the anchors by now. A stretched axis takes its size from the parent, and
    // SetNativeSize would collapse its anchors.
    if (!node.Has("size") && image.GetRect().anchorMin == image.GetRect().anchorMax)
        image.SetNativeSize();
    return image;
}

Graphic& AddPicture(GameObject& object, const Json& node)
{
    auto& picture = object.AddComponent<RawImage>();
    // With an empty path the picture is still added, but without loading a texture.
    if (const std::string path = node["picture"].AsString(); !path.empty())
        picture.texture = Texture::Load(path);
    picture.cover = node["cover"].AsBool();
    // A cover fills the screen behind a screen of its own (the menu, the loading screen) and is drawn at no other
    // time: once they are gone, nothing is gained by keeping so large a picture on the device.
    if (picture.cover && picture.texture)
        picture.texture->SetLeavesWhenUndrawn(true);
    return picture;
}

Graphic& AddText(GameObject& object, const Json& node)
{
    auto& text = object.AddComponent<Text>();
    text.SetText(node["text"].AsString());
    text.style.size = node["font"].AsFloat(text.style.size);
    text.style.alignment = ReadAlignment(node["align"]);
    text.style.lineHeight = node["lineHeight"].AsFloat(text.style.lineHeight);
    // Wrapping and shrinking are on unless the node turns them off, whatever the style starts
    // with; size and line height keep the style's own values.
    text.style.wraps = node["wrap"].AsBool(true);
    text.style.shrinks = node["shrink"].AsBool(true);
    // "outline" is a pair, first the width and then the colour.
    text.outlineWidth = node["outline"][0].AsFloat();
    text.outlineColor = node["outline"][1].AsColor(text.outlineColor);
    return text;
}

void AddGraphic(GameObject& object, const Json& node)
{
    const bool takesPointers =
        node["hit"].AsBool(std::ranges::any_of(ControlKeys, [&](auto key) { return node.Has(key); }));
    // An object has one graphic, so the first match wins: with both "image" and "text" the text is
    // ignored and needs a child node. A node that only takes pointers gets a bare graphic, which
    // paints nothing but can be hit.
    Graphic* graphic = node.Has("image")     ? &AddImage(object, node)
                       : node.Has("picture") ? &AddPicture(object, node)
                       : node.Has("text")    ? &AddText(object, node)
                       : takesPointers       ? &object.AddComponent<Graphic>()
                                             : nullptr;
    // Without a graphic "color", "hitMargin" and "shown" have nothing to act on.
    if (!graphic)
        return;
    graphic->color = node["color"].AsColor();
    graphic->takesPointers = takesPointers;
    graphic->pointerMargin = node["hitMargin"].AsFloat();
    graphic->SetEnabled(node["shown"].AsBool(true));
}

void AddContainers(GameObject& object, const Json& node)
{
    if (node.Has("canvas"))
        object.AddComponent<Canvas>(Canvas::Space::Screen, node["canvas"].AsInt());
    if (node.Has("layer"))
        object.AddComponent<Canvas>(Canvas::Space::Layer, node["layer"].AsInt());
    if (node.Has("worldCanvas"))
        object.AddComponent<Canvas>(Canvas::Space::World).unitsPerTile = node["worldCanvas"].AsFloat();
    // Must be there before the children are filled, because a grouped toggle looks for it among
    // its parents.
    if (node.Has("toggleGroup"))
        object.AddComponent<ToggleGroup>().allowSwitchOff = node["toggleGroup"]["allowSwitchOff"].AsBool();

    // Goes through the table of kinds, so a new kind of group needs an entry there and its key in
    // OtherKeys.
    for (const auto& [key, kind] : Groups) {
        const Json settings = node[key];
        if (settings.IsNull())
            continue;
        auto& group = object.AddComponent<LayoutGroup>(kind);
        const Vector4 padding = settings["padding"].AsVector4();
        group.padding = {padding.x, padding.y, padding.z, padding.w};
        group.spacing = settings["spacing"].AsVector2();
        group.alignment = ReadAlignment(settings["align"]);
        group.cellSize = settings["cell"].AsVector2(group.cellSize);
        group.columns = settings["columns"].AsInt();
        group.stretches = settings["stretch"].AsBool();
        group.fitsContent = settings["fit"].AsBool();
        group.leastRoom = settings["least"].AsFloat();
    }
}

void AddTweener(GameObject& object, const Json& node)
{
    if (!node.Has("clips"))
        return;
    auto& tweener = object.AddComponent<Tweener>();
    tweener.openingClip = node["play"].AsString();
    for (const auto& [name, source] : node["clips"].Members()) {
        // Reads one list of numbers from the clip, in the order they are written.
        const auto track = [&clip = source](std::string_view key) {
            std::vector<float> values;
            for (const Json& value : clip[key].Elements())
                values.push_back(value.AsFloat());
            return values;
        };
        // The members are filled by position, so these must keep the order in which the clip
        // declares them. A later clip of the same name replaces the earlier.
        tweener.clips[name] = {source["time"].AsFloat(), source["loop"].AsBool(), track("x"),    track("y"),
                               track("scale"),           track("rotation"),       track("alpha")};
    }
}

template <class T>
T& GetOrAdd(GameObject& object)
{
    // The game's keys are applied before the control and may have added this component already; a
    // second one would compete with it.
    T* existing = object.GetComponent<T>();
    return existing ? *existing : object.AddComponent<T>();
}

template <class T>
T& Part(GameObject& object, const Json& path)
{
    return Find<T>(object, path.AsString());
}

template <class T>
T* OptionalPart(GameObject& object, const Json& path)
{
    // Null tells the control to do without the part. Parts that it cannot do without go through
    // Part and are passed as references.
    return path.IsNull() ? nullptr : &Part<T>(object, path);
}

void AddControl(GameObject& object, const Json& node)
{
    if (node["button"].AsBool())
        GetOrAdd<Button>(object);
    if (const Json parts = node["toggle"]; !parts.IsNull()) {
        auto& toggle = GetOrAdd<Toggle>(object);
        toggle.SetMark(parts.Has("mark") ? &object.Child(parts["mark"].AsString()) : nullptr);
        // The search goes upwards, so the group may sit on any ancestor, not just the direct
        // parent.
        toggle.SetGroup(parts["grouped"].AsBool() ? object.GetComponentInParent<ToggleGroup>() : nullptr);
        toggle.SetIsOn(parts["on"].AsBool());
    }
    if (const Json parts = node["slider"]; !parts.IsNull())
        object.AddComponent<Slider>(OptionalPart<RectTransform>(object, parts["fill"]),
                                    OptionalPart<RectTransform>(object, parts["handle"]));
    if (const Json parts = node["scrollbar"]; !parts.IsNull())
        object.AddComponent<Scrollbar>(Part<RectTransform>(object, parts["handle"]));
    // The bar is a component of a child, found because children are filled completely, with their
    // own controls, before this runs.
    if (const Json parts = node["scroll"]; !parts.IsNull()) {
        auto& view = object.AddComponent<ScrollView>(Part<RectTransform>(object, parts["content"]),
                                                     OptionalPart<Scrollbar>(object, parts["bar"]));
        view.horizontal = parts["horizontal"].AsBool();
        view.vertical = parts["vertical"].AsBool(true);
    }
    if (const Json parts = node["input"]; !parts.IsNull())
        object.AddComponent<InputField>(Part<Text>(object, parts["label"]),
                                        Part<RectTransform>(object, parts["caret"]));
    // The list and the rows are looked up as objects, but "row" is handed over as plain text.
    if (const Json parts = node["dropdown"]; !parts.IsNull())
        object.AddComponent<Dropdown>(Part<Text>(object, parts["label"]), object.Child(parts["list"].AsString()),
                                      object.Child(parts["rows"].AsString()), parts["row"].AsString());
    if (const Json parts = node["joystick"]; !parts.IsNull())
        object.AddComponent<Joystick>(Part<RectTransform>(object, parts["base"]),
                                      Part<RectTransform>(object, parts["knob"]));

    // Comes after the controls, so that it finds a selectable whether it was added above or by one
    // of the game's keys.
    if (auto* selectable = object.GetComponent<Selectable>())
        selectable->pressDepth = node["pressDepth"].AsFloat(selectable->pressDepth);
}

void Fill(GameObject& object, const Json& node, std::span<const LayoutKey> gameKeys)
{
    CheckKeys(node, gameKeys);
    Place(object, node);
    AddGraphic(object, node);
    AddContainers(object, node);
    AddTweener(object, node);
    // Each child is finished, with all that lies under it, before the next is created, so the
    // order in the layout is the order of creation.
    for (const Json& child : node["children"].Elements())
        Fill(GameObject::Create(child["name"].AsString(), &object, child["active"].AsBool(true)), child, gameKeys);
    for (const LayoutKey& key : gameKeys) {
        // Both a missing key and false mean that the key is not applied; true, a number, zero
        // included, or an object is passed on. The children are complete by then, but the node's
        // own control is not yet added.
        if (const Json value = node[key.name]; !value.IsNull() && !(value.IsBool() && !value.AsBool()))
            key.apply(object, value);
    }
    AddControl(object, node);
}

GameObject& Build(const Json& root, GameObject* parent, std::span<const LayoutKey> gameKeys)
{
    // The root starts inactive and is returned so, whatever its "active" key says; turning it on
    // is left to the caller. Children do follow theirs.
    GameObject& object = GameObject::Create(root["name"].AsString(), parent, false);
    Fill(object, root, gameKeys);
    return object;
}

} // namespace

// Reads the placing keys only: the node's other keys and its children are neither applied nor
// checked.
void PlaceByLayout(GameObject& object, const Json& node)
{
    Place(object, node);
}

// The keys are used only during the call; nothing here holds on to the span.
GameObject& BuildLayout(std::string_view name, GameObject* parent, std::span<const LayoutKey> keys)
{
    return Build(Toolkit::Instance().Layouts().Get(name), parent, keys);
}

// Differs from BuildLayout only in its source: the text is expanded by the library instead of
// being fetched by name.
GameObject& BuildLayoutFromText(std::string_view json, GameObject* parent, std::span<const LayoutKey> keys)
{
    return Build(Toolkit::Instance().Layouts().Expand(json), parent, keys);
}

} // namespace Quorvale::Engine::Ui
