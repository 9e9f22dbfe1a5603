#pragma once

#include "player/IPlayer.h"

namespace Quorvale {

class CameraController;
class IInput;
class PlayerHud;
class QuestJournal;
class TutorialController;
class WorldMap;

// The player in front of the screen. Each part is null where the scene lacks it.
class IPlayerClient : public virtual IPlayer {
public:
    virtual PlayerHud* GetPlayerHud() const = 0;
    virtual CameraController* GetCameraController() const = 0;
    virtual TutorialController* GetTutorialController() const = 0;
    virtual QuestJournal* GetQuestJournal() const = 0;
    virtual IInput* Input() const = 0;
    virtual WorldMap* GetWorldMap() const = 0;

    virtual void SkipTutorial() = 0;
};

} // namespace Quorvale
