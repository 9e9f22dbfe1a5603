#pragma once

#include "engine/scene/Behaviour.h"
#include "ui/Toolkit.h"

#include <string>

namespace Quorvale {

enum class ProgressBarType { None, Filled, Tiled };

// Runs the layout piece ProgressBar.
class ProgressBar final : public Engine::Behaviour {
public:
    explicit ProgressBar(Engine::GameObject& object);

    // `size` is the full width of a tiled bar.
    void Init(ProgressBarType type, int size);
    void UpdateText(std::string text);
    void ResetBar() { SetProgress(0, 1); }
    // With a total of 0 the bar is empty.
    void SetProgress(float current, float total);

private:
    Ui::Image& _progress;
    Ui::Text& _text;
    ProgressBarType _progressBarType = ProgressBarType::None;
    int _size = 0;
};

} // namespace Quorvale
