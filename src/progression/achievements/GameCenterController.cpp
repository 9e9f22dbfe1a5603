/*
 * Passes sign-in and the achievements screen on to the games service, with a first attempt to sign
 * in made on construction.
 */
#include "progression/achievements/GameCenterController.h"

#include "core/IMainInstance.h"
#include "persistence/settings/PrefsManager.h"
#include "services/games/IGamesService.h"

namespace Quorvale {

GameCenterController::GameCenterController(IMainInstance& mainInstance, IGamesService& service)
    : _mainInstance(mainInstance), _service(service)
{
    Connect();
}

void GameCenterController::Connect()
{
    // When already signed in, Connected is not raised.
    if (IsConnected())
        return;
    _service.SignIn(_life, [this](bool success) {
        // Stored first, so listeners to Connected find the setting up to date.
        _mainInstance.GetPrefsManager().SocialSignedComponent.Set(success);
        Connected.Raise(success);
    });
}

bool GameCenterController::IsConnected() const
{
    return _service.SignedIn();
}

void GameCenterController::ShowAchievements()
{
    _service.ShowAchievements();
}

} // namespace Quorvale
