#include "engine/files/Files.h"
#include "engine/files/Gzip.h"
#include "fuzz/Target.h"
#include "persistence/DoubleBuffer.h"
#include "persistence/SaveSamples.h"

namespace Quorvale {

std::vector<SaveBytes> Fuzzing::Samples()
{
    return {Engine::Gzip::Compress(Testing::Hex(Testing::ChunkFile)), Engine::Gzip::Compress(SaveBytes(2 << 20))};
}

void Fuzzing::Read(SaveView content)
{
    const auto path = Engine::Files::PersistentFolder() / "c.0";
    Engine::Files::Write(path, content);
    Utils::DoubleBufferDeserializationCompressed(
        path, [](SaveView inflated) { SaveBytes(inflated.begin(), inflated.end()); });
}

} // namespace Quorvale
