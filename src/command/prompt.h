#pragma once
#include "base/key_code.h"
#include "base/status.h"
#include "base/user_io.h"
#include "text/buffer.h"

// How the typed answers of string prompts are drawn: in the current
// buffer's encoding (a search pattern, a text to insert), as UTF-8 while a
// NameAnswer lives (names, paths, commands).
Encoding answer_encoding();

// The answers the command layer gives the questions of base/user_io.h: the
// keyboard's, or the next token of an executing command line.
Status keyboard_yes_no(const char* prompt);
Status keyboard_string(const char* prompt, char* buffer, int size, KeyCode terminator);
Buffer* keyboard_buffer(const char* prompt, const char* default_name, bool create);
const char* keyboard_file_name(const char* prompt);
int next_raw_key();     // from a playing keyboard macro, else the terminal
KeyCode next_key();     // prefixed keys and control characters folded in


constexpr int NAME_BUFFERS = 0;
constexpr int NAME_COMMANDS = 1;
constexpr int NAME_FILES = 2;
constexpr int NAME_INPUT_METHODS = 3;

constexpr int QUOTE_KEY = 0x11;   // ^Q takes the next key literally

// The key whose first raw byte was c, the rest read (for readers of raw
// bytes that meet a 0: an extended key, a mouse event or a character).
KeyCode complete_key(int c);
// A key with the meta and ctlx prefixes folded in.
KeyCode get_command_key();
int key_to_char(KeyCode k);
KeyCode char_to_key(int c);

// The line editor: TRUE for a non-empty text, FALSE for an empty one, ABORT.
Status read_string(const char* prompt, char* buffer, int size, KeyCode terminator);
// A name with completion (type NAME_*), or none when aborted.
const char* read_name(const char* prompt, const char* default_name, int type, int limit);
void echo_input(const char* text);
void echo_message(const char* text);

// $lastkey: the last raw key read from the terminal.
int last_key();
void set_last_key(int key);
