/*
 * Accessors through which other code reads and sets the switches, colours and message state in
 * g_screen. Most setters only store the value and redraw nothing; the others clamp, mask or cut it
 * to fit first.
 */
#include "screen/screen_settings.h"

#include <cstring>

#include "screen/screen_state.h"
#include "screen/terminal.h"

bool discmd() { return g_screen.discmd; }
void set_discmd(bool on) { g_screen.discmd = on; }
bool modeflag() { return g_screen.modeflag; }
void set_modeflag(bool on) { g_screen.modeflag = on; }
bool display_input() { return g_screen.display_input; }
void set_display_input(bool on) { g_screen.display_input = on; }
bool sscroll() { return g_screen.sscroll; }
void set_sscroll(bool on) { g_screen.sscroll = on; }
bool hscroll() { return g_screen.hscroll; }

void set_hscroll(bool on)
{
    g_screen.hscroll = on;
    g_screen.left_bound = 0;
}

int hjump() { return g_screen.hjump; }

void set_hjump(int columns)
{
    // A step of 0 would never move the window.
    int most = terminal().columns - 1;
    // The lower limit is applied last so that it wins: 80 columns allow 1 to 79, and a one-column
    // terminal still gives 1.
    if (columns > most)
        columns = most;
    if (columns < 1)
        columns = 1;
    g_screen.hjump = columns;
}

int global_foreground() { return g_screen.global_foreground; }
int global_background() { return g_screen.global_background; }
// Only the low four bits are kept, so 17 becomes 1.
void set_global_foreground(int colour) { g_screen.global_foreground = colour & 15; }
void set_global_background(int colour) { g_screen.global_background = colour & 15; }

// This is the tracked hardware cursor column, so setting it sends nothing to the terminal.
int message_column() { return g_screen.cursor_column; }
void set_message_column(int column) { g_screen.cursor_column = column; }
int left_bound() { return g_screen.left_bound; }

// A null text counts as empty, and the copy is then skipped.
void set_last_message(const char* text)
{
    ScreenState& s = g_screen;
    size_t n = text ? std::strlen(text) : 0;
    if (n > LAST_MESSAGE_SIZE - 1)
        n = LAST_MESSAGE_SIZE - 1;
    if (n)
        std::memcpy(s.last_message, text, n);
    s.last_message[n] = '\0';
    s.last_message_length = static_cast<int>(n);
}
