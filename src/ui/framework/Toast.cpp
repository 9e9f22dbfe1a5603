/*
 * Shows queued news on one card, a piece at a time. Show appends to the queue and starts the
 * ShowAll routine if none is at work, and ShowAll fills the card, waits and drops the piece. Clear
 * ends all of this at once.
 */
#include "ui/framework/Toast.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toolkit.h"
#include "ui/framework/Layouts.h"

namespace Quorvale {

Toast& Toast::Create(Engine::GameObject& parent)
{
    auto& toast = Layouts::Make<Toast>("Toast", &parent);
    toast.GetGameObject().SetActive(true);
    return toast;
}

Toast::Toast(Engine::GameObject& object) : _card(object.Child("Card")) {}

void Toast::Show(News news)
{
    _waiting.push_back(std::move(news));
    // The piece on display stays in the queue until its time is up, so a size of 1 means that no
    // routine is running. A second one would fight over the card.
    if (_waiting.size() == 1)
        StartRoutine(ShowAll());
}

void Toast::Clear()
{
    StopAllRoutines();
    _waiting.clear();
    _card.SetActive(false);
}

Engine::Routine Toast::ShowAll()
{
    for (; !_waiting.empty(); _waiting.pop_front()) {
        // The reference stays good through the wait, since appending to a deque does not move its
        // elements.
        const News& news = _waiting.front();
        Ui::Find<Ui::Image>(_card, "Icon").SetSpriteByName(news.icon);
        Ui::Find<Ui::Text>(_card, "Heading").SetText(news.heading);
        Ui::Find<Ui::Text>(_card, "Text").SetText(news.text);
        _card.SetActive(true);
        // The page's first news comes as the game starts, when its letters are new.
        if (auto* canvas = GetGameObject().GetComponent<Ui::Canvas>())
            Ui::Toolkit::Instance().HoldForGlyphs(*canvas);
        co_await Engine::Seconds{news.seconds};
        _card.SetActive(false);
    }
}

} // namespace Quorvale
