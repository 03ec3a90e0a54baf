/*
 * Reads and sets the screen switches, colours and message state kept in g_editor.screen. The
 * setters only store and draw nothing, so a change shows when the screen is next updated. Colours,
 * the sideways step and the message text are brought into range on the way in.
 */
#include "screen/screen_settings.h"

#include <cstring>

#include "editor_state.h"
#include "screen/terminal.h"

bool discmd() { return g_editor.screen.discmd; }
void set_discmd(bool on) { g_editor.screen.discmd = on; }
bool modeflag() { return g_editor.screen.modeflag; }
void set_modeflag(bool on) { g_editor.screen.modeflag = on; }
bool display_input() { return g_editor.screen.display_input; }
void set_display_input(bool on) { g_editor.screen.display_input = on; }
bool sscroll() { return g_editor.screen.sscroll; }
void set_sscroll(bool on) { g_editor.screen.sscroll = on; }
bool hscroll() { return g_editor.screen.hscroll; }

void set_hscroll(bool on)
{
    g_editor.screen.hscroll = on;
    g_editor.screen.left_bound = 0;
}

int hjump() { return g_editor.screen.hjump; }

void set_hjump(int columns)
{
    // A step of 0 would never move the window.
    int most = terminal().columns - 1;
    if (columns > most)
        columns = most;
    // Tested after the upper limit, so the result is at least 1 even on a one-column screen. With
    // 80 columns, 200 becomes 79 and 0 becomes 1.
    if (columns < 1)
        columns = 1;
    g_editor.screen.hjump = columns;
}

int global_foreground() { return g_editor.screen.global_foreground; }
int global_background() { return g_editor.screen.global_background; }
void set_global_foreground(int colour) { g_editor.screen.global_foreground = colour & 15; }
void set_global_background(int colour) { g_editor.screen.global_background = colour & 15; }

// The message cursor shares its field with the known column of the hardware cursor.
int message_column() { return g_editor.screen.cursor_column; }
void set_message_column(int column) { g_editor.screen.cursor_column = column; }
int left_bound() { return g_editor.screen.left_bound; }

void set_last_message(const char* text)
{
    ScreenState& s = g_editor.screen;
    size_t n = text ? std::strlen(text) : 0;
    if (n > LAST_MESSAGE_SIZE - 1)
        n = LAST_MESSAGE_SIZE - 1;
    // With n at 0 the text may be null, so it is not touched.
    if (n)
        std::memcpy(s.last_message, text, n);
    s.last_message[n] = '\0';
    s.last_message_length = static_cast<int>(n);
}
