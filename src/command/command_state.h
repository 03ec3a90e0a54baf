#pragma once
#include <array>
#include <cstdint>

#include "command/ethiopic_typing.h"
#include "command/key_table.h"

constexpr int MACRO_STOP = 0;     // keyboard macro idle
constexpr int MACRO_PLAY = 1;     // being played back
constexpr int MACRO_RECORD = 2;   // being recorded
constexpr int MACRO_BUFFER_SIZE = 256;   // keys; at most 255 are recorded
constexpr int NAME_INPUT_SIZE = 4096;    // a typed name or path and its terminator

// The key table as it is at start-up: the default bindings, then the end marker.
std::array<KeyBinding, KEY_TABLE_SIZE> default_key_table();
// A hook binding of kind command running the named command.
KeyBinding default_hook(CommandFunction command);
CommandFunction default_wrap_hook();
CommandFunction default_nop_hook();

// The command subsystem's part of the editor. Fields carry default
// initialisers with their start-up values, so a fresh state is a fresh editor.
struct CommandState {
    int16_t stop_requested = 0;          // the loop ends at its next pass
    int16_t exit_status = 0;             // what command_loop returns
    int16_t ethiopic_input = 1;          // transliteration on
    KeyCode ethiopic_on_key = 0x4041;    // A-A
    KeyCode ethiopic_off_key = 0x404C;   // A-L
    KeyCode universal_argument_key = 0x0155;   // ^U; follows bind-to-key
    KeyCode abort_key = 0x0147;          // ^G; aborts every prompt
    KeyCode meta_key = 0x015B;           // ESC; ends string input
    KeyCode previous_key = 0;            // key of the previous pass, for transliteration
    bool previous_inserted = false;      // previous_key went into the text just before point
    bool key_starts_step = false;        // the key being run was read by the loop
    TypingState typing{};                // what the keys typed last may combine with
    bool character_pasted = false;       // the last character key came from a paste
    int pasted_invalid_bytes = 0;        // bytes of the paste going on that were not UTF-8
    int self_inserted = -1;              // character the last execute_key inserted, or -1
    int pending_prefix = 0;              // META_FLAG / CTLX_FLAG for the next key
    int pending_flag = 0;                // argument given to the prefix command
    int pending_count = 1;
    int16_t autosave_count = 256;        // keys left until the ASAVE save ($acount)
    int16_t autosave_interval = 256;     // $asave
    int global_flags = 1;                // $gflags; bit 0: read the first file
    bool loop_started = false;           // the first pass has cleared the loop locals
    bool help_hint = false;              // $helphint: name the help key at start

    std::array<KeyBinding, KEY_TABLE_SIZE> key_table = default_key_table();
    // $bufhook, $cmdhook, $exbhook, $readhook, $wraphook, $writehook in Hook order.
    std::array<KeyBinding, 6> hooks = {
        default_hook(default_nop_hook()), default_hook(default_nop_hook()),
        default_hook(default_nop_hook()), default_hook(default_nop_hook()),
        default_hook(default_wrap_hook()), default_hook(default_nop_hook())};

    int macro_mode = MACRO_STOP;                  // MACRO_STOP, _PLAY or _RECORD
    unsigned aborts = 0;                          // times the user aborted
    std::array<int, MACRO_BUFFER_SIZE> macro_buffer{};   // the recorded raw keys
    int macro_position = 0;                       // next slot read or written
    int macro_end = 0;                            // one past the last recorded key
    int macro_repeat = 0;                         // plays still to come
    int last_key = 0;                             // $lastkey: last raw key from the terminal

    char name_input[NAME_INPUT_SIZE] = {};        // read_name's answer
};

// The command layer's state; only code in src/command touches it.
extern CommandState g_command;
// Frees what it holds on the heap (before a fresh state, in the tests).
void command_release();
