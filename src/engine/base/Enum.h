#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// Declares an enumeration whose names are known at run time, at namespace scope:
//     QUORVALE_ENUM(LiquidType, std::uint8_t, None = 0, Water, Lava);
// A value, where one is given, is a decimal literal.
#define QUORVALE_ENUM(Name, Underlying, ...)                                                                           \
    enum class Name : Underlying { __VA_ARGS__ };                                                                      \
    [[maybe_unused]] constexpr std::string_view EnumDeclaration(Name)                                                  \
    {                                                                                                                  \
        return #__VA_ARGS__;                                                                                           \
    }                                                                                                                  \
    static_assert(true)

namespace Quorvale {

template <class E>
concept NamedEnum = requires(E value) { EnumDeclaration(value); };

namespace Engine {

class EnumTable final {
public:
    struct Entry {
        std::string_view name;
        std::int64_t value;
    };

    explicit EnumTable(std::string_view declaration);

    template <NamedEnum E>
    static const EnumTable& Of()
    {
        static const EnumTable table(EnumDeclaration(E{}));
        return table;
    }

    std::span<const Entry> Entries() const { return _entries; }
    std::string_view NameOf(std::int64_t value) const;
    std::optional<std::int64_t> ValueOf(std::string_view name) const;

private:
    std::vector<Entry> _entries;
    std::vector<Entry> _byValue;
    std::vector<Entry> _byName;
};

} // namespace Engine

// Empty for a value that has no name.
template <NamedEnum E>
std::string_view EnumName(E value)
{
    return Engine::EnumTable::Of<E>().NameOf(static_cast<std::int64_t>(value));
}

template <NamedEnum E>
bool IsDefined(E value)
{
    return !EnumName(value).empty();
}

// Names are case-sensitive.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name)
{
    const auto value = Engine::EnumTable::Of<E>().ValueOf(name);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

// In the order of declaration.
template <NamedEnum E>
std::span<const E> EnumValues()
{
    static const std::vector<E> values = [] {
        std::vector<E> all;
        for (const auto& entry : Engine::EnumTable::Of<E>().Entries())
            all.push_back(static_cast<E>(entry.value));
        return all;
    }();
    return values;
}

} // namespace Quorvale
