#pragma once
#include "base/key_code.h"
#include "base/status.h"

struct Buffer;

constexpr int NAME_BUFFERS = 0;
constexpr int NAME_COMMANDS = 1;
constexpr int NAME_FILES = 2;

constexpr int QUOTE_KEY = 0x11;   // ^Q takes the next key literally

// The next raw key: from a playing keyboard macro, else the terminal.
int get_raw_key();
// The next key as a KeyCode (prefixed keys and control characters folded in).
KeyCode get_key();
// A key with the meta and ctlx prefixes folded in.
KeyCode get_command_key();
int key_to_char(KeyCode k);
KeyCode char_to_key(int c);

// TRUE only for "y" or "Y"; never ABORT.
Status ask_yes_no(const char* prompt);
// A text ended by Enter (or the next argument of an executing line).
Status ask_string(const char* prompt, char* buffer, int size);
Status ask_string_until(const char* prompt, char* buffer, int size, KeyCode terminator);
// The line editor: TRUE for a non-empty text, FALSE for an empty one, ABORT.
Status read_string(const char* prompt, char* buffer, int size, KeyCode terminator);
// A name with completion (type NAME_*), or none when aborted.
const char* read_name(const char* prompt, const char* default_name, int type, int limit);
CommandFunction ask_command_name(const char* prompt);
Buffer* ask_buffer(const char* prompt, const char* default_name, bool create);
const char* ask_file_name(const char* prompt);
void echo_input(const char* text);
void echo_message(const char* text);

// $disinp: whether typed characters of string input are echoed.
bool display_input();
void set_display_input(bool on);
// $xpos and $ypos: where the last mouse event was.
int mouse_column();
int mouse_row();
void set_mouse_position(int column, int row);
// $lastkey: the last raw key read from the terminal.
int last_key();
void set_last_key(int key);
