/*
 * Rebuilds an enumeration's names and values from the text of its declaration and keeps two sorted
 * copies for binary search, by value and by name. The names are views into that text, which must
 * outlive the table.
 */
#include "engine/base/Enum.h"

#include "engine/base/Text.h"

#include <algorithm>

namespace Quorvale::Engine {

EnumTable::EnumTable(std::string_view declaration)
{
    // A member without a value is one more than the member before it, so "A = 5, B" gives 5 and 6.
    std::int64_t next = 0;
    for (const std::string_view member : Text::Split(declaration, ',')) {
        const std::size_t equals = member.find('=');
        const std::string_view name = Text::Trim(member.substr(0, equals));
        if (name.empty())
            continue;
        if (equals != std::string_view::npos)
            next = Text::ParseInt(member.substr(equals + 1)).value();
        _entries.push_back({name, next++});
    }
    _byValue = _byName = _entries;
    // Where names share a value, the stable sort leaves the one declared first in front, and
    // NameOf finds that one.
    std::ranges::stable_sort(_byValue, {}, &Entry::value);
    std::ranges::sort(_byName, {}, &Entry::name);
}

std::string_view EnumTable::NameOf(std::int64_t value) const
{
    const auto found = std::ranges::lower_bound(_byValue, value, {}, &Entry::value);
    return found != _byValue.end() && found->value == value ? found->name : std::string_view();
}

std::optional<std::int64_t> EnumTable::ValueOf(std::string_view name) const
{
    const auto found = std::ranges::lower_bound(_byName, name, {}, &Entry::name);
    return found != _byName.end() && found->name == name ? std::optional(found->value) : std::nullopt;
}

} // namespace Quorvale::Engine
