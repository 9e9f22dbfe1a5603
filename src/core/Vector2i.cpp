/*
 * Writes a cell as text such as [3,-2], the same through ToString and through a stream.
 */
#include "core/Vector2i.h"

#include <fmt/core.h>
#include <ostream>

namespace Quorvale {

std::string Vector2i::ToString() const
{
    return fmt::format("[{},{}]", x, y);
}

std::ostream& operator<<(std::ostream& stream, Vector2i cell)
{
    return stream << cell.ToString();
}

} // namespace Quorvale
