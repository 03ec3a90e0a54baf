// The mode line's input label and position, each on its own switch, in
// both encodings; off, the mode line reads as it always did.
#include "support/editor_fixture.h"

#include <string>

#include "command/input_method_typing.h"
#include "input_method/input_method.h"
#include "command/settings.h"
#include "edit/edit.h"
#include "macro/command_line.h"
#include "screen/display.h"
#include "screen/message_catalogue.h"
#include "screen/mode_line_extras.h"
#include "text/buffer.h"
#include "text/window.h"

namespace {

std::string mode_line(const std::string& start)
{
    std::string s = start;
    std::size_t cells = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++cells;
    s.append(80 - cells, '=');
    return s;
}

struct ModeCase {
    const char* name;
    bool utf8;
    const char* commands;      // run as command lines, one per ";"
    const char* keys;          // then typed
    std::string expected;      // the mode line
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

class ModeLineExtras : public LatinEditorTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(ModeLineExtras, ReadsExactly)
{
    const ModeCase& c = GetParam();
    current_buffer()->encoding = c.utf8 ? Encoding::Utf8 : Encoding::CodePage;
    load_buffer(c.utf8 ? "ab\n漢字ሰx\n" : "ab\n\tcd\n");
    std::string commands = c.commands;
    for (std::size_t at = 0; at < commands.size();) {
        std::size_t end = commands.find(';', at);
        if (end == std::string::npos)
            end = commands.size();
        ASSERT_EQ(execute_command_text(commands.substr(at, end - at).c_str()), TRUE);
        at = end + 1;
    }
    type(c.keys);
    EXPECT_EQ(host.row_text(23), mode_line(c.expected));
}

const std::string kEthiopic = msg(Msg::InputEthiopic);
const std::string kLatin = msg(Msg::InputLatin);

INSTANTIATE_TEST_SUITE_P(Switches, ModeLineExtras, testing::Values(
    ModeCase{"off_utf8", true, "", "^N^E", "=*== Ovrelwrite 3.10 () utf-8 == main =="},
    ModeCase{"off_code_page", false, "", "^N^E", "=*== Ovrelwrite 3.10 () == main =="},
    ModeCase{"input_latin_utf8", true, "set $modeinput TRUE", "",
             "=*== Ovrelwrite 3.10 () utf-8 " + kLatin + " == main =="},
    ModeCase{"input_ethiopic_after_alt_a_code_page", false, "set $modeinput TRUE", "A-A",
             "=*== Ovrelwrite 3.10 () " + kEthiopic + " == main =="},
    ModeCase{"input_latin_again_after_alt_l", false, "set $modeinput TRUE", "A-AA-L",
             "=*== Ovrelwrite 3.10 () " + kLatin + " == main =="},
    // Wide characters count two cells, an Ethiopic letter one: 2 + 2 + 1 + 1.
    ModeCase{"position_in_cells_utf8", true, "set $modepos TRUE", "^N^E",
             "=*== Ovrelwrite 3.10 () utf-8 (2,6) == main =="},
    // A tab runs to the next stop.
    ModeCase{"position_after_a_tab_code_page", false, "set $modepos TRUE", "^N^F",
             "=*== Ovrelwrite 3.10 () (2,8) == main =="},
    ModeCase{"position_follows_motion_in_the_line", false, "set $modepos TRUE", "^E",
             "=*== Ovrelwrite 3.10 () (1,2) == main =="},
    ModeCase{"both", true, "set $modeinput TRUE;set $modepos TRUE", "^N^N",
             "=*== Ovrelwrite 3.10 () utf-8 " + kLatin + " (3,0) == main =="}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(LatinEditorTest, InputLabelComesFromOneFunction)
{
    EXPECT_STREQ(input_label(), msg(Msg::InputLatin));
    type("A-A");
    EXPECT_TRUE(ethiopic_input());
    EXPECT_STREQ(input_label(), msg(Msg::InputEthiopic));
    // Switching says nothing: no "not bound", no bell.
    EXPECT_EQ(host.beeps(), 0);
    EXPECT_EQ(host.row_text(24), "");
}

TEST_F(LatinEditorTest, SwitchKeyBoundByTheUserStillRunsItsCommand)
{
    load_buffer("abc");
    ASSERT_EQ(execute_command_text("bind-to-key end-of-line A-A"), TRUE);
    type("A-A");
    EXPECT_TRUE(ethiopic_input());
    EXPECT_EQ(point(), (Pos{0, 3}));
}

} // namespace

namespace {

// The line the current window's mode line shows, read back from the screen.
long shown_line(const HostFake& host)
{
    const Window* w = current_window();
    const std::string mode = host.row_text(w->top_row + w->rows);
    const std::size_t open = mode.find('(', mode.find(')') + 1);
    return open == std::string::npos ? -1 : std::stol(mode.substr(open + 1));
}

TEST_F(LatinEditorTest, PositionLineStaysRightThroughEditsAndScrolls)
{
    std::string text;
    for (int i = 1; i <= 200; ++i)
        text += "line " + std::to_string(i) + "\n";
    load_buffer(text);
    ASSERT_EQ(execute_command_text("set $modepos TRUE"), TRUE);
    // Each step, then the line point is on as the position command counts it.
    const char* steps[] = {"^V", "^V", "abc", "^M", "^M^M", "^P^P", "^K^K", "M-<", "^N^N^N",
                           "^X2", "^N", "^V", "^XO", "^K^K^K^K", "^XO", "^P", "M->", "^Mx",
                           "M-V", "^X1", "^U 5 ^P",
                           // Lines killed in the other window, above this one's top.
                           "^X2", "^V^V", "^XO", "M-<", "^K^K^K^K^K^K", "^XO", "^N",
                           // A line killed above the top between two updates (the
                           // keys come at once: the screen waits for the last).
                           "^X1", "^V^V", "M-.", "M-<^K^K^X^X"};
    for (const char* keys : steps) {
        type(keys);
        EXPECT_EQ(shown_line(host), point_line_number()) << "after " << keys;
    }
}

} // namespace

namespace {

TEST_F(EditorTest, InputLabelNamesAChosenInputMethod)
{
    if (input_method_names().empty() || choose_input_method("am-sera") != TRUE)
        GTEST_SKIP() << "libm17n or m17n-db is not installed";
    ASSERT_EQ(execute_command_text("set $modeinput TRUE"), TRUE);
    type("x");
    EXPECT_STREQ(input_label(), "am-sera");
    EXPECT_NE(host.row_text(23).find(" am-sera "), std::string::npos) << host.row_text(23);
    type("A-L");
    EXPECT_STREQ(input_label(), msg(Msg::InputLatin));
    EXPECT_FALSE(buffer_text().empty());   // what was composed went in, not lost
    ASSERT_EQ(choose_input_method(""), TRUE);
    type("A-A");
    EXPECT_STREQ(input_label(), msg(Msg::InputEthiopic));
}

} // namespace
