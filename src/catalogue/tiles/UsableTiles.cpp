/*
 * Carries out a tap on a bed or a chest. Both reduce the tapped cell to the tile's main position,
 * so whichever cell of a large tile is hit, the same spot is used.
 */
#include "catalogue/tiles/UsableTiles.h"

#include "core/IMainInstance.h"
#include "items/tile_entities/TileEntityManager.h"
#include "player/IPlayer.h"
#include "ui/GameUI.h"
#include "ui/localization/LocalizationController.h"
#include "world/IWorld.h"
#include "world/WorldData.h"

namespace Quorvale {

bool BedTileSettings::Use(IPlayer& player, Vector2i worldPos, TileData tileData, IMainInstance& mainInstance) const
{
    auto& spawnPositions = mainInstance.GetWorld().GetWorldData().spawnPositions;
    // Looked up with find, so a player without an entry does not gain one here.
    if (const auto entry = spawnPositions.find(player.PlayerId()); entry != spawnPositions.end())
        entry->second.respawnPosition = TileMainPosition(tileData, worldPos);
    if (GameUI* ui = GameUI::Instance())
        ui->ShowAlert(nullptr, mainInstance.GetLocalizationController().GetDescription(UIText::SpawnPointChanged),
                      InfoView::AboveHotbar);
    return false;
}

bool ChestTileSettings::Use(IPlayer& player, Vector2i worldPos, TileData tileData, IMainInstance& mainInstance) const
{
    const auto chest =
        mainInstance.GetTileEntityManager().GetChest(TileMainPosition(tileData, worldPos), tileData.tileId);
    // The order matters: the lock is tried only on a chest that exists, and the window opens only
    // once this player holds the lock.
    if (!chest || !chest->Lock(player))
        return false;
    if (GameUI* ui = GameUI::Instance())
        ui->OpenChest(chest);
    return true;
}

} // namespace Quorvale
