/*
 * Draws one icon's share of a value as quarter steps of fill on the red or the gold image, and
 * fires the bump trigger when that fill changes.
 */
#include "ui/hud/HeartViewer.h"

#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Tweener.h"

#include <utility>

namespace Quorvale {

HeartViewer::HeartViewer(Engine::GameObject& object)
    : _animator(object.RequireComponent<Ui::Tweener>()),
      _redFill(Ui::Find<Ui::Image>(object, "Red")),
      _goldFill(Ui::Find<Ui::Image>(object, "Gold")),
      _activeFill(&_redFill)
{
}

void HeartViewer::Init(int maxValue, bool golden)
{
    _maxValue = maxValue;
    _activeFill = golden ? &_goldFill : &_redFill;
    _redFill.GetGameObject().SetActive(!golden);
    _goldFill.GetGameObject().SetActive(golden);
}

void HeartViewer::SetHealth(float health)
{
    const auto pointsIn = [this](int quarters) { return _maxValue * quarters / 4; }; // rounded down
    int quarters = 0;
    // Health above zero shows at least one quarter. With a maximum of 30 the thresholds are 0, 7,
    // 15 and 22, so a health of 8 fills half.
    while (quarters < 4 && health > static_cast<float>(pointsIn(quarters)))
        ++quarters;
    const float fill = static_cast<float>(quarters) / 4;
    if (std::exchange(_activeFill->fillAmount, fill) != fill)
        _animator.SetTrigger("Bump");
}

} // namespace Quorvale
