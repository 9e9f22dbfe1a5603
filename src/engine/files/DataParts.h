#pragma once

#include <functional>
#include <string_view>

// Where a web page downloads the read-only data, it comes in parts: the menu's before the game starts, the rest after
// the menu shows, in the background. Until a part has come its files are in the data folder, but cannot be opened. A
// part is named for what it holds: "game" for what every world draws and plays, a world template by its folder
// ("world_2"), a music track by its file ("Music/Forest.ogg"). Main thread.
namespace Quorvale::Engine::DataParts {

struct Progress {
    float fraction = 1;  // of its bytes, downloaded and put in the data folder
    bool failed = false; // it cannot be had now, as the page is offline; asking again tries again

    bool Ready() const { return fraction >= 1 && !failed; }
};

// Asks for the part ahead of the rest, and answers how far it has come. On the desktop, and for a name that is no
// part of its own, it is there.
Progress Want(std::string_view part);

// For tests: a stand-in for the page, until it is given back with an empty function.
void SetSource(std::function<Progress(std::string_view)> source);

} // namespace Quorvale::Engine::DataParts
