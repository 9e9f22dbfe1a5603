/*
 * Spells out world, player, map, quest and chunk saves as hexadecimal text, which Hex turns into
 * bytes. The larger samples are joined from named parts, so a test can also build a layout of its
 * own from the same pieces. Integers stand high byte first and floats low byte first, and a string
 * follows its length in bytes. The strings are built at start-up in the order of their
 * definitions, so a part must stand above the whole that uses it.
 */
#pragma once

#include "persistence/ByteConverter.h"

#include <string>
#include <string_view>

// Save files written out by hand, so that a writer and its reader cannot go wrong together.
namespace Quorvale::Testing {

// Spaces are dropped before the digits are paired, so they may group a field in whatever way reads
// best: "01 2C" and "012C" both give the bytes 1 and 44. Keep the number of digits even, because a
// digit left over at the end becomes a byte of its own and a dropped digit shifts every pair after
// it.
inline SaveBytes Hex(std::string_view text)
{
    std::string digits(text);
    std::erase(digits, ' ');
    SaveBytes bytes;
    for (std::size_t i = 0; i < digits.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

// The length before the name is 4 although the name has three characters, because é takes the two
// bytes C3A9 in UTF-8.
inline const std::string WorldHead = "01 00000011 00000004 6162C3A9 00"  // new, id 17, name, no tutorial
                                     "0000000100000005 000000000000012C" // seed, clock
                                     "00000001 00000002 00000003 00000004 00000005 00000006"
                                     "00000007 00000008 00000009 FFFFFFFE"
                                     "00000001 00000001 70 0000000A 0000000B 0000000C 0000000D"; // player "p"
inline const std::string WorldVisits = "00000002 00000001 70 0000000000000009 00000000 0000000000000005";
inline const std::string WorldTables = "00000001 000B 00000003" // three forest slimes
                                       "00000001 00000020 00000021";
inline const std::string WorldWeather = "0000000000000064 00000000000000C8";
inline const std::string WorldLastPlayed = "0000000000000007";
inline const std::string WorldBossKills = "00 01";
inline const std::string WorldFile = "06 00000299" + WorldHead + WorldTables + WorldWeather + WorldLastPlayed +
                                     WorldBossKills + "00000003 00000001 0011";

// Health 1 is the float 3F800000, written here in reverse as 0000803F.
inline const std::string PlayerBody = "01 00000001 70 00000003 416E6E 000000000000002A"
                                      "0000803F 0000F042 00000009 00000002" // health 1 of 120, oxygen, slot
                                      "00000002 06 042E 00000063 00 06 005C 000003E8 23"
                                      "00000003 0BE0 1388 1388 00000005 1388 109A 1388 1388 1388"
                                      "00000001 000C 00000004"
                                      "00000001 0DAE 00000258";
inline const std::string PlayerFile = "06 0000037C" + PlayerBody + "00000040 0000A041";

inline const std::string MapFile = "06 0002 00 00000020 000003A0 01 00 00000020 000003C0 00"
                                   "0001 02 00000005 00000006 01";

inline const std::string KillQuest = "00000007 02 00000001 06 0017 00000032 FF 000B 0000000A 000B 00000003";
inline const std::string QuestFile = "06 00000002" + KillQuest + "00000008 00 00000000";

inline const std::string ChunkLists = "00000001 06 00CE 00000022 00000005 02 06 042E 00000003 00 06 005C 00000001 23"
                                      "00000001 06 00CC 00000028 00000006 01"
                                      "00000001 06 0FE5 00000030 00000007 01"
                                      "00000001 06 06 0001 00000002 FF 00000642 0000803F"
                                      "00000001 06 0002 00000842 00000040 0000A040 00002041";

// Chunklet 1 holds one cell, its second; the others are empty.
inline std::string ChunkBody()
{
    constexpr std::string_view Digits = "0123456789ABCDEF";
    constexpr std::string_view Air = "06 0000 00 0000 00 00 00 00 00 00 00 00";
    std::string text = "01 00000020 000000000000012C 00 00 01 01";
    // A filled cell takes 14 bytes just as an empty one does, so the odd one out moves nothing
    // that follows it.
    for (int cell = 0; cell < 1024; ++cell)
        text += cell == 1 ? "06 042E 03 01F6 04 80 02 01 05 06 0A 7F" : Air;
    text += "01 0008 0102";
    // Adds two bytes for each index from 2 to 36, running from 0002 to 0024.
    for (int index = 2; index < 37; ++index)
        text += std::string("00") + Digits[index / 16] + Digits[index % 16];
    return text + ChunkLists;
}

inline const std::string ChunkFile = "06 000038CD" + ChunkBody();

} // namespace Quorvale::Testing
