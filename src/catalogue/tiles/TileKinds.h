/*
 * Builds one settings object per Add call, however many ids the call names, and passes it to
 * Register with those ids. Lookups then read a table indexed by id.
 */
#pragma once

#include "catalogue/TileSet.h"
#include "catalogue/TileSettings.h"

#include <array>
#include <initializer_list>
#include <memory>

namespace Quorvale {

// One id, or a run of consecutive ids.
struct IdRange {
    IdRange(ItemId id) : first(id), last(id) {}
    IdRange(ItemId from, ItemId to) : first(from), last(to) {}

    ItemId first;
    ItemId last;
};

// Owns every tile kind and finds it by id.
class TileKinds final {
public:
    TileKinds();

    const TileSettings& Of(ItemId id) const
    {
        const auto index = static_cast<std::uint16_t>(id);
        // Ids past the table's end get the fallback. Below that the entry is dereferenced
        // unchecked, so each slot must hold a valid pointer before the first lookup.
        return index < _byId.size() ? *_byId[index] : _default;
    }

    template <class Settings = TileSettings>
    void Add(ItemId id, const TileTraits& traits)
    {
        Register({IdRange(id)}, std::make_unique<Settings>(traits));
    }

    template <class Settings = TileSettings>
    void Add(std::initializer_list<IdRange> ids, const TileTraits& traits)
    {
        Register(ids, std::make_unique<Settings>(traits));
    }

private:
    void Register(std::initializer_list<IdRange> ids, std::unique_ptr<TileSettings> kind);

    TileSettings _default{TileTraits{.body = TileBody::Open}};
    // Held by pointer, so growth of the vector does not move settings that callers still refer to.
    std::vector<std::unique_ptr<TileSettings>> _kinds;
    std::array<const TileSettings*, TileSet::TileCount + 1> _byId;
};

} // namespace Quorvale
