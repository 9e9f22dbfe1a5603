#pragma once

#include "persistence/settings/PrefComponent.h"

namespace Quorvale {

// The stored settings: `prefs.MusicComponent.Set(0.5f)`.
class PrefsManager final {
public:
    BoolPrefComponent FirstTimeComponent{"FirstTime", true};
    FloatPrefComponent MusicComponent{"Music", 1};
    FloatPrefComponent SoundComponent{"Sound", 1};
    IntPrefComponent LanguageComponent{"Language", -1}; // -1 follows the device
    BoolPrefComponent ShowFPSComponent{"ShowFPS", false};
    BoolPrefComponent TutorialComponent{"Tutorial", false};
    BoolPrefComponent SocialSignedComponent{"SocialSigned", false};
    BoolPrefComponent RateUsVoted{"RateUsVoted", false};
    FloatPrefComponent CameraSizeComponent{"OCS", 0}; // 0 until the player has zoomed
    IntPrefComponent LastCreatedWorldComponent{"LastCreatedWorld", -1};
    BoolPrefComponent AllWorldsCreated{"AllWorldsCreated", false};
    IntPrefComponent DifficultyComponent{"DifficultyComponent", 1};
    LongPrefComponent NextQuest{"NextQuest", 0};               // a date, in ticks of 100 ns
    LongPrefComponent LastQuestChanged{"LastQuestChanged", 0}; // likewise
    IntPrefComponent TotalQuestsReplaced{"QuestsReplaced", 0};
    IntPrefComponent TotalQuestsRemoved{"QuestsRemoved", 0};
    IntPrefComponent TotalQuestsCompleted{"QuestsCompleted", 0};
    BoolPrefComponent SavesMayBeClearedTold{"SavesMayBeClearedTold", false}; // once the player has read so
};

} // namespace Quorvale
