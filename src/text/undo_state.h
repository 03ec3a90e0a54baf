#pragma once
#include <cstdint>

#include "text/undo.h"

// The editor-wide part of undo: the command serial that groups changes into
// steps, and the settings. Each buffer keeps its own history.
struct UndoState {
    int64_t serial = 1;               // the command being run; a step per serial
    int64_t next_state = 1;           // names for states of a text
    int64_t limit = UNDO_LIMIT_DEFAULT;
    int suspended = 0;                // > 0: the text store changes unrecorded
    ChangeObserver observer = nullptr;
    void (*saved_observer)(Buffer*, bool) = nullptr;
    void (*unrecorded_observer)(Buffer*) = nullptr;
    void (*dropping_observer)(Buffer*) = nullptr;
    void (*unmarked_observer)(Buffer*) = nullptr;
    int64_t (*clock)() = nullptr;     // milliseconds; none: the steady clock
    // The run of typed characters going on.
    Buffer* typed_buffer = nullptr;
    int typed_count = 0;
    int last_typed = -1;
    int64_t last_typed_ms = 0;
    bool pasting = false;             // the last key came from pasted text
    // Point when the step's command began.
    Buffer* point_buffer = nullptr;
    Line* point_line = nullptr;
    int32_t point_offset = 0;
};
