/*
 * Fills one shared settings object from the packaged table, then lays the optional file of the
 * save folder over it. Reload assigns into the object that Current answers, so a reference taken
 * earlier sees the new values.
 */
#include "services/ServiceSettings.h"

#include "engine/base/Log.h"
#include "engine/files/Files.h"
#include "engine/files/Resources.h"

namespace Quorvale {
namespace {

ServiceSettings FromJson(const Engine::Json& json)
{
    const Engine::Json ads = json["advertising"];
    const Engine::Json analytics = json["analytics"];
    // Designated initializers must follow the order in which the struct declares its fields.
    return {
        .online = json["online"].AsBool(),
        .storeAddress = json["storeAddress"].AsString(),
        .fillBanners = ads["fillBanners"].AsBool(),
        .fillInterstitials = ads["fillInterstitials"].AsBool(),
        .fillRewardedVideos = ads["fillRewardedVideos"].AsBool(),
        .appKey = ads["appKey"].AsString(),
        .appId = ads["appId"].AsString(),
        .bannerUnitId = ads["bannerUnitId"].AsString(),
        .interstitialUnitId = ads["interstitialUnitId"].AsString(),
        .rewardedVideoUnitId = ads["rewardedVideoUnitId"].AsString(),
        .recordAnalytics = analytics["record"].AsBool(),
        .analyticsGameKey = analytics["gameKey"].AsString(),
        .analyticsSecretKey = analytics["secretKey"].AsString(),
        .gamesServiceSignsIn = json["gamesServiceSignsIn"].AsBool(),
    };
}

} // namespace

ServiceSettings& ServiceSettings::Current()
{
    static ServiceSettings settings;
    return settings;
}

void ServiceSettings::Reload()
{
    const Engine::Json defaults = Engine::Resources::ReadJson("Tables/Services.json");
    // The defaults are put in place first, so they stand if the file is missing or cannot be
    // parsed.
    Current() = FromJson(defaults);
    const auto path = Engine::Files::PersistentFolder() / "services.json";
    try {
        // A file that holds only "online" changes that one setting; the others keep the table's
        // values.
        if (const auto text = Engine::Files::ReadText(path))
            Current() = FromJson(defaults.MergedWith(Engine::Json::Parse(*text)));
    } catch (const std::exception&) {
        // The parser's complaint would quote the file, keys and all.
        Log::Warning("{} cannot be read, and is ignored", path.string());
    }
}

} // namespace Quorvale
