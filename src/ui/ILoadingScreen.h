#pragma once

#include "core/Vector2i.h"

namespace Quorvale {

enum class LoadingScreenType {
    Any,
    CreateChunk,
    DestroyChunk,
    RenderChunklet,
    Blocker,
    ExtractWorld,
    BuildMap,
    LoadGameComponents,
    CreateMinimapTexture,
    FillMinimapTexture,
    PrepareDrawing,
    Save, // leaving a world: its save, which the screen names
};

// Covers the screen until every announced step of work has been reported. Main thread only.
class ILoadingScreen {
public:
    virtual ~ILoadingScreen() = default;

    // Announces `count` steps; a count below 1 does nothing. `removeSame` first drops the earlier steps of that type.
    virtual void Show(int count, LoadingScreenType screenType, bool removeSame = false) = 0;
    // After `delay` seconds, whatever is pending.
    virtual void Hide(int delay = 0) = 0;
    // Reports one step. Chunklets are told apart by `worldPos`, and each counts once.
    virtual void UpdateProgress(LoadingScreenType screenType, Vector2i worldPos = {}) = 0;
    // Counts the pending steps of a type as done, for work that has ended with fewer reports than it announced.
    virtual void Complete(LoadingScreenType screenType) = 0;
    virtual bool IsShown() const = 0;
};

} // namespace Quorvale
