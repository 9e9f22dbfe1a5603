/*
 * Lays the progress out as a lead byte, a count and then the records, each of which names its
 * owner.
 */
#include "progression/achievements/AchievementsFile.h"

#include "engine/base/Log.h"
#include "persistence/SaveError.h"

#include <algorithm>

namespace Quorvale {

namespace {

constexpr std::uint8_t LeadByte = 0;

} // namespace

SaveBytes AchievementsFile::Encode(const Achievements& achievements)
{
    SaveBytes content;
    ByteWriter writer(content);
    writer.Byte(LeadByte);
    writer.Count(static_cast<std::size_t>(std::ranges::count_if(achievements, &Achievement::KeepsRecord)));
    for (const auto& achievement : achievements)
        achievement->Serialize(writer);
    return content;
}

void AchievementsFile::Decode(SaveView content, const Achievements& achievements)
{
    ByteReader reader(content);
    reader.Skip(sizeof LeadByte);
    int count = reader.Int32();
    const auto claims = [&reader](const auto& achievement) { return achievement->Deserialize(reader); };
    try {
        // Each round offers the next record to the achievements in turn until one recognises its
        // id, so the order in the file need not match the list. An unclaimed record ends the loop,
        // since only its owner knows its length.
        while (count > 0 && std::ranges::any_of(achievements, claims))
            --count;
    } catch (const DamagedSaveError& error) {
        Log::Warning("Some progress towards the achievements is lost: {}", error.what());
    }
}

} // namespace Quorvale
