/*
 * Checks the engine's handling of data: tables, text, packed streams, bounds, log lines and stored
 * settings. The tests work on literals or bytes made in place, and often set damaged or cut input
 * beside sound input, since refusing it is part of the contract. Only the settings need a running
 * engine, which is restarted so that they are read from their file again.
 */
#include "engine/base/CsvTable.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/files/Files.h"
#include "engine/files/Gzip.h"
#include "engine/files/Preferences.h"
#include "engine/math/Bounds.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>
#include <iterator>
#include <string>
#include <vector>

namespace Quorvale::Engine {
namespace {

using StoredSettings = Testing::EngineTest;

TEST(CsvTable, ReadsQuotedFieldsAndNamesTheLineOfAFault)
{
    const CsvTable table("Name,Count\r\n# a note\n\"a, \"\"b\"\"\nc\",3\n\nplain,many\n", "things.csv");
    ASSERT_EQ(table.Rows().size(), 2u);
    EXPECT_EQ(table.Rows()[0].String("Name"), "a, \"b\"\nc");
    EXPECT_THAT([&] { table.Rows()[1].Int("Count"); },
                testing::ThrowsMessage<std::runtime_error>(testing::StartsWith("things.csv:6: Count")));
    // A row with fewer fields than the header is refused as the table is made.
    EXPECT_THROW(CsvTable("A,B\n1\n", "short.csv"), std::runtime_error);
}

TEST(Utf8, ReplacesWhatIsMalformedAndCutsWholeCharacters)
{
    EXPECT_EQ(Utf8::Decode("aЖ€😀"), U"aЖ€😀");
    // The limit counts characters, not bytes: the four that are kept take 1, 2, 3 and 4 bytes.
    EXPECT_EQ(Utf8::Truncate("aЖ€😀z", 4), "aЖ€😀");
    // Each comes out as a single replacement character, whether it is one byte long or three.
    for (const char* broken : {"\x80", "\xC0\x80", "\xE2\x82", "\xED\xA0\x80", "\xFF"})
        EXPECT_EQ(Utf8::Decode(broken), U"\uFFFD");
}

// A stream of two members; one that ends with the first is whole, but short.
TEST(Gzip, ReadsMembersInTurnAndRefusesAStreamThatIsCutShortOrTooLarge)
{
    // One odd byte falls in each member, the first 600 bytes and the last 400, so a member that is
    // lost or misplaced shows.
    Bytes original(1000, 7);
    original[10] = original[800] = 3;
    for (const Gzip::Effort effort : {Gzip::Effort::Save, Gzip::Effort::Package}) {
        Bytes stream = Gzip::Compress(std::span(original).first(600), effort);
        const std::size_t firstMember = stream.size();
        std::ranges::copy(Gzip::Compress(std::span(original).subspan(600), effort), std::back_inserter(stream));
        Bytes output(original.size());
        EXPECT_EQ(Gzip::Decompress(stream, output), original.size());
        EXPECT_EQ(output, original);
        // One byte too little room is a refusal, not a shortened result.
        EXPECT_FALSE(Gzip::Decompress(stream, std::span(output).first(999)));
        // Length 0 is tried too: an empty stream gives nothing, not a size of 0.
        for (std::size_t length = 0; length < stream.size(); ++length) {
            const auto size = Gzip::Decompress(std::span(stream).first(length), output);
            EXPECT_EQ(size, length == firstMember ? std::optional<std::size_t>(600) : std::nullopt) << length;
        }
    }
}

// Into a buffer that grows as the members need, from nothing, up to a bound: a member past it is refused, and so is a
// damaged one, however much room it is given.
TEST(Gzip, GrowsItsOutputOnlyAsFarAsTheMembersNeed)
{
    Bytes original(300000);
    for (std::size_t i = 0; i < original.size(); ++i)
        original[i] = static_cast<std::uint8_t>(i * 7 % 251);
    Bytes stream = Gzip::Compress(std::span(original).first(200000));
    std::ranges::copy(Gzip::Compress(std::span(original).subspan(200000)), std::back_inserter(stream));

    Bytes output;
    std::span<const std::uint8_t> rest = stream;
    std::size_t size = 0;
    while (!rest.empty())
        size += Gzip::DecompressMember(rest, output, size, 1 << 20).value();
    EXPECT_EQ(size, original.size());
    EXPECT_LE(output.size(), 2 * original.size());
    EXPECT_TRUE(std::ranges::equal(std::span(output).first(size), original));

    rest = stream;
    Bytes bounded;
    // The first member unpacks to 200000 bytes. The buffer grows to the bound of 150000 and stops
    // there.
    EXPECT_FALSE(Gzip::DecompressMember(rest, bounded, 0, 150000));
    EXPECT_EQ(bounded.size(), 150000u);
    Bytes damaged = stream;
    // A quarter of the way in lies inside the first member, the only one read here.
    damaged[damaged.size() / 4] ^= 0xFF;
    rest = damaged;
    Bytes roomy;
    EXPECT_FALSE(Gzip::DecompressMember(rest, roomy, 0, 1 << 20));
}

TEST(Bounds, ARayEntersAtTheNearSideAndNeverBehindItself)
{
    const Bounds box{{5, 0}, {2, 2}};
    // The box reaches from 4 to 6 across and from -1 to 1 upwards, and a ray along its very edge
    // still hits. From the centre, the near side lies 1 behind the start, hence -1.
    EXPECT_EQ(box.IntersectRay({0, 1}, {1, 0}), 4);
    EXPECT_EQ(box.IntersectRay({5, 0}, {1, 0}), -1);
    EXPECT_FALSE(box.IntersectRay({0, 0}, {-1, 0}));
    EXPECT_FALSE(box.IntersectRay({0, 1.1f}, {1, 0}));
}

// Outside the test because the writer captures nothing.
std::vector<std::pair<Log::Type, std::string>> writtenLines;

// A back end's console takes each line whole, stamped with the time of day, and only from the threshold on.
TEST(Log, WritesStampedLinesOfTheThresholdAndAboveToTheBackEndsWriter)
{
    writtenLines.clear();
    Log::SetConsoleWriter([](Log::Type type, std::string_view line) { writtenLines.emplace_back(type, line); });
    Log::SetConsoleThreshold(Log::Type::Warning);
    Log::Write(Log::Type::Info, "unseen");
    // The line break at the end must not reach the writer: the pattern below has to match the
    // whole line.
    Log::Write(Log::Type::Warning, "a warning\n");
    Log::Write(Log::Type::Error, "a fault", "a handler");
    Log::SetConsoleWriter(nullptr);

    ASSERT_EQ(writtenLines.size(), 2u);
    EXPECT_EQ(writtenLines[0].first, Log::Type::Warning);
    EXPECT_THAT(writtenLines[0].second,
                testing::MatchesRegex("[0-2][0-9]:[0-5][0-9]:[0-6][0-9]\\.[0-9]{3} warning: a warning"));
    EXPECT_EQ(writtenLines[1].first, Log::Type::Error);
    EXPECT_THAT(writtenLines[1].second, testing::EndsWith(" error: a fault (in a handler)"));
}

TEST_F(StoredSettings, SurviveARestartAndADamagedLine)
{
    Preferences::SetInt("Count", -7);
    Preferences::SetFloat("Volume", 0.3f);
    // Neither line can be used, and neither may cost the settings stored beside it. A value that
    // is no number counts as not stored, so Zoom gives the fallback of 2.
    Files::Append(scratch.Path() / "settings.ini", "nonsense\nZoom=nan\n");
    RestartEngine();
    EXPECT_EQ(Preferences::GetInt("Count"), -7);
    // Equal to the bit, so the file must hold enough digits to give the same float back.
    EXPECT_EQ(Preferences::GetFloat("Volume"), 0.3f);
    EXPECT_EQ(Preferences::GetFloat("Zoom", 2), 2);
}

} // namespace
} // namespace Quorvale::Engine
