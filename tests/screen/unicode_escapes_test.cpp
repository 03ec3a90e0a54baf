// What a terminal cannot be trusted to draw is drawn so the row keeps its
// cells: a combining mark that starts a line gets a dotted circle to sit
// on, and a code point that is no character is an escape for each byte.
#include <gtest/gtest.h>

#include <string>

#include "screen/display.h"
#include "support/editor_fixture.h"
#include "text/buffer.h"
#include "text/window.h"

namespace {

class UnicodeEscapes : public EditorTest {
protected:
    void show_utf8(std::string_view text, int32_t offset)
    {
        current_buffer()->flags &= ~BUFFER_CHANGED;
        current_buffer()->encoding = Encoding::Utf8;
        load_buffer(text);
        Window* w = current_window();
        w->point_offset = offset;
        w->flags |= WFMOVE;
        ASSERT_EQ(update_display(true), TRUE);
    }
};

TEST_F(UnicodeEscapes, MarkThatStartsALineIsDrawnOnADottedCircle)
{
    show_utf8("\u135Fሰ\n\u0301", 3);
    EXPECT_EQ(host.row_utf8(0), "\u25CC\u135Fሰ") << host.screen_text();
    EXPECT_EQ(host.cursor().column, 1);
    EXPECT_EQ(host.row_utf8(1), "\u25CC\u0301") << host.screen_text();
    // After a letter a mark stays on it.
    show_utf8("ሰ\u135F", 6);
    EXPECT_EQ(host.row_utf8(0), "ሰ\u135F");
    EXPECT_EQ(host.cursor().column, 1);
}

TEST_F(UnicodeEscapes, LineMotionLandsOnAMarkThatStartsALine)
{
    show_utf8("ab\n\u0301x", 0);
    type("^N");
    EXPECT_EQ(point(), (Pos{1, 0}));
    type("^E^P^N");
    EXPECT_EQ(point(), (Pos{1, 3}));   // column 2: after the mark's cell and x
}

struct NoCharacter {
    const char* name;
    const char* text;   // the code point alone
};

const NoCharacter kNoCharacters[] = {
    {"ethiopic_gap_1249", "\u1249"},
    {"ethiopic_gap_135B", "\xE1\x8D\x9B"},
    {"noncharacter_FFFE", "\xEF\xBF\xBE"},
    {"noncharacter_FFFF", "\xEF\xBF\xBF"},
    {"noncharacter_10FFFF", "\xF4\x8F\xBF\xBF"},
};

class NoCharacters : public UnicodeEscapes, public testing::WithParamInterface<NoCharacter> {};

TEST_P(NoCharacters, AreAnEscapeForEachByte)
{
    const std::string code = GetParam().text;
    show_utf8("a" + code + "b", static_cast<int32_t>(1 + code.size()));
    std::string escapes;
    for (std::size_t i = 0; i < code.size(); ++i)
        escapes += "\uFFFD";
    EXPECT_EQ(host.row_utf8(0), "a" + escapes + "b") << host.screen_text();
    EXPECT_EQ(host.attr(0, 1), 0x70);   // in the escape's colours
    EXPECT_EQ(host.cursor().column, static_cast<int>(1 + code.size()));
}

INSTANTIATE_TEST_SUITE_P(Utf8, NoCharacters, testing::ValuesIn(kNoCharacters),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(UnicodeEscapes, AssignedNeighboursAreDrawnAsThemselves)
{
    show_utf8("ሀ\u1248\u124A\uE000", 0);   // letters beside a gap, a private-use character
    EXPECT_EQ(host.row_utf8(0), "ሀ\u1248\u124A\uE000");
}

} // namespace
