#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

struct Line;
struct Window;


// Row flags of the virtual screen.
constexpr int VFCHANGED = 0x01;   // the row must be written to the terminal
constexpr int VFEXTENDED = 0x02;  // the row shows the point line scrolled sideways
constexpr int VFCOLOUR = 0x10;    // the row's colours changed (mode lines)

constexpr int LAST_MESSAGE_SIZE = 128;  // bytes of $lastmesg, terminator included

// One cell of the screen image: a character (Unicode; WIDE_TAIL for the
// right half of a wide one), the combining marks drawn on it, whether it
// stands for an invalid byte (drawn in colours of its own) and whether it is
// underlined.
struct VirtualCell {
    char32_t ch = ' ';
    std::array<char32_t, 2> marks{};
    bool escape = false;
    bool underline = false;
    bool operator==(const VirtualCell&) const = default;
};

// One row of the screen image above the message line.
struct VirtualRow {
    int16_t flags = 0;               // VF* bits
    int16_t shown_foreground = 7;    // colours last written for the row
    int16_t shown_background = 0;
    int16_t foreground = 7;          // colours the row must be written with
    int16_t background = 0;
    VirtualCell* text = nullptr;     // one cell per column
};

// The rows a wrapping window was last drawn with (where each starts), so
// that a page or a wheel step moves by them without laying them out again.
struct WrapRowsDrawn {
    const Window* window = nullptr;
    int width = 0;
    std::vector<std::pair<Line*, int32_t>> rows;
};

// The line number of a window's top line as last counted, for $modepos:
// counting from the buffer's first line at every key would cost a big file
// milliseconds.
struct TopLineNumber {
    const Window* window = nullptr;
    const void* buffer = nullptr;
    const Line* top = nullptr;     // compared, never followed
    long number = 0;
};

// The screen subsystem's part of the editor. Fields carry default
// initialisers with their start-up values, so a fresh state is a fresh editor.
struct ScreenState {
    VirtualRow* virtual_screen = nullptr;  // allocated_rows rows
    VirtualCell* row_store = nullptr;      // the cells of every row, in one block
    int allocated_rows = 0;
    int allocated_columns = 0;

    int virtual_row = 0;          // where virtual_put stores the next character
    int virtual_column = 0;       // may be negative: left of column 0 is not stored
    int cursor_row = 1000;        // where the hardware cursor is known to be
    int cursor_column = 1000;
    int point_row = 0;            // of point in the current window
    int point_screen_column = 0;
    int left_bound = 0;           // first column shown on an extended point line
    int tab_offset = 0;           // keeps tab stops at line columns on scrolled rows

    bool screen_garbage = true;   // clear and rewrite the whole screen
    bool message_present = false; // something is shown on the message line
    char last_message[LAST_MESSAGE_SIZE] = {};  // $lastmesg
    int last_message_length = 0;
    bool last_message_full = false;  // a character did not fit: nothing more is kept

    int global_foreground = 7;    // colours of a cleared screen and new windows
    int global_background = 0;

    bool discmd = true;           // $discmd: messages are shown
    bool modeflag = true;         // $modeflag: windows have mode lines
    bool sscroll = false;         // $sscroll: smooth scrolling
    bool display_input = true;    // $disinp: echo typed string input
    bool hscroll = true;          // $hscroll: the whole window scrolls sideways
    int hjump = 1;                // $hjump: columns per sideways step

    // What the mode line adds on request; off in a bare editor.
    bool modeinput = false;       // $modeinput: the input method's label
    bool modepos = false;         // $modepos: point's line and column
    bool clipboard = true;        // $clipboard: kills go to the terminal's clipboard
    uint64_t clipboard_kill_seen = 0;  // the kill buffer's change count last looked at
    std::vector<WrapRowsDrawn> wrap_drawn;  // one for each wrapping window drawn
    TopLineNumber top_line_number;          // $modepos's count, kept between keys

};

// The screen layer's state; only code in src/screen touches it.
extern ScreenState g_screen;
// Frees what it holds on the heap (before a fresh state, in the tests).
void screen_release();
