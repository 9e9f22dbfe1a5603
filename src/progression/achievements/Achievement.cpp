/*
 * Lets an announcement through only while the achievement is active, and writes the id ahead of
 * each record, so that a stored record finds its owner again.
 */
#include "progression/achievements/Achievement.h"

namespace Quorvale {

void Achievement::SetState(bool active)
{
    _active = active;
    if (!active)
        _listening.EndLife();
}

bool Achievement::Serialize(ByteWriter& writer) const
{
    if (!KeepsRecord())
        return false;
    writer.String(_id);
    WriteRecord(writer);
    return true;
}

bool Achievement::Deserialize(ByteReader& reader)
{
    // Reading goes through a copy, so the next achievement can try the same bytes when the id
    // differs.
    ByteReader record = reader;
    if (!KeepsRecord() || record.String() != _id)
        return false;
    ReadRecord(record);
    reader = record;
    return true;
}

void Achievement::RaiseStatusChanged()
{
    if (_active)
        StatusChanged.Raise(*this);
}

void Achievement::ReachIf(bool reached)
{
    if (!reached)
        return;
    _listening.EndLife();
    RaiseStatusChanged();
}

} // namespace Quorvale
