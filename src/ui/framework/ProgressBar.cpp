/*
 * Shows progress by filling an image or by changing its width, with a text beside it. Init has to
 * choose the type first, because with the type None SetProgress changes nothing.
 */
#include "ui/framework/ProgressBar.h"

#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace Quorvale {

ProgressBar::ProgressBar(Engine::GameObject& object)
    : _progress(Ui::Find<Ui::Image>(object, "Progress")), _text(Ui::Find<Ui::Text>(object, "Text"))
{
}

void ProgressBar::Init(ProgressBarType type, int size)
{
    _progressBarType = type;
    _size = size;
}

void ProgressBar::UpdateText(std::string text)
{
    _text.SetText(std::move(text));
}

void ProgressBar::SetProgress(float current, float total)
{
    // For example, 30 of 120 gives 0.25, which makes a tiled bar of size 200 50 wide.
    const float share = total > 0 ? Math::Clamp01(current / total) : 0;
    if (_progressBarType == ProgressBarType::Filled)
        _progress.fillAmount = share;
    else if (_progressBarType == ProgressBarType::Tiled)
        _progress.GetRect().sizeDelta.x = share * static_cast<float>(_size);
}

} // namespace Quorvale
