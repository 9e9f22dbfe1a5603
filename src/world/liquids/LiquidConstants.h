#pragma once

// A mass of 10000 fills a cell.
namespace Quorvale::LiquidConstants {

inline constexpr int MaxDepth = 128;      // a full cell's TileData::depth
inline constexpr int MaxRenderDepth = 16; // the steps of depth that can be told apart on screen

inline constexpr int MinMass = 1;
inline constexpr int MinWater = 10; // less than this can evaporate
inline constexpr int MinLava = 10;
inline constexpr int MaxMass = 10000;
inline constexpr int MaxCompress = 0;     // how much more than MaxMass a cell takes from above
inline constexpr int MinFlow = 100;       // up to this falls whole; more falls by halves
inline constexpr int MaxSpeed = 10000;    // the most that one flow moves
inline constexpr int CriticalMass = 8000; // nothing spreads sideways over a cell with less
inline constexpr int ObsidianMass = 1000; // what must pour onto the other liquid to harden it

// A tick's passes end once this much has moved for each moving cell: when few move, and when many do.
inline constexpr int MinMassForFrameLowFlow = 500;
inline constexpr int MinMassForFrameHighFlow = 5000;
inline constexpr int MaxLowFlowCells = 9;

} // namespace Quorvale::LiquidConstants
