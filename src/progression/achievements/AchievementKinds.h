#pragma once

#include "catalogue/ids/BiomeId.h"
#include "catalogue/ids/CraftingStation.h"
#include "catalogue/ids/EntityId.h"
#include "catalogue/ids/ItemId.h"
#include "items/OriginOfItem.h"
#include "progression/achievements/ChecklistAchievement.h"

namespace Quorvale {

class CraftManager;
class IFrameEvents;
class IPlayerClient;

// Skipping does not count.
class CompleteTutorialAchievement final : public Achievement {
public:
    CompleteTutorialAchievement(std::string id, IPlayerClient& player);
};

// Items that arrive in the backpack, by their kind or by where they come from.
class CollectAchievement final : public ChecklistAchievement<ItemId> {
public:
    CollectAchievement(std::string id, IPlayerClient& player, std::vector<ItemId> items, CollectType collectType);
    CollectAchievement(std::string id, IPlayerClient& player, OriginOfItem origin);

private:
    OriginOfItem _originOfItem = OriginOfItem::Unknown;
};

// Blocks and walls that the player digs out, by their kind or by their number.
class DigAchievement final : public ChecklistAchievement<ItemId> {
public:
    DigAchievement(std::string id, IPlayerClient& player, std::vector<ItemId> tiles, CollectType collectType);
    // Announces its count every five seconds while that grows, and never ends by itself.
    DigAchievement(std::string id, IFrameEvents& clock, IPlayerClient& player, int goal);

    int Progress() const override { return _progress; }
    int Goal() const override { return _goal; }
    bool KeepsRecord() const override { return _collectType == CollectType::Any; }

private:
    void WriteRecord(ByteWriter& writer) const override { writer.Int32(_progress); }
    void ReadRecord(ByteReader& reader) override { _progress = std::max(reader.Int32(), 0); }

    int _goal = 0;
    int _progress = 0;
    int _lastProgress = 0;
};

class KillAchievement final : public ChecklistAchievement<EntityId> {
public:
    KillAchievement(std::string id, IPlayerClient& player, std::vector<EntityId> kinds, CollectType collectType);
};

class UseCraftingStationAchievement final : public ChecklistAchievement<CraftingStation> {
public:
    UseCraftingStationAchievement(std::string id, CraftManager& craftManager, std::vector<CraftingStation> stations,
                                  CollectType collectType);
};

class EquipArmorSetAchievement final : public Achievement {
public:
    EquipArmorSetAchievement(std::string id, IPlayerClient& player);
};

class ReachBiomeAchievement final : public Achievement {
public:
    ReachBiomeAchievement(std::string id, IPlayerClient& player, BiomeId biome);
};

// By the world's clock, whoever played it.
class SurvivalTimeAchievement final : public Achievement {
public:
    SurvivalTimeAchievement(std::string id, IFrameEvents& clock, std::int64_t tick);
};

// Accessories do not count.
class MaxHealthCapAchievement final : public Achievement {
public:
    MaxHealthCapAchievement(std::string id, IPlayerClient& player);
};

} // namespace Quorvale
