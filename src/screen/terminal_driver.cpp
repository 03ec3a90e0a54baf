/*
 * Carries out the terminal table's operations on the host in terms of a PC text screen. Colours
 * become attribute bytes, and rows are staged as cells in the shared driver state before the host
 * writes them to video. Opening the terminal detects an adapter kind; select_adapter then sets the
 * mode, fits the screen geometry and records the kind. A resize goes through detection again, or
 * refits the present kind. A host must be installed before any operation that reaches it.
 */
#include "screen/terminal_driver.h"

#include <algorithm>
#include <cstring>

#include "platform/host.h"
#include "screen/display.h"
#include "screen/screen_commands.h"
#include "screen/screen_state.h"
#include "screen/screen_settings.h"
#include "screen/terminal.h"
#include "screen/terminal_driver_state.h"
#include "text/window.h"

int get_char();  // terminal_input.cpp

namespace {

DriverState g_driver;

// Exchanges bits 0 and 2 of a colour and keeps the other two: 1 becomes 4, 3 becomes 6, 12 becomes
// 9.
constexpr std::array<int, 16> kColourMap = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
// Indexed by adapter kind, as is the row table below, so both must keep the order of the ADAPTER_
// constants. The 0 rows of TERM are not used: adapter_geometry takes the display's size for it.
constexpr const char* kAdapterNames[] = {"CGA", "MONO", "EGA", "VGA", "TERM"};
constexpr int kAdapterRows[] = {25, 25, 43, 50, 0};
constexpr int kTextMode = 3;  // 80x25 colour text

bool mono() { return g_driver.video_adapter == ADAPTER_MONO; }

// The mask keeps the index inside the table for any int: 17 reads entry 1.
int colour_index(int colour) { return kColourMap[static_cast<std::size_t>(colour) & 15]; }

// The background goes in the high four bits: foreground 1 on background 4 maps to 4 on 1, which
// gives 0x14.
uint8_t attribute(int foreground, int background)
{
    return static_cast<uint8_t>((colour_index(background) & 15) << 4 | (colour_index(foreground) & 15));
}

// The current colours were mapped when they were set, so they must not go through colour_index
// again. Until they are set they are -1, which stands for 7 on 0.
uint8_t current_attribute()
{
    if (mono())
        return 0x07;
    int fg = g_driver.current_foreground < 0 ? 7 : g_driver.current_foreground;
    int bg = g_driver.current_background < 0 ? 0 : g_driver.current_background;
    return static_cast<uint8_t>((bg & 15) << 4 | (fg & 15));
}

void wait_for_retrace()
{
    // The first loop below lets a retrace already under way run out and the second waits for the
    // next to begin, so the write starts at the beginning of one.
    if (!g_driver.flicker || g_driver.video_adapter != ADAPTER_CGA)
        return;
    // A host that never toggles the bit must not hang the editor.
    for (int i = 0; i < 100000 && host().vertical_retrace(); ++i) {
    }
    for (int i = 0; i < 100000 && !host().vertical_retrace(); ++i) {
    }
}

void load_8x8_set()
{
    // The mode comes first: setting a mode on a PC brings back its default font, which would undo
    // the load.
    host().set_video_mode(kTextMode);
    host().load_8x8_font();
}

// Rows and columns of an adapter kind on this display: the PC's figures
// where the display holds them, the display's own size for TERM.
void adapter_geometry(int kind, int& rows, int& columns)
{
    int display_rows = 0;
    int display_columns = 0;
    host().screen_size(display_rows, display_columns);
    // The upper limits match what the driver can stage; row_cells holds DRIVER_MAX_COLUMNS cells.
    display_rows = std::clamp(display_rows, 2, DRIVER_MAX_ROWS);
    display_columns = std::clamp(display_columns, 2, DRIVER_MAX_COLUMNS);
    if (kind == ADAPTER_TERM) {
        rows = display_rows;
        columns = display_columns;
    } else {
        // The smaller figure wins: EGA on a 60-row display gets 43 rows, VGA on a 30-row display
        // gets 30.
        rows = std::min(kAdapterRows[kind], display_rows);
        columns = std::min(80, display_columns);
    }
}

// Fits the screen and the windows to rows x columns through the same
// commands the user has; the fields are set directly if those refuse.
void apply_geometry(int rows, int columns)
{
    Terminal& t = terminal();
    // The display's own size bounds every later change of size: rows or
    // columns beyond it would put the mode and message lines out of sight.
    int display_rows = 0;
    int display_columns = 0;
    host().screen_size(display_rows, display_columns);
    // The requested size is the lower bound, so the limit never falls below it. EGA on a 60-row
    // display has max_last_row 59 while last_row becomes 42.
    t.max_last_row = std::clamp(display_rows, rows, DRIVER_MAX_ROWS) - 1;
    t.max_columns = std::clamp(display_columns, columns, DRIVER_MAX_COLUMNS);
    if (t.last_row != rows - 1)
        (void)change_screen_size(TRUE, rows);
    if (t.last_row != rows - 1)
        t.last_row = rows - 1;
    if (t.columns != columns)
        (void)change_screen_width(TRUE, columns);
    if (t.columns != columns) {
        t.columns = columns;
        // A tenth of the width on each side: 80 columns give margin 8 and step 64, 132 give 13 and
        // 106.
        t.margin = columns / 10;
        t.scroll_size = columns - 2 * t.margin;
    }
    mouse_set_rows(rows);
}

void terminal_open()
{
    (void)select_adapter(ADAPTER_DETECT);
    g_driver.has_reverse_video = true;
    forget_physical_cursor();
    if (!host().mouse_vector_present()) {
        g_driver.mouse_present = false;
        return;
    }
    int buttons = 0;
    g_driver.mouse_present = host().mouse_reset(buttons) != 0;
    // A driver that claims more buttons than there are bits would stall polling.
    g_driver.mouse_button_count = std::clamp(buttons, 0, 8);
    g_driver.queue_read = g_driver.queue_write = 0;
    if (g_driver.mouse_present) {
        // Mouse positions count eight units to a cell, so 80 columns give 632, the last column of
        // the top row.
        host().mouse_move(terminal().columns * 8 - 8, 0);
        host().mouse_text_cursor(0x77FF, 0x7700);
    }
}

void terminal_close()
{
    terminal().set_foreground(7);
    terminal().set_background(0);
    // Only these two kinds had the 8x8 font loaded, so only they need the mode set again.
    if (g_driver.video_adapter == ADAPTER_EGA || g_driver.video_adapter == ADAPTER_VGA)
        host().set_video_mode(kTextMode);
    host().present();
}

void terminal_key_open() { host().set_break_checking(false); }
void terminal_key_close() {}

void terminal_put_char(int c)
{
    // Both characters do the same: the cursor goes to column 0 of the next row, and on row 24 the
    // text scrolls up instead.
    if (c == '\n' || c == '\r') {
        int row = 0;
        int column = 0;
        host().get_cursor(row, column);
        if (row == 24) {
            host().scroll_up(1, 0, 0, 24, 79, static_cast<uint8_t>(mono() ? 0x07 : current_attribute() & 0x0F));
            host().set_cursor(24, 0);
        } else {
            host().set_cursor(row + 1, 0);
        }
        return;
    }
    // Masking with 0x0F drops the background, so 0x14 is written as 0x04.
    host().teletype(static_cast<char32_t>(c), mono() ? 0x07 : static_cast<uint8_t>(current_attribute() & 0x0F));
}

void terminal_flush() { host().present(); }

void terminal_move(int row, int column) { host().set_cursor(row, column); }

void terminal_erase_to_eol()
{
    int row = 0;
    int column = 0;
    host().get_cursor(row, column);
    const int columns = terminal().columns;
    if (column < 0 || column >= columns)
        return;
    // Blanks are staged from index 0, but only those from the cursor on are written: 10 of them at
    // column 70 of 80.
    const ScreenCell blank = blank_cell(current_attribute());
    std::fill(g_driver.row_cells.begin(), g_driver.row_cells.begin() + columns, blank);
    wait_for_retrace();
    host().video_write(g_driver.video_segment, row, column, g_driver.row_cells.data(), columns - column);
}

void terminal_erase_page()
{
    // The fill takes the global colours, not the current ones that erase_to_eol uses.
    const uint8_t fill = mono() ? 0x00 : attribute(global_foreground(), global_background());
    host().scroll_up(0, 0, 0, terminal().last_row, terminal().columns - 1, fill);
}

void terminal_beep() { host().console_output(7); }

void terminal_set_reverse(bool) {}

Status terminal_set_resolution(const char* name)
{
    if (!name)
        return FALSE;
    // The name must match exactly, case included.
    for (int kind = 0; kind < static_cast<int>(std::size(kAdapterNames)); ++kind)
        if (std::strcmp(name, kAdapterNames[kind]) == 0) {
            (void)select_adapter(kind);
            return TRUE;
        }
    return FALSE;
}

void terminal_set_foreground(int colour) { g_driver.current_foreground = colour_index(colour); }
void terminal_set_background(int colour) { g_driver.current_background = colour_index(colour); }

// The values go by position and must follow the field order of Terminal. The screen starts as 50
// rows by 80 columns until an adapter is selected.
constexpr Terminal kInitialTerminal = {
    49, 49, 80, 80, 8, 64, 200,
    terminal_open, terminal_close, terminal_key_open, terminal_key_close, get_char,
    terminal_put_char, terminal_flush, terminal_move, terminal_erase_to_eol, terminal_erase_page,
    terminal_beep, terminal_set_reverse, terminal_set_resolution, terminal_set_foreground,
    terminal_set_background,
};

Terminal g_terminal = kInitialTerminal;

} // namespace

DriverState& driver() { return g_driver; }

Host& host()
{
    // Nothing may run the driver without a host; fail loudly, not randomly.
    Host* h = current_host();
    if (!h)
        __builtin_trap();
    return *h;
}

Terminal& terminal() { return g_terminal; }

void terminal_driver_reset()
{
    // Only memory is restored; the host is not called. The adapter is -1 again, so the next
    // selection does its full work, and a swapped get_char slot is put back.
    g_driver = DriverState{};
    g_terminal = kInitialTerminal;
}

// cells must hold as many entries as the screen has columns, up to DRIVER_MAX_COLUMNS.
void write_row(int row, const VirtualCell* cells, int foreground, int background)
{
    const int columns = std::min(terminal().columns, DRIVER_MAX_COLUMNS);
    if (row < 0 || row >= DRIVER_MAX_ROWS || columns <= 0 || !cells)
        return;
    // Foreground 7 on background 0 gives 0x07, and 0x70 for escape cells.
    uint8_t attr = attribute(foreground, background);
    uint8_t escape = attribute(background, foreground);
    if (mono()) {
        // Monochrome knows only normal and reversed here: any background but 0 reverses the row,
        // and escape cells go the other way.
        attr = background != 0 ? 0x70 : 0x07;
        escape = background != 0 ? 0x07 : 0x70;
    }
    for (int i = 0; i < columns; ++i) {
        const VirtualCell& c = cells[i];
        g_driver.row_cells[static_cast<std::size_t>(i)] = ScreenCell{c.ch, c.marks, c.escape ? escape : attr,
                                                                c.underline ? STYLE_UNDERLINE : uint8_t{0}};
    }
    wait_for_retrace();
    host().video_write(g_driver.video_segment, row, 0, g_driver.row_cells.data(), columns);
}

Status select_adapter(int kind)
{
    const bool detected = kind == ADAPTER_DETECT;
    if (detected)
        kind = detect_adapter();
    if (kind < 0 || kind > ADAPTER_TERM)
        return FALSE;
    // Choosing the current kind again changes only whether it counts as detected; mode and
    // geometry stay as they are.
    if (kind == g_driver.video_adapter) {
        g_driver.adapter_detected = detected;
        return TRUE;
    }
    // Both flags are false until detect_adapter has found the hardware. Refusals come before the
    // mode, segment or geometry is touched.
    if ((kind == ADAPTER_EGA && !g_driver.ega_present) || (kind == ADAPTER_VGA && !g_driver.vga_present))
        return FALSE;
    if (g_driver.video_adapter == ADAPTER_EGA || g_driver.video_adapter == ADAPTER_VGA)
        host().set_video_mode(kTextMode);
    g_driver.video_segment = kind == ADAPTER_MONO ? MONO_SEGMENT : COLOUR_SEGMENT;
    if (kind == ADAPTER_EGA || kind == ADAPTER_VGA)
        load_8x8_set();
    int rows = 0;
    int columns = 0;
    adapter_geometry(kind, rows, columns);
    // The old kind stays in video_adapter until the geometry is done, so code called from here
    // still reads it.
    apply_geometry(rows, columns);
    std::strcpy(g_driver.sres, kAdapterNames[kind]);
    g_driver.video_adapter = kind;
    g_driver.adapter_detected = detected;
    return TRUE;
}

int detect_adapter()
{
    const bool monochrome = (host().equipment_list() & 0x30) == 0x30;
    // The presence flags are set before any return, so EGA or VGA can be assigned later even
    // though detection itself never answers with either.
    g_driver.ega_present = (host().ega_information(0xFF10) & 0xFEFC) == 0;
    if (g_driver.ega_present) {
        int active = 0;
        g_driver.vga_present = host().display_combination(active) == 0x1A && (active == 7 || active == 8);
    }
    if (monochrome)
        return ADAPTER_MONO;
    // A display of another size than the PC's is used whole.
    int rows = 0;
    int columns = 0;
    host().screen_size(rows, columns);
    // A display of 25 rows by 80 columns is treated as CGA; one of 40 by 120 as TERM.
    if (rows != 25 || columns != 80)
        return ADAPTER_TERM;
    return ADAPTER_CGA;
}

// A resized display: the current kind is fitted again to the new size.
void terminal_resized()
{
    // Before the first selection there is no kind to fit.
    if (g_driver.video_adapter < 0)
        return;
    int rows = 0;
    int columns = 0;
    int kind = g_driver.video_adapter;
    // A detected kind follows the display; an assigned one keeps its figures.
    if (g_driver.adapter_detected) {
        int detected = detect_adapter();
        // A display that grows from 25 by 80 to 40 by 120 turns CGA into TERM, and select_adapter
        // fits the geometry itself.
        if (detected != kind) {
            (void)select_adapter(ADAPTER_DETECT);
            set_screen_garbage();
            (void)update_display(true);
            return;
        }
    }
    // select_adapter returns early for the current kind, so the new size has to be fitted
    // directly.
    adapter_geometry(kind, rows, columns);
    apply_geometry(rows, columns);
    set_screen_garbage();
    (void)update_display(true);
}

int video_adapter() { return g_driver.video_adapter; }
const char* screen_resolution() { return g_driver.sres; }
bool terminal_can_erase_eol() { return g_driver.can_erase_eol; }
bool terminal_has_reverse_video() { return g_driver.has_reverse_video; }
bool flicker() { return g_driver.flicker; }
void set_flicker(bool on) { g_driver.flicker = on; }
bool mouse_flag() { return g_driver.msflag; }
void set_mouse_flag(bool on) { g_driver.msflag = on; }
bool mouse_present() { return g_driver.mouse_present; }
void set_palette(const char*) {}

void mouse_set_rows(int rows)
{
    // Eight units to a row: 25 rows give the range 0 to 192, and poll_mouse turns 192 back into
    // row 24.
    if (g_driver.mouse_present)
        host().mouse_vertical_range(0, rows * 8 - 8);
}
