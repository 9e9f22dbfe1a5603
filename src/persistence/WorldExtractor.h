#pragma once

namespace Quorvale {

class ILoadingScreen;

// Copies a packaged template into a new world's folder. Main thread.
class WorldExtractor final {
public:
    WorldExtractor(int worldId, int worldPrefix) : _worldId(worldId), _worldPrefix(worldPrefix) {}

    // Announces one ExtractWorld step a file, and reports each. Throws on the first that fails.
    void Extract(ILoadingScreen& loadingScreen) const;

private:
    int _worldId;
    int _worldPrefix; // the template's number
};

} // namespace Quorvale
