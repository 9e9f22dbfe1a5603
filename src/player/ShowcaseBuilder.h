#pragma once

#include "core/Vector2i.h"

#include <initializer_list>
#include <utility>

namespace Quorvale {

class IMainInstance;
class IPlayer;

// A developer's tool: lays samples of the blocks and decorations out above and to the right of the player.
class ShowcaseBuilder final {
public:
    ShowcaseBuilder(IPlayer& player, IMainInstance& mainInstance) : _player(player), _mainInstance(mainInstance) {}

    // At a fixed place in the world.
    void DropArrow();

    // A square of each block, ten to a row; Erase builds air over the same squares.
    void TestBuild() { BuildSquares(false); }
    void Erase() { BuildSquares(true); }

    // Five to a row.
    void BuildDecos1x1();
    void BuildDecos2x1();
    void BuildDecos3x2();
    void BuildLargeStala();
    void BuildSmallStala();

private:
    using IdRanges = std::initializer_list<std::pair<int, int>>; // first and last

    void BuildSquares(bool erase);
    void BuildDecos(IdRanges decos, Vector2i size);
    Vector2i Origin() const;

    IPlayer& _player;
    IMainInstance& _mainInstance;
};

} // namespace Quorvale
