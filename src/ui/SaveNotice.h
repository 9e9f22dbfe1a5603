#pragma once

#include "engine/scene/Behaviour.h"
#include "ui/localization/UIText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quorvale {

class Toast;

// Tells the player, in a toast, when saves stop reaching lasting storage and when they reach it again; and, once,
// where the storage may clear them, how to keep them.
class SaveNotice final : public Engine::Behaviour {
public:
    // What the notice said last, and in which of the engine's frames; it is kept after the toast has gone.
    struct Said {
        std::string heading;
        std::string text;
        std::int64_t frame = 0;
    };

    // Made on first use; it survives scene loads.
    static SaveNotice& Instance();

    // Builds the toast's card ahead of its first news, so that a notice on the first visit does not add that to the
    // frame that shows it.
    void Prepare();

    const std::optional<Said>& Last() const { return _last; }
    // Leaving a world went on without waiting for a save that had stopped; said once no loading screen covers the
    // game.
    void TellSaveStalled() { _saveStalled = true; }

private:
    void Update() override;
    void TellHowToKeepSaves();
    void Say(std::string_view icon, UIText heading, UIText text, float seconds);

    Toast* _toast = nullptr;
    std::optional<Said> _last;
    bool _saveStalled = false;
};

} // namespace Quorvale
