#pragma once

#include "engine/files/Files.h"
#include "engine/files/Gzip.h"
#include "persistence/ChunkSerializer.h"
#include "persistence/PathHelper.h"
#include "world/records/ChunkRecord.h"

namespace Quorvale {

// A column of one of the worlds that ship with the game.
inline ChunkRecord TemplateTerrain(int chunkX)
{
    const auto path =
        Engine::Files::DefaultDataFolder() / PathHelper::TemplateFolderName(1) / ChunkSerializer::ChunkName(chunkX);
    Engine::Bytes content(2 << 20);
    content.resize(Engine::Gzip::Decompress(Engine::Files::Read(path).value(), content).value());
    ChunkRecord record;
    ChunkSerializer::Decode(content, record);
    return record;
}

} // namespace Quorvale
