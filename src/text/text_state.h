#pragma once
#include <cstdint>

#include "base/key_code.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/line_pool.h"
#include "text/text_fault.h"
#include "text/undo_state.h"

struct Buffer;
struct Window;

// The text store's part of the editor: buffers, windows, the kill buffer.
struct TextState {
    Buffer* buffer_list = nullptr;     // first buffer, in name order
    Buffer* current_buffer = nullptr;
    Buffer* list_buffer = nullptr;     // "[List]"
    Window* window_list = nullptr;     // top window
    Window* current_window = nullptr;
    Window* saved_window = nullptr;    // save-window, may be none
    KillChunk* kill_head = nullptr;    // first chunk, none when empty
    KillChunk* kill_tail = nullptr;    // last chunk
    int kill_used = KILL_BLOCK;        // bytes used in the last chunk
    Encoding kill_encoding = Encoding::CodePage;  // how the killed bytes are read
    uint64_t kill_changes = 0;         // counts changes to the kill buffer
    // Files read: their encoding detected (true) or the default taken as it
    // is (--encoding=utf-8|codepage); the default is also every new file's.
    bool detect_encoding = true;
    Encoding default_encoding = Encoding::CodePage;
    LinePool line_pool;                // slabs of the lines read from files
    UndoState undo;                    // how changes are grouped and kept

    int tab_size = 8;                  // $hardtab
    int global_modes = 0;              // $gmode: the modes of a new buffer
    bool restricted_mode = false;      // option -r
    int this_command_flags = 0;        // what the running command was
    int last_command_flags = 0;        // what the previous command was
    KeyCode search_terminator = CONTROL_FLAG | '[';   // $sterm: ends search and string prompts
    std::vector<TextFaultRecord> faults;   // recorded, not yet reported by a caller
};

// The text layer's state; only code in src/text touches it.
extern TextState g_text;
// Frees what it holds on the heap (before a fresh state, in the tests).
void text_release();
