#pragma once

#include <fmt/format.h>
#include <stdexcept>
#include <utility>

namespace Quorvale::Bake {

// A fault in a drawing, worded for the artist.
class ArtError final : public std::runtime_error {
public:
    template <class... Args>
    explicit ArtError(fmt::format_string<Args...> format, Args&&... args)
        : std::runtime_error(fmt::format(format, std::forward<Args>(args)...))
    {
    }
};

} // namespace Quorvale::Bake
