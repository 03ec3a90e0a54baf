#pragma once
#include <array>
#include <cstdint>

#include "base/status.h"

struct Buffer;

constexpr int USER_VARIABLE_COUNT = 512;
constexpr int VARIABLE_NAME_SIZE = 11;    // up to 10 characters and a NUL
constexpr int ARGUMENT_SIZE = 128;        // one evaluated argument
constexpr int NUMBER_BUFFER_SIZE = 7;     // "-32768" and a NUL
constexpr int VALUE_BUFFER_SIZE = 129;
constexpr int FUNCTION_RESULT_SIZE = 256;
constexpr int TRANSLATE_RESULT_SIZE = 128;
constexpr int TRACK_SIZE = 128;
constexpr int PALETTE_SIZE = 48;
// Nested buffer runs (procedures calling procedures) and nested function
// calls inside one line: past these a run fails instead of exhausting the stack.
constexpr int MAX_RUN_DEPTH = 64;
constexpr int MAX_EVALUATION_DEPTH = 200;

// One user variable; an empty name marks a free slot.
struct UserVariable {
    char name[VARIABLE_NAME_SIZE];
    char* value;   // heap, exact length; none until first assigned
};

// The macro subsystem's part of the editor. Fields carry default
// initialisers with their start-up values, so a fresh state is a fresh editor.
struct MacroState {
    std::array<UserVariable, USER_VARIABLE_COUNT> user_variables{};

    // Result areas shared by the evaluations of one kind.
    char number_buffer[NUMBER_BUFFER_SIZE] = {};
    char value_buffer[VALUE_BUFFER_SIZE] = {};
    char function_result[FUNCTION_RESULT_SIZE] = {};
    char translate_result[TRANSLATE_RESULT_SIZE] = {};
    char variable_result[ARGUMENT_SIZE] = {};   // $kill, $region, $time, $sterm, ...

    // Command-line execution.
    bool executing_command_line = false;
    const char* execution_text = nullptr;   // the unread rest of the line
    int16_t skip_level = 0;                 // depth of skipped !if branches
    bool storing_lines = false;
    Buffer* store_target = nullptr;
    int command_status = TRUE;              // $status
    int run_depth = 0;                      // nested buffer runs
    std::array<const Buffer*, MAX_RUN_DEPTH> running_buffers{};  // the buffer of each run
    int evaluation_depth = 0;               // nested function calls
    bool evaluation_overflow = false;       // they went too deep: all give ERROR

    // Stopping a runaway macro with the abort key.
    int poll_counter = 0;
    unsigned aborts_at_start = 0;              // abort_count() when the outermost run began
    bool key_pushed_back = false;           // a typed key was handed back already

    // Directives and the debugger.
    bool debug_macros = false;              // $debug
    char track_command[TRACK_SIZE] = {};
    char goto_label[TRACK_SIZE] = {};

    // Environment variables kept here.
    char palette_text[PALETTE_SIZE + 1] = {};
    int saved_command_flags = 0;
    int16_t random_seed = 0;                // $seed
    char literal_token[ARGUMENT_SIZE] = {};  // macro_next_token_literal's answer
};

// The macro layer's state; only code in src/macro touches it.
extern MacroState g_macro;
// Frees what it holds on the heap (before a fresh state, in the tests).
void macro_release();
