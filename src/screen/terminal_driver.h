#pragma once
#include "base/key_code.h"
#include "base/status.h"

// The PC terminal driver beyond the Terminal table: adapters, colours,
// mouse and the settings the macro language reads and assigns.

// VideoAdapter values; TERM is the terminal's own full size.
constexpr int ADAPTER_CGA = 0;
constexpr int ADAPTER_MONO = 1;
constexpr int ADAPTER_EGA = 2;
constexpr int ADAPTER_VGA = 3;
constexpr int ADAPTER_TERM = 4;
constexpr int ADAPTER_DETECT = 9;

// Restores the driver's start-up state (tests, editor_reset).
void terminal_driver_reset();

Status select_adapter(int kind);
// The display changed size: fit the screen and windows again, redraw.
void terminal_resized();
int detect_adapter();
int video_adapter();            // -1 before the first selection
const char* screen_resolution();  // $sres: "CGA", "MONO", "EGA", "VGA", "TERM"

// Read by the screen update: the message line is cleared with erase_to_eol;
// mode lines of other windows fill with blanks.
bool terminal_can_erase_eol();
bool terminal_has_reverse_video();

bool flicker();                 // $flicker
void set_flicker(bool on);
bool mouse_flag();              // $msflag
void set_mouse_flag(bool on);
bool mouse_present();

// Called after $palette is assigned; nothing to do on this terminal.
void set_palette(const char* value);
void mouse_set_rows(int rows);

// The byte get_char returned last is pasted text: the command loop inserts
// it as it is, with no transliteration and no key binding.
bool input_pasted();
// The code-page byte the screen shows as cp (under the font in use), or -1.
int display_byte(char32_t cp);

// Takes a terminate request the host holds (the user port's terminate runs
// once: the changed buffers are saved and the loop stops); the signal the
// editor is ending on, 0 when none came.
int ending_signal();
// Keys typed during long work are taken from the host as they come.
void terminal_take_typeahead();

// Idle work: due gives the milliseconds until it falls due (0 now, -1 none);
// get_char waits for a key at most that long and then runs it, so typing
// never waits on it. Work due now while keys keep coming (typeahead, a
// paste) runs as run_typing, which must not wait on the disk.
using IdleWork = int (*)();
void set_idle_work(IdleWork due, void (*run)(), void (*run_typing)() = nullptr);
// What get_char does while no key waits: waits on the host for the idle
// work to fall due and runs it; true when it did (tests drive it).
bool run_idle_work();

// The keyboard and mouse layer under get_char.
KeyCode scan_code_to_key(int scan_code);
int read_key();
bool poll_mouse();
