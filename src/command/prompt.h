#pragma once
#include "command/key_code.h"
#include "status.h"

struct Buffer;

constexpr int NAME_BUFFERS = 0;
constexpr int NAME_COMMANDS = 1;
constexpr int NAME_FILES = 2;

int get_raw_key();
KeyCode get_key();
KeyCode get_command_key();
int key_to_char(KeyCode k);
KeyCode char_to_key(int c);

Status ask_yes_no(const char* prompt);
Status ask_string(const char* prompt, char* buffer, int size);
Status ask_string_until(const char* prompt, char* buffer, int size, KeyCode terminator);
Status read_string(const char* prompt, char* buffer, int size, KeyCode terminator);
const char* read_name(const char* prompt, const char* default_name, int type, int limit);
CommandFunction ask_command_name(const char* prompt);
Buffer* ask_buffer(const char* prompt, const char* default_name, bool create);
const char* ask_file_name(const char* prompt);
void echo_input(const char* text);
void echo_message(const char* text);

// $disinp: whether typed characters of string input are echoed.
bool display_input();
void set_display_input(bool on);
