#pragma once

#include "engine/scene/Behaviour.h"
#include "ui/Toolkit.h"

#include <cstdint>
#include <string_view>

namespace Quorvale {

// An overlay that shows the average and the last of named timings. There is one table for the whole process.
class LightPerfReporter final : public Engine::Behaviour {
public:
    explicit LightPerfReporter(Engine::GameObject& object);

    // In ticks of 100 ns. Any thread.
    static void AddResult(std::string_view paramName, std::int64_t ticksElapsed);

    // A switch to read while comparing a new light computation with a reference one. Main thread.
    static bool IsCpp();

private:
    void LateUpdate() override;

    Ui::Text& _isCppLabel;
    Ui::Text& _logWindow;
};

} // namespace Quorvale
