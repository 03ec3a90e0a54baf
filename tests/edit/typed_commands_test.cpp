// The prompting editing commands, driven through the keyboard.
#include <gtest/gtest.h>

#include <string>

#include "screen/message_line.h"
#include "support/editor_fixture.h"
#include "text/window.h"

namespace {

using TypedEditTest = EditorTest;

TEST_F(TypedEditTest, GotoLineAsksForTheNumber)
{
    load_buffer("a\nb\nc");
    type("A-L");
    type("M-G3^M");
    EXPECT_EQ(point(), (Pos{2, 0}));
    type("M-G  -x^M");
    EXPECT_EQ(point(), (Pos{2, 0}));
    type("M-G^G");
    EXPECT_EQ(point(), (Pos{2, 0}));
}

// A colour of -1 means the reply must leave that colour as it was; modes holds just the wrap and C
// mode bits expected.
struct ModeCase {
    const char* reply;
    int foreground;
    int background;
    int modes;
};
class ModeTest : public EditorTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(ModeTest, AddModeTakesColoursBeforeModes)
{
    type("A-L");
    int foreground = current_window()->foreground;
    int background = current_window()->background;
    type(std::string("M-xadd-mode^M") + GetParam().reply + "^M");
    EXPECT_EQ(current_window()->foreground, GetParam().foreground < 0 ? foreground
                                                                      : GetParam().foreground);
    EXPECT_EQ(current_window()->background, GetParam().background < 0 ? background
                                                                       : GetParam().background);
    EXPECT_EQ(current_buffer()->modes & (MODE_WRAP | MODE_CMODE), GetParam().modes);
}

// The case of a colour name picks its target: red sets the background to 1, Red the foreground.
INSTANTIATE_TEST_SUITE_P(Replies, ModeTest,
                         testing::Values(ModeCase{"wrap", -1, -1, MODE_WRAP},
                                         ModeCase{"Cmode", -1, -1, MODE_CMODE},
                                         ModeCase{"red", -1, 1, 0},
                                         ModeCase{"Red", 1, -1, 0},
                                         ModeCase{"GRAY", 8, -1, 0},
                                         ModeCase{"nothing", -1, -1, 0}));

TEST_F(TypedEditTest, WriteMessageShowsPercentSignsAsThemselves)
{
    type("A-L");
    type("M-xwrite-message^M50%^M");
    EXPECT_EQ(std::string(last_message()), "50%");
}

TEST_F(TypedEditTest, InsertStringEndsAtTheTerminatorAndRepeats)
{
    type("A-L");
    type("^U3M-xinsert-string^Mab^[");
    EXPECT_EQ(buffer_text(), "ababab");
}

}  // namespace

namespace {

// The break after the opening brace keeps the four blanks and adds a tab; the closing brace takes
// the tab off again, and # goes to column 0.
TEST_F(TypedEditTest, TypedBracesInCModeIndentAndLineUp)
{
    type("A-L");
    current_buffer()->modes |= MODE_CMODE;
    type("    if (x) {^Mcall();^M}");
    EXPECT_EQ(buffer_text(), "    if (x) {\n    \tcall();\n    }");
    type("^M#x");
    EXPECT_EQ(buffer_text(), "    if (x) {\n    \tcall();\n    }\n#x");
}

TEST_F(TypedEditTest, ConsecutiveKillsYankBackTogether)
{
    load_buffer("one\ntwo\nthree");
    type("^K^K^K^Y");
    EXPECT_EQ(buffer_text(), "one\ntwo\nthree");
}

// ^F steps over the line break and ends the run of kills, so ^Y brings back cd alone; joined kills
// would give abcd on the second line.
TEST_F(TypedEditTest, AKillAfterAnotherCommandStartsAfresh)
{
    load_buffer("ab\ncd");
    type("^K^F^K^Y");
    EXPECT_EQ(buffer_text(), "\ncd");
}

}  // namespace

namespace {

// The blank after ccc comes at column 11, past 8, so ccc moves down; the one after bbb comes at
// column 7 and does not wrap.
TEST_F(TypedEditTest, TypedSpacePastTheFillColumnWrapsInWrapMode)
{
    type("A-L");
    current_buffer()->modes |= MODE_WRAP;
    type("^U8M-xset-fill-column^M");
    type("aaa bbb ccc ddd");
    EXPECT_EQ(buffer_text(), "aaa bbb\nccc ddd");
}

}  // namespace
