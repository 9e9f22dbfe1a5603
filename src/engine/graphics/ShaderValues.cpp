/*
 * Holds each uniform's values as an array of vectors in a list searched by name, where a float, an
 * int or a single vector is an array of one.
 */
#include "engine/graphics/ShaderValues.h"

#include <algorithm>
#include <atomic>

namespace Quorvale::Engine {

// Materials may be loaded away from the main thread.
uint64_t ShaderValues::NextStamp()
{
    static std::atomic<uint64_t> last = 0;
    // fetch_add returns the value before the addition, so the first stamp is 1. Stamps need only
    // differ, which relaxed order ensures.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void ShaderValues::SetVectorArray(std::string_view name, std::span<const Vector4> values)
{
    _stamp = NextStamp();
    const auto entry = std::ranges::find(_entries, name, &Entry::name);
    if (entry == _entries.end())
        _entries.push_back({std::string(name), {values.begin(), values.end()}});
    else
        std::copy_n(values.begin(), std::min(values.size(), entry->values.size()), entry->values.begin());
}

Vector4 ShaderValues::GetVector(std::string_view name) const
{
    const auto values = GetVectorArray(name);
    return values.empty() ? Vector4(0) : values.front();
}

std::span<const Vector4> ShaderValues::GetVectorArray(std::string_view name) const
{
    const auto entry = std::ranges::find(_entries, name, &Entry::name);
    // The span views the stored values rather than a copy, so a later write to that name shows
    // through it.
    return entry == _entries.end() ? std::span<const Vector4>() : entry->values;
}

ShaderValues& ShaderGlobals()
{
    static ShaderValues globals;
    return globals;
}

} // namespace Quorvale::Engine
