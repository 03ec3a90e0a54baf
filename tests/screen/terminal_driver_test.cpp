/*
 * Runs the terminal driver against a fake PC and compares what reaches the screen, and what
 * get_char() delivers, with exact values. The fixture installs the fake host and resets the
 * driver; a test then sets up equipment, screen size or mouse before it calls open(), because the
 * driver picks these up there. Output is written through write_row() or terminal() and read back
 * from the host as characters, attributes and cursor. Input is pushed into the host as bytes or
 * mouse states and comes out as a byte stream, in which a special key or mouse event is a sequence
 * that starts with 0.
 */
#include "screen/terminal_driver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/key_code.h"
#include "editor_state.h"
#include "support/host_fake.h"
#include "screen/screen_state.h"
#include "screen/terminal.h"
#include "screen/terminal_driver_state.h"
#include "support/key_notation.h"

namespace {

// A screen row's characters: text padded with blanks to 80 columns.
struct RowText {
    // Cells past the end of the text keep the defaults of VirtualCell. The text must fit in the
    // array, as the constructor does not check its length.
    VirtualCell cells[256];
    explicit RowText(const char* text)
    {
        // The cast keeps a byte above 0x7F from turning into a huge character where char is
        // signed.
        for (std::size_t i = 0; i < std::strlen(text); ++i)
            cells[i].ch = static_cast<unsigned char>(text[i]);
    }
};

// The driver alone over a fake PC, without the rest of the editor.
class DriverTest : public testing::Test {
protected:
    HostFake host{25, 80};

    // The host goes in first, so the resets run with it in place. TearDown works backwards: it
    // resets the driver while the host is still set, then clears the pointer before the host
    // member is destroyed.
    void SetUp() override
    {
        set_host(&host);
        editor_reset();
        terminal_driver_reset();
    }
    void TearDown() override
    {
        terminal_driver_reset();
        set_host(nullptr);
    }
    // Left out of SetUp so that a test can shape the fake PC first; the adapter, size and mouse
    // found at this moment are the ones used.
    void open()
    {
        terminal().open();
        terminal().key_open();
    }
    std::vector<int> drain()
    {
        std::vector<int> bytes;
        // Both sources count: one key read from the host can leave several bytes in the driver's
        // queue, and stopping at an empty host would lose the end of a sequence. Reading once too
        // often would add the abort key 0x07.
        while (!host.input_empty() || key_ready())
            bytes.push_back(terminal().get_char());
        return bytes;
    }
};

TEST_F(DriverTest, MonochromeEquipmentSelectsMono)
{
    host.set_equipment(0x0030);
    open();
    EXPECT_EQ(video_adapter(), ADAPTER_MONO);
    EXPECT_STREQ(screen_resolution(), "MONO");
    // last_row counts from 0, so 25 rows give 24.
    EXPECT_EQ(terminal().last_row, 24);
    const RowText text("mono");
    write_row(3, text.cells, 7, 0);
    EXPECT_EQ(host.row_text(3), "mono");  // landed in B000h, the displayed segment
    EXPECT_EQ(host.stray_writes(), 0);
    EXPECT_TRUE(terminal_has_reverse_video());
    EXPECT_FALSE(host.break_checking());
}

TEST_F(DriverTest, ColourEquipmentSelectsCgaAtB800)
{
    // No equipment is set: the fake's default is a colour PC of 25 by 80.
    open();
    EXPECT_STREQ(screen_resolution(), "CGA");
    EXPECT_EQ(terminal().last_row, 24);
    EXPECT_EQ(terminal().columns, 80);
    const RowText text("colour");
    write_row(0, text.cells, 7, 0);
    EXPECT_EQ(host.row_text(0), "colour");
    EXPECT_EQ(host.stray_writes(), 0);
}

TEST_F(DriverTest, EgaRefusedWithoutEga)
{
    open();
    // TRUE here means that the name is known, not that the mode changed: size, resolution name and
    // fonts stay as they were. An unknown name gives FALSE, and so does "cga", since case counts.
    EXPECT_EQ(terminal().set_resolution("EGA"), TRUE);  // answered TRUE all the same
    EXPECT_EQ(terminal().last_row, 24);
    EXPECT_STREQ(screen_resolution(), "CGA");
    EXPECT_EQ(host.font_loads(), 0);
    EXPECT_EQ(terminal().set_resolution("SVGA"), FALSE);
    EXPECT_EQ(terminal().set_resolution("cga"), FALSE);
}

TEST_F(DriverTest, VgaThenCgaResetsTextModeFirst)
{
    // The display already has 50 rows, so switching to VGA keeps last_row at 49 and loads one
    // font. Going on to CGA must bring it down to 24.
    host.set_screen_size(50, 80);
    host.set_ega(true);
    host.set_vga(true);
    host.set_equipment(0x0020);
    open();
    // A 50-row display is the terminal's own size, used whole.
    EXPECT_STREQ(screen_resolution(), "TERM");
    EXPECT_EQ(terminal().set_resolution("VGA"), TRUE);
    EXPECT_STREQ(screen_resolution(), "VGA");
    EXPECT_EQ(terminal().last_row, 49);
    EXPECT_EQ(host.font_loads(), 1);
    EXPECT_EQ(terminal().set_resolution("CGA"), TRUE);
    EXPECT_EQ(terminal().last_row, 24);
    // Stops the test here if no mode was set, because back() on an empty vector is undefined.
    ASSERT_FALSE(host.video_modes().empty());
    // Mode 3 is the PC's 80 by 25 colour text mode.
    EXPECT_EQ(host.video_modes().back(), 3);
}

TEST_F(DriverTest, LargeDisplayIsUsedWhole)
{
    host.set_screen_size(40, 120);
    open();
    EXPECT_STREQ(screen_resolution(), "TERM");
    EXPECT_EQ(terminal().last_row, 39);
    EXPECT_EQ(terminal().columns, 120);
    // Margin and scroll size follow the width: 12 and 96 are a tenth and eight tenths of 120.
    EXPECT_EQ(terminal().margin, 12);
    EXPECT_EQ(terminal().scroll_size, 96);
    host.set_screen_size(30, 100);
    // The new size is looked at only after a key has been read. The x must come through unharmed,
    // so taking up the resize may not swallow input.
    host.signal_resize();
    host.push_bytes("x");
    EXPECT_EQ(terminal().get_char(), 'x');
    EXPECT_EQ(terminal().last_row, 29);
    EXPECT_EQ(terminal().columns, 100);
}

// Foreground and background are the editor's colour numbers, attribute the resulting PC byte with
// the background in its high four bits. The two number red and blue the other way round: bright
// red 9 becomes 0x0C and blue 4 becomes 1, which makes 0x1C.
struct AttributeCase {
    const char* name;
    uint16_t equipment;
    int foreground;
    int background;
    uint8_t attribute;
};

class RowAttribute : public DriverTest, public testing::WithParamInterface<AttributeCase> {};

TEST_P(RowAttribute, WriteRow)
{
    host.set_equipment(GetParam().equipment);
    open();
    VirtualCell text[81] = {};
    for (int i = 0; i < 80; ++i)
        text[i].ch = static_cast<char32_t>('a' + i % 26);
    write_row(5, text, GetParam().foreground, GetParam().background);
    EXPECT_EQ(host.attr(5, 0), GetParam().attribute);
    EXPECT_EQ(host.attr(5, 79), GetParam().attribute);
    // 79 % 26 is 1, so the last column holds 'b'.
    EXPECT_EQ(host.character(5, 79), 'a' + 79 % 26);
    // An escape cell (an invalid byte) takes the colours the other way round.
    text[3].escape = true;
    write_row(5, text, GetParam().foreground, GetParam().background);
    const uint8_t a = GetParam().attribute;
    // On colour equipment the two halves of the byte change places: 0x1C becomes 0xC1. On mono the
    // only two values, 0x07 and 0x70, turn into each other.
    const uint8_t swapped = GetParam().equipment == 0x30 ? (a == 0x70 ? 0x07 : 0x70)
                                                           : static_cast<uint8_t>((a & 0x0F) << 4 | a >> 4);
    EXPECT_EQ(host.attr(5, 3), swapped);
    // The cell after the escape cell shows that the swap does not run on along the row.
    EXPECT_EQ(host.attr(5, 4), a);
}

// In the mono cases the foreground has no effect: background 0 gives plain 0x07, and another
// background gives reverse 0x70.
const AttributeCase kAttributes[] = {
    {"grey_on_black", 0x20, 7, 0, 0x07},
    {"red_is_pc_4", 0x20, 1, 0, 0x04},
    {"blue_is_pc_1", 0x20, 4, 0, 0x01},
    {"black_on_grey", 0x20, 0, 7, 0x70},
    {"bright_red_on_blue", 0x20, 9, 4, 0x1C},
    {"bright_yellow_on_cyan", 0x20, 11, 6, 0x3E},
    {"mono_plain", 0x30, 1, 0, 0x07},
    {"mono_reverse", 0x30, 0, 7, 0x70},
    {"mono_any_background", 0x30, 7, 1, 0x70},
};
// The case names become part of the test names, so they must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Colours, RowAttribute, testing::ValuesIn(kAttributes),
                         [](const auto& info) { return std::string(info.param.name); });

// Scrolling covers rows 0 to 24 even on a 50-row screen: the text of row 24 moves up to 23, row 24
// becomes blank and row 30 stays where it is.
TEST_F(DriverTest, NewlineOnRow24ScrollsTheTop25Rows)
{
    host.set_screen_size(50, 80);
    host.set_ega(true);
    host.set_vga(true);
    open();
    ASSERT_EQ(terminal().set_resolution("VGA"), TRUE);
    const RowText first("first");
    const RowText last("row 24");
    const RowText below("row 30");
    write_row(0, first.cells, 7, 0);
    write_row(24, last.cells, 7, 0);
    write_row(30, below.cells, 7, 0);
    terminal().move(24, 10);
    terminal().put_char('\n');
    EXPECT_EQ(host.row_text(23), "row 24");
    EXPECT_EQ(host.row_text(24), "");
    EXPECT_EQ(host.row_text(30), "row 30");
    EXPECT_EQ(host.cursor().row, 24);
    EXPECT_EQ(host.cursor().column, 0);
    terminal().move(3, 7);
    // A carriage return also goes down a row: from row 3, column 7 the cursor lands on row 4,
    // column 0.
    terminal().put_char('\r');
    EXPECT_EQ(host.cursor().row, 4);
    EXPECT_EQ(host.cursor().column, 0);
}

TEST_F(DriverTest, EraseToEndOfLineFromTheCursor)
{
    open();
    const RowText text("0123456789");
    write_row(2, text.cells, 7, 0);
    terminal().set_foreground(7);
    terminal().set_background(4);
    terminal().move(2, 4);
    // The cell under the cursor is erased too, so columns 0 to 3 survive. The blanks take the
    // current colours: background 4 is the PC's 1, which with foreground 7 gives 0x17.
    terminal().erase_to_eol();
    EXPECT_EQ(host.row_text(2), "0123");
    EXPECT_EQ(host.attr(2, 4), 0x17);
    EXPECT_EQ(host.attr(2, 79), 0x17);
}

TEST_F(DriverTest, BeepGoesToTheConsole)
{
    open();
    terminal().beep();
    terminal().beep();
    EXPECT_EQ(host.beeps(), 2);
}

struct ScanCase {
    int scan;
    KeyCode key;
};

// scan_code_to_key() is a plain mapping, so these cases need neither a host nor an open driver.
class ScanTable : public testing::TestWithParam<ScanCase> {};

TEST_P(ScanTable, KeyOfScanCode)
{
    EXPECT_EQ(scan_code_to_key(GetParam().scan), GetParam().key) << "scan " << GetParam().scan;
}

// In the runs of digits and function keys 0 comes last, as on the keyboard: 59 to 67 are 1 to 9
// and 68 is 0. The last row holds codes without a mapping of their own, which come back as
// ALT_FLAG with the scan code itself.
const ScanCase kScans[] = {
    {3, 0},
    {15, SHIFT_FLAG | CONTROL_FLAG | 'I'},
    {16, ALT_FLAG | 'Q'}, {25, ALT_FLAG | 'P'},
    {30, ALT_FLAG | 'A'}, {38, ALT_FLAG | 'L'},
    {44, ALT_FLAG | 'Z'}, {45, ALT_FLAG | 'X'}, {50, ALT_FLAG | 'M'},
    {59, FUNCTION_FLAG | '1'}, {67, FUNCTION_FLAG | '9'}, {68, FUNCTION_FLAG | '0'},
    {71, FUNCTION_FLAG | '<'}, {72, FUNCTION_FLAG | 'P'}, {73, FUNCTION_FLAG | 'Z'},
    {75, FUNCTION_FLAG | 'B'}, {77, FUNCTION_FLAG | 'F'}, {79, FUNCTION_FLAG | '>'},
    {80, FUNCTION_FLAG | 'N'}, {81, FUNCTION_FLAG | 'V'}, {82, FUNCTION_FLAG | 'C'},
    {83, FUNCTION_FLAG | 'D'},
    {84, SHIFT_FLAG | FUNCTION_FLAG | '1'}, {92, SHIFT_FLAG | FUNCTION_FLAG | '9'},
    {93, SHIFT_FLAG | FUNCTION_FLAG | '0'},
    {94, CONTROL_FLAG | FUNCTION_FLAG | '1'}, {103, CONTROL_FLAG | FUNCTION_FLAG | '0'},
    {104, ALT_FLAG | FUNCTION_FLAG | '1'}, {113, ALT_FLAG | FUNCTION_FLAG | '0'},
    {115, CONTROL_FLAG | FUNCTION_FLAG | 'B'}, {116, CONTROL_FLAG | FUNCTION_FLAG | 'F'},
    {117, CONTROL_FLAG | FUNCTION_FLAG | '>'}, {118, CONTROL_FLAG | FUNCTION_FLAG | 'V'},
    {119, CONTROL_FLAG | FUNCTION_FLAG | '<'},
    {120, ALT_FLAG | '1'}, {128, ALT_FLAG | '9'}, {129, ALT_FLAG | '0'},
    {132, CONTROL_FLAG | FUNCTION_FLAG | 'Z'},
    {133, ALT_FLAG | 133}, {74, ALT_FLAG | 74}, {1, ALT_FLAG | 1}, {255, ALT_FLAG | 255},
};
INSTANTIATE_TEST_SUITE_P(PcKeyboard, ScanTable, testing::ValuesIn(kScans));

struct StreamCase {
    const char* name;
    std::string bytes;  // what the keyboard gives
    std::vector<int> stream;  // what get_char delivers
};

// The keyboard gives a special key as 0 and a scan code, and get_char() delivers it as three
// bytes: 0, the flags and the key's character. Ordinary bytes pass through as they are.
class ByteStream : public DriverTest, public testing::WithParamInterface<StreamCase> {};

TEST_P(ByteStream, GetChar)
{
    open();
    host.push_bytes(GetParam().bytes);
    EXPECT_EQ(drain(), GetParam().stream);
}

// Strings with a leading zero byte need their length spelled out, or they would end before the
// first character. In shift_tab scan code 15 becomes flags 0x21, shift with control, and 'I'.
const StreamCase kStreams[] = {
    {"plain", "ab\x1b", {'a', 'b', 0x1B}},
    {"f1", std::string("\0;", 2), {0, 0x08, '1'}},
    {"alt_x", std::string("\0-", 2), {0, 0x40, 'X'}},
    {"shift_tab", std::string("\0\x0f", 2), {0, 0x21, 'I'}},
    {"unmapped_133", std::string("\0\x85", 2), {0, 0x40, 133}},
    {"ctrl_at", std::string("\0\x03", 2), {0, 0, 0}},
    {"ctrl_left_then_a", std::string("\0sa", 3), {0, 0x09, 'B', 'a'}},
};
INSTANTIATE_TEST_SUITE_P(Keys, ByteStream, testing::ValuesIn(kStreams),
                         [](const auto& info) { return std::string(info.param.name); });

// A mouse event is five bytes: 0, 0x10, column, row and a letter. The host is given row 5 and
// column 12, but the stream has 12 first. Either shift bit, 0x01 or 0x02, makes the letter a
// capital.
TEST_F(DriverTest, ShiftLeftClickAndRelease)
{
    host.set_mouse(true, 0xFFFF, 2);
    open();
    host.push_mouse(1, 5, 12, 0x01);
    host.push_mouse(0, 5, 12, 0x02);
    EXPECT_EQ(drain(), (std::vector<int>{0, 0x10, 12, 5, 'A', 0, 0x10, 12, 5, 'B'}));
    EXPECT_FALSE(host.mouse_shown());
    EXPECT_FALSE(host.starved());
}

struct MouseCase {
    const char* name;
    int buttons;
    uint8_t shift;
    int button_count;
    // Empty when the poll must report nothing; otherwise its single element is the letter that
    // ends the sequence.
    std::vector<int> event;  // the last byte, or none
};

class MouseEvent : public DriverTest, public testing::WithParamInterface<MouseCase> {};

TEST_P(MouseEvent, PollEncodesOneEvent)
{
    host.set_mouse(true, 0xFFFF, GetParam().button_count);
    open();
    host.push_mouse(GetParam().buttons, 2, 3, GetParam().shift);
    // Polled directly and not through get_char(), so that the return value can be checked along
    // with the queued bytes. It must be true exactly when an event was queued.
    bool queued = poll_mouse();
    EXPECT_EQ(queued, !GetParam().event.empty());
    std::vector<int> got;
    while (key_ready())
        got.push_back(terminal().get_char());
    std::vector<int> want;
    if (!GetParam().event.empty())
        want = {0, 0x10, 3, 2, GetParam().event[0]};
    EXPECT_EQ(got, want);
}

// Presses of the left, middle and right button are 'a', 'c' and 'e'; the middle one counts only on
// a three-button mouse. Control turns the letter into its control code, so 'a' becomes 1.
const MouseCase kMouse[] = {
    {"left_down", 1, 0, 2, {'a'}},
    {"right_down", 2, 0, 2, {'e'}},
    {"middle_down", 4, 0, 3, {'c'}},
    {"middle_ignored_with_two_buttons", 4, 0, 2, {}},
    {"ctrl_left_down", 1, 0x04, 2, {1}},
    {"shift_right_down", 2, 0x02, 2, {'E'}},
    {"both_lowest_wins", 3, 0, 2, {'a'}},
    {"no_change", 0, 0, 2, {}},
};
INSTANTIATE_TEST_SUITE_P(Buttons, MouseEvent, testing::ValuesIn(kMouse),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriverTest, TwoButtonsInOnePollReportOnlyTheLowest)
{
    host.set_mouse(true, 0xFFFF, 2);
    open();
    host.push_mouse(3, 0, 0);
    host.push_mouse(0, 0, 0);
    // Down of left (right's change lost), then up of left; right's up is
    // not reported since its down never was.
    EXPECT_EQ(drain(), (std::vector<int>{0, 0x10, 0, 0, 'a', 0, 0x10, 0, 0, 'b'}));
}

TEST_F(DriverTest, NoMouseDriverMeansKeyboardOnly)
{
    open();
    EXPECT_FALSE(mouse_present());
    // Without a driver this press must leave no trace: the first byte read is the key.
    host.push_mouse(1, 0, 0);
    host.push_bytes("k");
    EXPECT_EQ(terminal().get_char(), 'k');
}

TEST_F(DriverTest, MouseWithoutStatusIsAbsent)
{
    // The driver is installed but reports status 0, which counts as no mouse at all.
    host.set_mouse(true, 0, 2);
    open();
    EXPECT_FALSE(mouse_present());
}

TEST_F(DriverTest, MouseStartsTopRightAndFollowsRows)
{
    host.set_mouse(true, 0xFFFF, 2);
    open();
    EXPECT_EQ(host.mouse_position().row, 0);
    EXPECT_EQ(host.mouse_position().column, 79);
    host.set_ega(true);
    host.set_screen_size(50, 80);
    // The driver is reset so that the second open() starts afresh on the larger display and not
    // from the state of the first.
    terminal_driver_reset();
    open();
    ASSERT_EQ(terminal().set_resolution("EGA"), TRUE);
    // EGA text has 43 rows, so the last is 42, and the mouse counts 8 units to a row.
    EXPECT_EQ(host.mouse_range_high(), 42 * 8);
}

// When the queue is full, new bytes are dropped and the old ones kept: of 0 to 69, the values 0 to
// 62 come out.
TEST_F(DriverTest, InputQueueHolds63Bytes)
{
    open();
    for (int i = 0; i < 70; ++i)
        queue_byte(static_cast<uint8_t>(i));
    std::vector<int> got;
    while (key_ready())
        got.push_back(terminal().get_char());
    ASSERT_EQ(got.size(), 63u);
    EXPECT_EQ(got.back(), 62);
}

TEST_F(DriverTest, StarvedInputGivesTheAbortKey)
{
    open();
    // 0x07 is ^G. With nothing left to read, get_char() returns it and does not wait, so a test
    // that types too little ends instead of hanging.
    EXPECT_EQ(terminal().get_char(), 0x07);
    EXPECT_TRUE(host.starved());
}

struct NotationCase {
    const char* keys;
    std::vector<int> stream;
};

class Notation : public DriverTest, public testing::WithParamInterface<NotationCase> {};

// Goes both ways: KeyTyper turns the notation into the bytes a PC keyboard would give, and the
// driver turns those into its stream.
TEST_P(Notation, TypesWhatThePcGives)
{
    open();
    KeyTyper typer;
    std::string error;
    ASSERT_TRUE(typer.push(host, GetParam().keys, error)) << error;
    EXPECT_EQ(drain(), GetParam().stream);
}

// A-L and A-l agree because a scan code does not tell the case of a letter. M- is not a flag but
// an escape byte before the key, while S-, ^ and A- combine with FN in one flags byte: S-FN1 has
// 0x20 and 0x08, together 0x28.
const NotationCase kNotation[] = {
    {"^X^F", {0x18, 0x06}},
    {"M-x", {0x1B, 'x'}},
    {"A-L", {0, 0x40, 'L'}},
    {"A-l", {0, 0x40, 'L'}},
    {"A-1", {0, 0x40, '1'}},
    {"FNP", {0, 0x08, 'P'}},
    {"FN1", {0, 0x08, '1'}},
    {"S-FN1", {0, 0x28, '1'}},
    {"^FNB", {0, 0x09, 'B'}},
    {"A-FN0", {0, 0x48, '0'}},
    {"S-^I", {0, 0x21, 'I'}},
    {"^@", {0, 0, 0}},
    {"sel am", {'s', 'e', 'l', ' ', 'a', 'm'}},
    {"M-^V", {0x1B, 0x16}},
};
INSTANTIATE_TEST_SUITE_P(Keys, Notation, testing::ValuesIn(kNotation));

// Such keys make push() return false. The driver is not opened, since only the notation is being
// tested.
TEST_F(DriverTest, NotationRefusesKeysThePcLacks)
{
    KeyTyper typer;
    std::string error;
    EXPECT_FALSE(typer.push(host, "FNQ", error));
    EXPECT_FALSE(typer.push(host, "MSz", error));
    EXPECT_FALSE(typer.push(host, "A-!", error));
}

} // namespace

TEST_F(DriverTest, UnderlinedCellsReachTheHostUnderlined)
{
    open();
    RowText text("misspelt");
    // Columns 3 to 7 are underlined, and the checks look at both sides of each edge: 2 and 3, then
    // 7 and 8.
    for (int c = 3; c < 8; ++c)
        text.cells[c].underline = true;
    write_row(1, text.cells, 7, 0);
    EXPECT_EQ(host.style(1, 2), 0);
    EXPECT_EQ(host.style(1, 3), STYLE_UNDERLINE);
    EXPECT_EQ(host.style(1, 7), STYLE_UNDERLINE);
    EXPECT_EQ(host.style(1, 8), 0);
    EXPECT_EQ(host.attr(1, 3), host.attr(1, 2));  // colours are not touched
}
