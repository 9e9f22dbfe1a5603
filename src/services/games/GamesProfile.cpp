/*
 * Turns achievement states into a version byte followed by a list of entries, and back.
 */
#include "services/games/GamesProfile.h"

namespace Quorvale {
namespace {

constexpr std::uint8_t Version = 1;
// Given to List as the least size of an entry, so it depends on the fields that Encode writes.
constexpr std::size_t SmallestEntry = 9;

} // namespace

SaveBytes GamesProfile::Encode(std::span<const AchievementState> states)
{
    SaveBytes content;
    ByteWriter writer(content);
    writer.Byte(Version);
    writer.List(states, [](ByteWriter& entry, const AchievementState& state) {
        entry.String(state.id);
        entry.Bool(state.completed);
        entry.Int32(state.steps);
    });
    return content;
}

std::vector<AchievementState> GamesProfile::Decode(SaveView content)
{
    ByteReader reader(content);
    reader.Skip(sizeof Version);
    // Reads the fields in the order Encode writes them: id, completed, steps. Changing one side
    // alone would misread the entries.
    return reader.List(SmallestEntry, [](ByteReader& entry) {
        AchievementState state;
        state.id = entry.String();
        state.completed = entry.Flag();
        state.steps = entry.Int32();
        return state;
    });
}

} // namespace Quorvale
