/*
 * Gathers the fixed numbers of the game, from world size and climate to slots and build switches.
 * They are compile-time constants, so a change takes effect only in code that is rebuilt. Several
 * depend on each other without the compiler checking it.
 */
#pragma once

#include "core/Vector2i.h"

namespace Quorvale::Constants {

// The world, in cells.
inline constexpr Vector2i SmallWorld{4192, 1184};
// The world's width is a whole number of chunks: 4192 / 32 = 131.
inline constexpr int ChunkSizeX = 32;
// Equal to the world's height, so one chunk spans a full column and its key needs only x.
inline constexpr int ChunkSizeY = 1184;
inline constexpr int ChunkletSizeX = 32;
inline constexpr int ChunkletSizeY = 32;
// Whole-number division: 1184 / 32 = 37. A chunk height that is not a multiple of the chunklet
// height would lose its top rows here.
inline constexpr int ChunkletsInChunk = ChunkSizeY / ChunkletSizeY;

// Heights, in rows.
inline constexpr float Hell = -10;
inline constexpr float Underground = 152;
inline constexpr float Surface = 825;
inline constexpr float CloudsMin = 975;
inline constexpr float CloudsMax = 1100;
// Lies inside the cloud band: row 1060 is above this line and still below CloudsMax.
inline constexpr float Space = 1056;
inline constexpr float SkyUpperShift = 85;
inline constexpr float SkyLowerShift = 0;

// Terrain and climate.
inline constexpr int FlatWorldHeight = 500;
// The middle of both climate ranges below, which run from 0 to 100.
inline constexpr int FlatWorldTemperatureHumidity = 50;
inline constexpr int HeightElevation = 300;
// Written out rather than derived, so it must be changed together with HeightElevation.
inline constexpr int HalfHeightElevation = 150;
inline constexpr int MinTemperature = 0;
inline constexpr int MaxTemperature = 100;
inline constexpr int MinHumidity = 0;
inline constexpr int MaxHumidity = 100;
inline constexpr int MaxWaterDepth = 8;
inline constexpr int MaxLavaDepth = 8;

// At 20 ticks a second this is 1200 seconds, or 20 minutes of unpaused play.
inline constexpr int DAY_DURATION = 24000; // ticks

// Atlas cells and their insets, in texture coordinates.
inline constexpr float TileSize_2kAtlas = 1.0f / 64;
// 32 cells to a side against 64 in the other atlas, so each cell is twice as wide in texture
// coordinates.
inline constexpr float TileSize_1kAtlas = 1.0f / 32;
// About 2% of a cell's width in either atlas; an inset has to stay well under half a cell.
inline constexpr float TexCrc_2kAtlas = 0.0003f;
inline constexpr float TexCrc_1kAtlas = 0.0007f;
inline constexpr int TexturePixelsPerWorldUnit = 30;
inline constexpr int BlockWidthHeight = 16;
inline constexpr int ScreenMakerLayer = 10;

// Reach, in cells.
inline constexpr float DIG_RADIUS = 8.5f;
inline constexpr float USE_RADIUS = 10;
inline constexpr float STACK_DISTANCE = 1;
inline constexpr float PICK_UP_DISTANCE = 4;

inline constexpr float HOLD_TIME_HOTBAR = 1;
inline constexpr int ITEM_LIFE_TIME = 1000;

// Slots.
inline constexpr int ArmorCount = 3;
inline constexpr int AccessoryCount = 5;
inline constexpr int HotbarSize = 6;
inline constexpr int BackpackSize = 36;
inline constexpr int ChestSize = 36;
inline constexpr int CraftSize = 36;
inline constexpr int ShopSize = 36;

inline constexpr int MaxPlayerHealth = 300;
inline constexpr int MaxPlayerMana = 200;

// Motion.
inline constexpr float Gravity = 9.81f;
inline constexpr float ProjectileGravityMultiplayer = 1;
inline constexpr float ProjectileSpeedMultiplayer = 3;
inline constexpr float RopeAscendSpeed = 18;
// Negative because it points down.
inline constexpr float RopeDescendSpeed = -22;

inline constexpr float EasyDifficulty = 0.8f;
inline constexpr float NormalDifficulty = 1;
inline constexpr float HardDifficulty = 1.2f;

// Scene indices.
inline constexpr int SplashScene = 0;
inline constexpr int MenuScene = 1;
inline constexpr int GameScene = 2;

// Versions and build switches.
inline constexpr int DATA_VERSION = 6;
inline constexpr int BiomeMapVersion = 0;
inline constexpr int CLONE = 0;
inline constexpr bool LightIsDisabled = false;
inline constexpr bool IsSoftLight = true;
inline constexpr bool MainThreadOnly = false;
inline constexpr bool EnableCreativeBackpack = true;

} // namespace Quorvale::Constants
