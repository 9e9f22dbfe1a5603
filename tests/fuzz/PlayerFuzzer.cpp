#include "fuzz/Target.h"
#include "persistence/SaveSamples.h"
#include "persistence/players/PlayerSerializer.h"

namespace Quorvale {

std::vector<SaveBytes> Fuzzing::Samples()
{
    return {Testing::Hex(Testing::PlayerFile), Testing::Hex("04" + Testing::PlayerBody)};
}

void Fuzzing::Read(SaveView content)
{
    CheckRoundTrip(content, [](SaveView file) {
        PlayerData player = PlayerSerializer::Decode(file);
        // These are not written, but the size field counts them.
        std::erase_if(player.effects, [](const EffectRecord& effect) { return effect.duration <= 0; });
        return PlayerSerializer::Encode(player, 0);
    });
}

} // namespace Quorvale
