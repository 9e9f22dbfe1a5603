/*
 * Wraps an nlohmann tree in small views, each holding a shared pointer to the document and a raw
 * pointer to one node in it. Parse, Adopt and MergedWith build documents, and lookups hand out
 * further views that share them. A lookup that finds nothing gives a view without a node, which
 * NodeOf turns into null, so lookups can be chained without checks between them.
 */
#include "engine/base/Json.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Quorvale::Engine {

using Node = nlohmann::ordered_json;

struct Json::Document {
    Node root;
    std::string sourceName;
};

struct Json::Access {
    static const Node& NodeOf(const Json& json)
    {
        static const Node Null;
        return json._node ? *static_cast<const Node*>(json._node) : Null;
    }

    static std::string SourceOf(const Json& json) { return json._document ? json._document->sourceName : "JSON"; }

    static Json Adopt(Node root, std::string sourceName)
    {
        auto document = std::make_shared<Document>();
        document->root = std::move(root);
        document->sourceName = std::move(sourceName);
        // Views keep raw pointers into root, so its address is taken only after the move, and the
        // tree must not change from then on.
        return {document, &document->root};
    }

    // hasType is already false for a null value, so null must be tested first, or a missing value
    // would throw instead of giving the fallback.
    template <class T>
    static T Read(const Json& json, bool hasType, T fallback, std::string_view complaint)
    {
        if (json.IsNull())
            return fallback;
        if (!hasType)
            json.Fail(complaint);
        return NodeOf(json).get<T>();
    }
};

Json Json::Parse(std::string_view text, std::string sourceName)
{
    try {
        // The name is copied, not moved, because the handler below still needs it.
        return Access::Adopt(Node::parse(text, nullptr, true, true), sourceName);
    } catch (const Node::exception& error) {
        throw std::runtime_error(fmt::format("{}: {}", sourceName, error.what()));
    }
}

Json Json::Adopt(nlohmann::ordered_json root, std::string sourceName)
{
    return Access::Adopt(std::move(root), std::move(sourceName));
}

bool Json::IsNull() const
{
    return Access::NodeOf(*this).is_null();
}

bool Json::IsBool() const
{
    return Access::NodeOf(*this).is_boolean();
}

bool Json::IsNumber() const
{
    return Access::NodeOf(*this).is_number();
}

bool Json::IsString() const
{
    return Access::NodeOf(*this).is_string();
}

bool Json::IsArray() const
{
    return Access::NodeOf(*this).is_array();
}

bool Json::IsObject() const
{
    return Access::NodeOf(*this).is_object();
}

Json Json::operator[](std::string_view key) const
{
    const Node& node = Access::NodeOf(*this);
    const auto found = node.find(key);
    // On anything but an object, find gives end(), so a key asked of a number reads as null too.
    // The document is passed on even then, so Fail can still name the source.
    return {_document, found != node.end() ? &*found : nullptr};
}

Json Json::operator[](std::size_t index) const
{
    const Node& node = Access::NodeOf(*this);
    // The library leaves a const index past the end undefined, hence the test.
    return {_document, node.is_array() && index < node.size() ? &node[index] : nullptr};
}

std::size_t Json::Size() const
{
    // Null counts as 0, and a single number or text as 1.
    return Access::NodeOf(*this).size();
}

std::vector<Json> Json::Elements() const
{
    if (!IsNull() && !IsArray())
        Fail("expected a list");
    std::vector<Json> elements;
    for (const Node& element : Access::NodeOf(*this))
        elements.push_back({_document, &element});
    return elements;
}

std::vector<std::pair<std::string, Json>> Json::Members() const
{
    if (!IsNull() && !IsObject())
        Fail("expected an object");
    std::vector<std::pair<std::string, Json>> members;
    for (const auto& member : Access::NodeOf(*this).items())
        members.emplace_back(member.key(), Json(_document, &member.value()));
    return members;
}

bool Json::AsBool(bool fallback) const
{
    return Access::Read(*this, IsBool(), fallback, "expected true or false");
}

int Json::AsInt(int fallback) const
{
    // A double holds every int exactly and lets the range be tested before the cast, which is
    // undefined outside it. Fractions are cut toward zero: 2.9 gives 2, but 2147483647.5 fails.
    const double number = Access::Read<double>(*this, IsNumber(), fallback, "expected a number");
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        Fail("the number is out of range");
    return static_cast<int>(number);
}

float Json::AsFloat(float fallback) const
{
    return Access::Read(*this, IsNumber(), fallback, "expected a number");
}

std::string Json::AsString(std::string_view fallback) const
{
    return Access::Read(*this, IsString(), std::string(fallback), "expected a text");
}

Vector2 Json::AsVector2(Vector2 fallback) const
{
    const Json& self = *this;
    if (IsNull())
        return fallback;
    // Each missing part takes its own fallback: [5] with a fallback of {1, 2} gives {5, 2}.
    if (IsArray())
        return {self[0].AsFloat(fallback.x), self[1].AsFloat(fallback.y)};
    if (IsObject())
        return {self["x"].AsFloat(fallback.x), self["y"].AsFloat(fallback.y)};
    return Vector2(AsFloat());
}

Vector4 Json::AsVector4() const
{
    const Json& self = *this;
    if (IsArray())
        return {self[0].AsFloat(), self[1].AsFloat(), self[2].AsFloat(), self[3].AsFloat()};
    return Vector4(AsFloat());
}

Color Json::AsColor(Color fallback) const
{
    const Json& self = *this;
    if (IsNull())
        return fallback;
    // Missing parts ignore the fallback: [1, 0] gives blue 0 and alpha 1.
    if (IsArray())
        return {self[0].AsFloat(), self[1].AsFloat(), self[2].AsFloat(), self[3].AsFloat(1)};
    const auto color = Color32::Parse(AsString());
    if (!color)
        Fail("expected a colour");
    return color->ToColor();
}

Json Json::MergedWith(const Json& patch) const
{
    // Merging a null patch would replace the whole value with null.
    if (patch.IsNull())
        return *this;
    // Merging into a copy leaves other views of this document unchanged. {"a": 1, "b": 2} with
    // {"b": null} gives {"a": 1}.
    Node merged = Access::NodeOf(*this);
    merged.merge_patch(Access::NodeOf(patch));
    return Access::Adopt(std::move(merged), Access::SourceOf(patch));
}

std::string Json::Dump() const
{
    return Access::NodeOf(*this).dump();
}

void Json::Fail(std::string_view reason) const
{
    throw std::runtime_error(fmt::format("{}: {}: {:.100}", Access::SourceOf(*this), reason, Dump()));
}

} // namespace Quorvale::Engine
