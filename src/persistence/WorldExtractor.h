#pragma once

namespace Quorvale {

// Copies a packaged template into a new world's folder. Main thread.
class WorldExtractor final {
public:
    WorldExtractor(int worldId, int worldPrefix) : _worldId(worldId), _worldPrefix(worldPrefix) {}

    // Registers one ExtractWorld step a file with the loading screen and reports each, also after a
    // failure. A failure is logged, removes the folder and answers false.
    bool Extract() const;

private:
    int _worldId;
    int _worldPrefix; // the template's number
};

} // namespace Quorvale
