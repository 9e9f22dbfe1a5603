#pragma once

#include "persistence/ByteConverter.h"

// The records that files are made of. Each starts with the version, which no reader looks at.
namespace Quorvale {

struct CampfireRecord;
struct ChestRecord;
struct DoorRecord;
struct DropRecord;
struct ItemRecord;
struct LivingCreatureData;

namespace ItemSerializer {
constexpr int Size = 8;
void Serialize(ByteWriter& writer, const ItemRecord& item);
ItemRecord Deserialize(ByteReader& reader);
} // namespace ItemSerializer

namespace ChestSerializer {
constexpr int Size = 12; // without its items
void Serialize(ByteWriter& writer, const ChestRecord& chest);
ChestRecord Deserialize(ByteReader& reader);
} // namespace ChestSerializer

namespace DoorSerializer {
constexpr int Size = 12;
void Serialize(ByteWriter& writer, const DoorRecord& door);
DoorRecord Deserialize(ByteReader& reader);
} // namespace DoorSerializer

namespace CampfireSerializer {
constexpr int Size = 12;
void Serialize(ByteWriter& writer, const CampfireRecord& campfire);
CampfireRecord Deserialize(ByteReader& reader);
} // namespace CampfireSerializer

namespace DropSerializer {
constexpr int Size = 17;
void Serialize(ByteWriter& writer, const DropRecord& drop);
DropRecord Deserialize(ByteReader& reader);
} // namespace DropSerializer

namespace LivingCreatureSerializer {
constexpr int Size = 19;
void Serialize(ByteWriter& writer, const LivingCreatureData& creature);
LivingCreatureData Deserialize(ByteReader& reader);
} // namespace LivingCreatureSerializer

} // namespace Quorvale
