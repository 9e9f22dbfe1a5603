/*
 * Plays the game with random input and random events, drawn by weight from seeded dice, and throws
 * as soon as something is wrong. Deeds feed input or change the world, then let Wait step the game
 * frame by frame. CheckFrame follows each of these frames and looks for logged errors, endless
 * loading, a helpless player and a player outside the loaded chunks. Deeds that change the world
 * directly do so under a WorldLock, which they give back before the next frame is stepped. The
 * notes taken on the way end up in the message of the exception.
 */
#include "endurance/Monkey.h"

#include "catalogue/ItemSet.h"
#include "catalogue/TileSet.h"
#include "core/Constants.h"
#include "core/IFrameEvents.h"
#include "core/Main.h"
#include "creatures/spawning/ISpawnManager.h"
#include "engine/base/WorldLock.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toolkit.h"
#include "entities/ILivingCreatureStatsController.h"
#include "items/IBackpack.h"
#include "ui/IInput.h"
#include "ui/ILoadingScreen.h"
#include "ui/framework/BaseWindow.h"
#include "world/IBuildManager.h"
#include "world/WorldData.h"

#include <algorithm>
#include <fmt/format.h>

namespace Quorvale::Testing {
namespace {

namespace Feed = Engine::Input::Feed;
namespace Screen = Engine::Screen;
using Engine::GameObject;
using Engine::Key;

// Measured in game time, as Wait adds it up, not by the clock on the wall.
constexpr double Patience = 60; // seconds; an advertisement is the longest that a player is made to wait
constexpr std::size_t TrailLength = 30;

bool IsLoading()
{
    // Has to come first, as the lines below need an instance. Counting its absence as loading lets
    // Player rely on this one check.
    if (!Main::HasInstance())
        return true;
    const IMainInstance& main = Main::Instance();
    return !(main.MenuInitialized() || main.GameInitialized()) || main.GetLoadingScreen().IsShown();
}

// Null while loading, in the menu and in a world without players, so callers must check it.
IPlayerClient* Player()
{
    if (IsLoading() || !Main::Instance().GameInitialized() || Main::Instance().GetWorld().Players().empty())
        return nullptr;
    return dynamic_cast<IPlayerClient*>(Main::Instance().GetWorld().Players().front());
}

const BaseWindow* OpenWindow()
{
    const auto windows = Engine::FindObjectsOfType<BaseWindow>();
    return windows.empty() ? nullptr : windows.back();
}

bool HasControl()
{
    const IPlayerClient* player = Player();
    // Death, disabled input and a pause each take control away, which is why CheckFrame gives such
    // a state time to pass.
    return player && player->StatsController().IsAlive() && player->Input()->Enabled() &&
           !Main::Instance().GetFrameEvents().Paused();
}

bool PlaysFreely()
{
    return HasControl() && !Main::Instance().GetWorld().GetWorldData().isTutorial;
}

Vector2 CenterOf(const GameObject& element)
{
    return element.RequireComponent<Ui::RectTransform>().ScreenRect().Center();
}

bool CanBeTapped(const GameObject& element)
{
    // What lies on top at the centre must be the element or a descendant. A hit on a button's icon
    // climbs to the button and counts; a hit on a window that covers it climbs past and ends in
    // null.
    const GameObject* hit = Ui::Toolkit::Instance().Events().ObjectAt(CenterOf(element));
    while (hit && hit != &element)
        hit = hit->Parent();
    return hit != nullptr;
}

bool IsCreature(EntityId id)
{
    return id != EntityId::None && id != EntityId::Player && id != EntityId::Item && id != EntityId::Projectile;
}

} // namespace

// Each row holds a name, a weight, the deed and, if it is not possible everywhere, its condition.
// Weights are relative to the deeds possible at that moment: the unconditional ones add up to 599,
// so in a menu a control is tapped in 260 of 599 draws. In free play the sum is 1105, and a
// relaunch comes once in 1105 draws.
const Monkey::Deed Monkey::Deeds[] = {
    {"tap a control", 260, &Monkey::TapControl},
    {"tap anywhere", 60, &Monkey::TapAnywhere},
    {"mash controls", 30, &Monkey::MashControls},
    {"drag", 60, &Monkey::DragBetweenControls},
    {"move a finger", 50, &Monkey::MoveFinger},
    {"use an item", 240, &Monkey::UseItemNearby, HasControl},
    {"walk", 120, &Monkey::Walk, HasControl},
    {"press a key", 50, &Monkey::PressKey},
    {"use the mouse", 40, &Monkey::UseMouse},
    {"type", 10, &Monkey::TypeText},
    {"resize the window", 6, &Monkey::ResizeWindow},
    {"lose the focus", 6, &Monkey::LoseFocus},
    {"stall", 6, &Monkey::Stall},
    {"idle", 10, &Monkey::Idle},
    {"teleport", 16, &Monkey::Teleport, PlaysFreely},
    {"receive an item", 80, &Monkey::ReceiveItem, PlaysFreely},
    {"furnish", 20, &Monkey::FurnishSurroundings, PlaysFreely},
    {"meet a creature", 24, &Monkey::MeetCreature, PlaysFreely},
    {"skip hours", 6, &Monkey::SkipHours, PlaysFreely},
    {"get back to play", 8, &Monkey::GetBackToPlay},
    {"re-enter", 2, &Monkey::Reenter},
    {"relaunch", 1, &Monkey::Relaunch},
};

void Monkey::Play(int seconds)
{
    GetMain().SetTestMode(false);
    // Checked between deeds only, so the last one may run past the time, and Reenter comes on top.
    while (_played < seconds) {
        DoSomething();
        // A random tap may well hit a control that quits; play then goes on in a new game.
        if (application->QuitRequested())
            Relaunch();
    }
    // However the play went, there must still be a way out of the world and back in.
    Reenter();
}

std::string Monkey::Summary() const
{
    std::string text = fmt::format("seed {}, {:.0f} s\n", _seed, _played);
    for (const auto& [place, seconds] : _secondsAt)
        text += fmt::format("  {:6.0f} s  {}\n", seconds, place);
    for (const auto& [deed, count] : _deedCounts)
        text += fmt::format("  {:6} x  {}\n", count, deed);
    return text;
}

void Monkey::DoSomething()
{
    std::vector<const Deed*> lots;
    for (const Deed& deed : Deeds) {
        // A deed goes in as many times as it weighs, so that an even draw among the lots respects
        // the weights.
        if (!deed.possible || deed.possible())
            lots.insert(lots.end(), deed.weight, &deed);
    }
    const Deed& deed = *_dice.OneOf(lots);
    const BaseWindow* window = OpenWindow();
    // The place is settled before the deed, which may close the window or leave the world; all of
    // its time counts for where it began. Free play comes before the window's name, so a window
    // open during free play is counted as playing.
    double& secondsHere = _secondsAt[IsLoading()     ? "loading"
                                     : PlaysFreely() ? "playing"
                                     : window        ? window->GetGameObject().Name()
                                                     : "tutorial or advertisement"];
    const double start = _played;
    Note(deed.name);
    ++_deedCounts[deed.name];
    (this->*deed.act)();
    Wait(_dice.OneOf({0, 1, 1, 2, 6}));
    secondsHere += _played - start;
}

void Monkey::TapControl()
{
    // One tap in twelve becomes a long press of 50 frames.
    Tap(PointOfAControl(), _dice.OneIn(12) ? 50 : 1);
}

void Monkey::TapAnywhere()
{
    Tap(AnyPoint());
}

// Several fingers land together and lift together, so that their clicks fall in one frame.
void Monkey::MashControls()
{
    const int fingers = _dice.Between(2, 3);
    for (int finger = 0; finger < fingers; ++finger)
        Feed::FingerDown(finger, PointOfAControl());
    Wait(1);
    for (int finger = 0; finger < fingers; ++finger)
        Feed::FingerUp(finger);
    // The key goes down before the next frame is stepped, so it arrives together with the lifted
    // fingers.
    if (_dice.OneIn(4))
        PressKey();
    Wait(1);
}

void Monkey::DragBetweenControls()
{
    const Vector2 from = PointOfAControl();
    const Vector2 to = _dice.OneIn(3) ? AnyPoint() : PointOfAControl();
    Feed::FingerDown(0, from);
    // Half of the drags rest for 30 frames first, as a long press that turns into a drag.
    Wait(_dice.OneOf({1, 30}));
    const int frames = _dice.Between(1, 12);
    for (int frame = 1; frame <= frames; ++frame) {
        // With 4 frames the finger passes 0.25, 0.5 and 0.75 of the way and ends exactly on the
        // target; with 1 it jumps there.
        Feed::FingerMove(0, Math::Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames)));
        Wait(1);
    }
    // Here the key comes in the middle of the drag, with the finger still down.
    if (_dice.OneIn(6))
        PressKey();
    Feed::FingerUp(0);
    Wait(1);
}

// These fingers stay down through whatever comes next.
void Monkey::MoveFinger()
{
    // Taps, drags and mashing use fingers 0 to 2, so these two do not get in their way.
    const int index = _dice.Between(3, 4);
    const auto fingers = Engine::Input::Fingers();
    // A finger that is down moves one time in three and is lifted otherwise; one that is up comes
    // down one time in four.
    if (std::ranges::find(fingers, index, &Engine::Finger::index) != fingers.end()) {
        if (_dice.OneIn(3))
            Feed::FingerMove(index, AnyPoint());
        else
            Feed::FingerUp(index);
    } else if (_dice.OneIn(4)) {
        Feed::FingerDown(index, _dice.OneIn(2) ? AnyPoint() : PointOfAControl());
    }
    Wait(1);
}

// The camera keeps the player near the middle of the screen.
void Monkey::UseItemNearby()
{
    // On a screen 720 high, the tap lands up to 144 pixels from the middle in each direction.
    const int reach = Screen::Height() / 5;
    const Vector2i offset{_dice.Between(-reach, reach), _dice.Between(-reach, reach)};
    Tap(Screen::Size() / 2.0f + offset.ToVector2(), _dice.OneOf({1, 1, 20, 70}));
}

void Monkey::Walk()
{
    const Key way = _dice.OneOf({Key::A, Key::D});
    // May be the same key as the way; releasing it then ends the walk too.
    const Key other = _dice.OneOf({way, Key::Space, Key::S});
    Feed::KeyDown(way);
    Feed::KeyDown(other);
    Wait(_dice.Between(5, 90));
    Feed::KeyUp(other);
    // One time in five the key stays down, and the player walks on through the deeds that follow.
    if (!_dice.OneIn(5))
        Feed::KeyUp(way);
}

void Monkey::PressKey()
{
    // Half of the presses are Escape; the others are spread evenly over the keys, Escape among
    // them.
    const Key key = _dice.OneIn(2) ? Key::Escape : static_cast<Key>(_dice.Between(0, static_cast<int>(Key::Count) - 1));
    Note(fmt::format("  key {}", static_cast<int>(key)));
    Feed::KeyDown(key);
    Wait(1);
    Feed::KeyUp(key);
}

void Monkey::UseMouse()
{
    Feed::MouseMove(_dice.OneIn(2) ? AnyPoint() : PointOfAControl());
    if (_dice.OneIn(3))
        return Feed::Wheel(static_cast<float>(_dice.Between(-5, 5)));
    const auto button = static_cast<Engine::MouseButton>(_dice.Between(0, 2));
    Feed::MouseDown(button);
    Wait(_dice.OneOf({1, 25}));
    // The button may thus be released away from where it was pressed.
    if (_dice.OneIn(2))
        Feed::MouseMove(AnyPoint());
    Feed::MouseUp(button);
}

void Monkey::TypeText()
{
    // Text that tends to upset names, paths and layouts: a lone space, path and format characters,
    // letters beyond ASCII, a character of four bytes in UTF-8, and a very wide line.
    Feed::Text(_dice.OneOf<std::string>({"Ann", " ", "../$;", "{0}%s", "Ёж", "\U0001F33F", std::string(80, 'W')}));
}

void Monkey::ResizeWindow()
{
    // The size stays until the next change, so the other deeds also get to run in upright and tiny
    // windows.
    const Vector2i size =
        _dice.OneOf<Vector2i>({{1280, 720}, {1280, 720}, {1024, 768}, {2560, 1080}, {720, 1280}, {320, 240}});
    Note(fmt::format("  {} x {}", size.x, size.y));
    Screen::SetSize(size.x, size.y);
}

void Monkey::LoseFocus()
{
    Feed::ReleaseAll();
    // The focus goes and returns within the deed, so no other deed runs without it. The inner
    // braces end the lock before Wait steps the game.
    for (const bool focused : {false, true}) {
        {
            const Engine::WorldLock lock;
            application->FocusChanged.Raise(focused);
        }
        Wait(_dice.Between(0, 10));
    }
}

void Monkey::Stall()
{
    // Frames far longer and far shorter than usual; 20 of the long ones make 2 seconds.
    Wait(_dice.Between(1, 20), _dice.OneOf({0.1, 0.001}));
}

void Monkey::Idle()
{
    Wait(_dice.Between(10, 180));
}

void Monkey::Teleport()
{
    const Vector2i size = GetWorld().Size();
    const WorldData& world = GetWorld().GetWorldData();
    const Vector2i anywhere{_dice.Between(2, size.x - 4), _dice.Between(8, size.y - 6)};
    // Apart from any cell, the choices are the height of the spawn, the outermost columns allowed
    // here, the player's own column and three special places. The whole list is built before the
    // draw, so the dice for the edge are thrown even when another entry wins.
    const Vector2i cell = _dice.OneOf<Vector2i>({anywhere,
                                                 anywhere,
                                                 {anywhere.x, world.worldSpawnPosition.y},
                                                 {_dice.OneOf({2, size.x - 4}), anywhere.y},
                                                 {GetPlayer().CurrentPosWorld().x, anywhere.y},
                                                 world.worldSpawnPosition,
                                                 world.wyvernTriggerPosition,
                                                 world.darkSpiritTriggerPosition});
    Note(fmt::format("  to {}, {}", cell.x, cell.y));
    const Engine::WorldLock lock;
    GetPlayer().Teleport(cell);
}

// Into the hotbar, where it will be tried out; what was there moves on to the backpack.
void Monkey::ReceiveItem()
{
    const ItemId id = _dice.OneIn(10) ? ItemId::GoldenCoin : _dice.OneOf(ItemSet::Items())->GetItemId();
    Note(fmt::format("  {}", EnumName(id)));
    const ItemPtr item = ItemSet::GetItemClone(id, _dice.OneOf({1, 3, 999}));
    const Engine::WorldLock lock;
    IBackpack& backpack = *GetPlayer().GetBackpack();
    // Half of the time a random slot is cleared to make room; an empty slot gives null and is left
    // alone.
    if (const ItemPtr old = _dice.OneOf(backpack.Items()); old && _dice.OneIn(2))
        backpack.RemoveItem(old, old->StackCount(), true);
    const int slot = backpack.AddItem(item, item->StackCount(), OriginOfItem::Generated);
    // An item that landed beyond the hotbar changes places with a random hotbar slot.
    if (slot >= Constants::HotbarSize)
        backpack.SwapItems(slot, _dice.Between(0, Constants::HotbarSize - 1), OriginOfItem::Backpack);
}

void Monkey::FurnishSurroundings()
{
    const ItemId id = _dice.OneOf({ItemId::Chest_forest_1, ItemId::Chest_forest_1, ItemId::WoodenDoorClosed,
                                   ItemId::Campfire, ItemId::Workbench, ItemId::Furnace});
    const Engine::WorldLock lock;
    // Up to four cells to either side, at the player's own height.
    const Vector2i cell = GetPlayer().CurrentPosWorld() + Vector2i(_dice.Between(-4, 4), 0);
    GetMain().GetBuildManager().Build(&GetPlayer(), MoveDirection::Right, cell, TileSet::GetTile(id), true, true,
                                      false);
}

void Monkey::MeetCreature()
{
    const EntityId id =
        _dice.OneIn(4) ? _dice.OneOf({EntityId::Guide, EntityId::PotionSeller}) : _dice.OneOf(EnumValues<EntityId>());
    // A draw from all the values may also give the player, an item or a projectile; the deed then
    // ends without a spawn, though it has been counted.
    if (!IsCreature(id))
        return;
    Note(fmt::format("  {}", EnumName(id)));
    const Vector2i offset{_dice.Between(-4, 4), _dice.Between(0, 2)};
    const Engine::WorldLock lock;
    GetMain().GetSpawnManager().SpawnEntity(id, GetPlayer().CurrentPosWorld() + offset, _dice.OneIn(2));
}

void Monkey::SkipHours()
{
    const Engine::WorldLock lock;
    GetMain().GetFrameEvents().AddTime(_dice.Between(1000, 12000));
}

// From any screen, a player who knows the game gets to where they can move and reach the menu.
void Monkey::GetBackToPlay()
{
    // Earlier deeds may have left fingers and keys down, which would interfere with the taps
    // below.
    Feed::ReleaseAll();
    const double deadline = _played + 2 * Patience;
    // Having control is not enough, as something may still cover the button that Reenter needs.
    const auto canReachMenu = [] {
        const GameObject* button =
            GameObject::Find("PlayerHUD(Clone)/AdvertisingContainer/TopRightSafeZone/OptionsButton");
        return button && CanBeTapped(*button);
    };
    // The first look comes after 2 frames, so that the release has reached the game; later ones
    // are 10 frames apart, which gives a tap time to take effect.
    for (Wait(2); !PlaysFreely() || !canReachMenu(); Wait(10)) {
        if (_played > deadline)
            Fail("there is no way back to play");
        if (!IsLoading())
            StepTowardsPlay();
    }
}

void Monkey::StepTowardsPlay()
{
    const auto buttons = Engine::FindObjectsOfType<Ui::Button>();
    // The order is the priority: if PlayButton and CloseButton can both be tapped, PlayButton
    // wins. Names that lead on towards play therefore come before those that close or go back.
    for (const char* name : {"SkipTutorialButton", "SkipButton", "LaterButton", "PlayButton", "PlayerButton",
                             "CreateCharacterButton", "WorldButton", "CreateWorldButton", "EnterButton",
                             "CollectButton", "CloseButton", "CancelButton", "BackButton"}) {
        for (const Ui::Button* button : buttons) {
            if (const GameObject& object = button->GetGameObject(); object.Name() == name && CanBeTapped(object)) {
                Note("  " + object.Path());
                return Tap(CenterOf(object));
            }
        }
    }
    // None of the known buttons is within reach, so Escape is the last resort.
    Feed::KeyDown(Key::Escape);
    Wait(1);
    Feed::KeyUp(Key::Escape);
}

// Death may come between, so it can take more than one try.
void Monkey::Reenter()
{
    // Twice the time of one GetBackToPlay, to leave room for another try.
    const double deadline = _played + 4 * Patience;
    while (!GetMain().MenuInitialized()) {
        if (_played > deadline)
            Fail("there is no way out of the world");
        GetBackToPlay();
        TapIfShown("OptionsButton");
        TapIfShown("ExitButton");
        // Needs no deadline of its own, since CheckFrame throws once loading outlasts Patience.
        while (IsLoading())
            Wait(1);
    }
    GetBackToPlay();
}

void Monkey::Relaunch()
{
    Note("  quit");
    RestartGame();
    // Play did this for the game before; the restarted one needs it again.
    GetMain().SetTestMode(false);
}

void Monkey::TapIfShown(std::string_view path)
{
    // Gives the screen time to react to the tap before. If the button is not there, nothing
    // happens and the loop in Reenter tries again.
    Wait(10);
    if (const GameObject* button = GameObject::Find(path))
        Tap(CenterOf(*button));
}

void Monkey::Tap(Vector2 point, int frames)
{
    Feed::FingerDown(0, point);
    Wait(frames);
    Feed::FingerUp(0);
    // Lets the game see the finger lifted before the next input arrives.
    Wait(1);
}

void Monkey::Wait(int frames, double frameLength)
{
    for (int frame = 0; frame < frames; ++frame) {
        application->Step(frameLength);
        // Added before the check, so that a failure reports the time at the end of the frame at
        // fault.
        _played += frameLength;
        CheckFrame(frameLength);
    }
}

void Monkey::CheckFrame(double frameLength)
{
    // Taking the errors empties the list; the first is reported, as later ones often follow from
    // it.
    if (const auto logged = errors.Take(); !logged.empty())
        Fail("logged: " + logged.front());

    // Only an unbroken stretch counts: a single frame without loading sets it back to 0.
    _loading = IsLoading() ? _loading + frameLength : 0;
    if (_loading > Patience)
        Fail("the loading never ends");

    const IPlayerClient* player = Player();
    // An open window explains a lack of control, and so does the tutorial. While loading there is
    // no player, which resets the count as well.
    const bool frozen = player && !HasControl() && !GetWorld().GetWorldData().isTutorial && !OpenWindow();
    _frozen = frozen ? _frozen + frameLength : 0;
    if (_frozen > Patience)
        Fail("the player can do nothing, though no window is open");

    if (player && !GetWorld().GetChunk(player->CurrentPosWorld()))
        Fail("the player is outside the loaded world");
}

// Now and then just off the screen, as a dragged mouse can be.
Vector2 Monkey::AnyPoint()
{
    return Vector2i{_dice.Between(-10, Screen::Width() + 10), _dice.Between(-10, Screen::Height() + 10)}.ToVector2();
}

// First a name, then a control of that name, so that the slots of a grid do not crowd out the buttons beside it.
Vector2 Monkey::PointOfAControl()
{
    auto handlers = Engine::FindObjectsOfType<Ui::PointerHandler>();
    std::map<std::string, std::vector<const GameObject*>> groups;
    for (const Ui::PointerHandler* handler : handlers)
        groups[handler->GetGameObject().Name()].push_back(&handler->GetGameObject());

    for (int attempt = 0; attempt < 40 && !groups.empty(); ++attempt) {
        // With 40 slots of one name and a single close button, the button is drawn half of the
        // time rather than once in 41.
        const GameObject& control = *_dice.OneOf(_dice.OneOf(groups).second);
        if (CanBeTapped(control)) {
            Note("  " + control.Path());
            return CenterOf(control);
        }
    }
    // Reached when there are no controls, or when 40 draws met only covered ones.
    return AnyPoint();
}

void Monkey::Note(std::string text)
{
    _trail.push_back(fmt::format("{:9.2f}  {}", _played, text));
    if (_tells)
        fmt::print(stderr, "{}\n", _trail.back());
    // The oldest note goes once there are 31, so a failure shows the last 30.
    if (_trail.size() > TrailLength)
        _trail.pop_front();
}

void Monkey::Fail(std::string_view fault) const
{
    std::vector<std::string> windows;
    for (const BaseWindow* window : Engine::FindObjectsOfType<BaseWindow>())
        windows.push_back(window->GetGameObject().Name());
    // The exception passes through Wait and the deed and ends the play. Seed, time and trail are
    // there to find the way back to the fault.
    throw std::runtime_error(fmt::format("With seed {}, after {:.2f} s: {}\nWindows: {}\n{}", _seed, _played, fault,
                                         fmt::join(windows, ", "), fmt::join(_trail, "\n")));
}

} // namespace Quorvale::Testing
