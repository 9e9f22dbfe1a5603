#include "ui/quests/CoinView.h"

#include "core/RandomManager.h"
#include "engine/base/Time.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/framework/Layouts.h"

#include <cmath>

namespace Quorvale {

namespace {

constexpr float Scale = 0.75f;
constexpr float BaseLifeTime = 0.5f; // seconds of flight at full speed
constexpr float LongestWait = 2;

// To the upper left or the lower right of the way, for a way of length 1.
Vector2 RandomBulge()
{
    Vector2 bulge = Math::Normalized(RandomManager::NextVector2()) - 0.5f;
    if (bulge.x * bulge.y > 0)
        bulge.x = -bulge.x;
    return bulge / 4.0f;
}

// A bell from 0.8 at the ends to 1 half way.
float SpeedAt(float share)
{
    const float x = (share - 0.5f) * 10;
    return 0.8f + 0.2f * std::exp(-x * x / 2);
}

} // namespace

CoinView* CoinView::CreatePooled()
{
    return &Layouts::Make<CoinView>("FlyingCoin");
}

CoinView::CoinView(Engine::GameObject& object) : _image(object.RequireComponent<Ui::Image>()) {}

void CoinView::MoveTo(Engine::GameObject& parent, const Ui::RectTransform& start, const Ui::RectTransform& finish)
{
    GetGameObject().SetParent(&parent);
    GetGameObject().SetLocalScale(Vector2(Scale));
    GetGameObject().SetLocalRotation(0);
    StopAllRoutines();
    StartRoutine(Fly(&start, &finish));
}

Engine::Routine CoinView::Fly(const Ui::RectTransform* start, const Ui::RectTransform* finish)
{
    const Vector2 shift = RandomBulge() * glm::distance(start->ScreenPosition(), finish->ScreenPosition());
    _image.SetEnabled(false);
    const float first = RandomManager::NextFloat(); // the product makes most coins leave early
    co_await Engine::Seconds{first * RandomManager::NextFloat() * LongestWait};
    _image.SetEnabled(true);

    for (float share = 0; share <= 1;) {
        share += Engine::Time::Delta() * SpeedAt(share) / BaseLifeTime;
        const float along = std::min(share, 1.0f);
        _image.GetRect().SetScreenPosition(glm::mix(start->ScreenPosition(), finish->ScreenPosition(), along) +
                                           4 * along * (1 - along) * shift);
        co_await Engine::NextFrame{};
    }
    MovementCompleted.Raise(*this);
}

} // namespace Quorvale
