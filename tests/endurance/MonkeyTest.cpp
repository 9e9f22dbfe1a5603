/*
 * Plays at random for 180 seconds unless set otherwise; a fault throws before the summary prints.
 */
#include "endurance/Monkey.h"

#include <iostream>

namespace Quorvale::Testing {
namespace {

TEST_F(Monkey, MeetsNoErrorAndNoStuckScreen)
{
    Play(Setting("BRAMBLECOT_MONKEY_SECONDS", 180));
    std::cout << Summary();
}

} // namespace
} // namespace Quorvale::Testing
