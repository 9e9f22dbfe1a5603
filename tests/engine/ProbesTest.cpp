#include "engine/base/Probes.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Quorvale::Engine {
namespace {

// A question is the probe's name and, after the first space, what it asks: a name with a space could never be asked.
TEST(Probes, AnswerByTheFirstWordAndRefuseANameThatNoQuestionReaches)
{
    Probes::Set("echo", [](std::string_view arguments) { return std::string(arguments); });
    EXPECT_EQ(Probes::Read("echo 10 20"), "10 20");
    EXPECT_EQ(Probes::Read("echo"), "");
    EXPECT_EQ(Probes::Read("echoes"), std::nullopt);
    EXPECT_THROW(Probes::Set("save notice", [](std::string_view) { return std::string(); }), std::invalid_argument);
    EXPECT_EQ(Probes::Read("save notice"), std::nullopt);
}

} // namespace
} // namespace Quorvale::Engine
