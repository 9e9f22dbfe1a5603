#pragma once

#include "entities/EntitySettings.h"

#include <filesystem>

namespace Quorvale {

// A designer's tool: reads one kind's settings, lets them be changed and writes them out. Play never uses it.
class SettingsCreator final {
public:
    explicit SettingsCreator(EntityId entityId) { settings.entityId = entityId; }

    // From the game's data. False when no file is of this kind.
    bool LoadSettings();
    // As "<kind>.json".
    void SaveSettings(const std::filesystem::path& folder) const;
    // Gives a ranged kind its usual ammunition, then saves.
    void WriteSettings(const std::filesystem::path& folder);

    EntitySettings settings;
};

} // namespace Quorvale
