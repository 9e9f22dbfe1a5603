#pragma once

#include "engine/base/Enum.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quorvale::Engine {

// A cheap, read-only view of a JSON value that keeps its document alive. A missing member or element reads as null,
// and null gives the fallback. Bad syntax or a value of the wrong type throws, naming the source. Comments are allowed.
class Json final {
public:
    Json() = default;
    static Json Parse(std::string_view text, std::string sourceName = "JSON");
    // A document built in memory, taken over whole: what parsing its text would give, without the text.
    static Json Adopt(nlohmann::ordered_json root, std::string sourceName);

    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    bool Has(std::string_view key) const { return !(*this)[key].IsNull(); }
    Json operator[](std::string_view key) const;
    Json operator[](std::size_t index) const;
    std::size_t Size() const;
    std::vector<Json> Elements() const;
    // In the order of the file.
    std::vector<std::pair<std::string, Json>> Members() const;

    bool AsBool(bool fallback = false) const;
    int AsInt(int fallback = 0) const;
    float AsFloat(float fallback = 0) const;
    std::string AsString(std::string_view fallback = {}) const;
    // [x, y], {"x": .., "y": ..}, or one number for both.
    Vector2 AsVector2(Vector2 fallback = {0, 0}) const;
    // [x, y, z, w], or one number for all.
    Vector4 AsVector4() const;
    // "#rrggbb", "#rrggbbaa" or [r, g, b, a] in 0..1.
    Color AsColor(Color fallback = {}) const;

    // A member's name or its number.
    template <NamedEnum E>
    E AsEnum(E fallback = {}) const
    {
        if (!IsString())
            return static_cast<E>(AsInt(static_cast<int>(fallback)));
        const auto value = ParseEnum<E>(AsString());
        if (!value)
            Fail("unknown name");
        return *value;
    }

    // This value with another laid over it: objects merge member by member, null removes, anything else replaces.
    Json MergedWith(const Json& patch) const;
    std::string Dump() const;

    // Throws an error that names the source and shows this value.
    [[noreturn]] void Fail(std::string_view reason) const;

private:
    struct Document;
    struct Access;

    Json(std::shared_ptr<const Document> document, const void* node) : _document(std::move(document)), _node(node) {}

    std::shared_ptr<const Document> _document;
    const void* _node = nullptr;
};

} // namespace Quorvale::Engine
