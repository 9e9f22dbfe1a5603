/*
 * Keeps the list of kinds that count and, for All, the ones still missing. Derived classes pass
 * what happened to Tick, which either looks the kind up or crosses it off.
 */
#pragma once

#include "progression/achievements/Achievement.h"

#include <algorithm>
#include <vector>

namespace Quorvale {

enum class CollectType { Single, OneOfAll, All, Any, Origin };

// An achievement about kinds of things: one of them, any of several, or all of them over time.
template <class Kind>
class ChecklistAchievement : public Achievement {
public:
    ChecklistAchievement(std::string consoleId, std::vector<Kind> kinds, CollectType collectType)
        : Achievement(std::move(consoleId)), _collectType(collectType), _kinds(kinds), _missing(std::move(kinds))
    {
    }

    bool KeepsRecord() const override { return _collectType == CollectType::All; }

protected:
    void Tick(Kind kind)
    {
        if (_collectType != CollectType::All)
            return ReachIf(Lists(kind));
        // Repeats change nothing: with A and B missing, A, A, B is reached at B.
        std::erase(_missing, kind);
        ReachIf(_missing.empty());
    }

    void WriteRecord(ByteWriter& writer) const override
    {
        writer.List(_missing, [](ByteWriter& entry, Kind kind) {
            // The width follows the size of the enum, and ReadRecord has to make the same choice.
            if constexpr (sizeof(Kind) == 1)
                entry.Byte(static_cast<std::uint8_t>(kind));
            else
                entry.Id(kind);
        });
    }

    void ReadRecord(ByteReader& reader) override
    {
        _missing = reader.List(sizeof(Kind) == 1 ? 1 : 2, [](ByteReader& entry) {
            return sizeof(Kind) == 1 ? static_cast<Kind>(entry.Byte()) : entry.Id<Kind>();
        });
        // A stored kind that is no longer listed could never be crossed off, and would keep the
        // goal out of reach.
        std::erase_if(_missing, [this](Kind kind) { return !Lists(kind); });
    }

    const CollectType _collectType;

private:
    bool Lists(Kind kind) const { return std::ranges::find(_kinds, kind) != _kinds.end(); }

    // Declared before `_missing` because the constructor copies the list here and then moves it
    // there.
    std::vector<Kind> _kinds;
    std::vector<Kind> _missing;
};

} // namespace Quorvale
