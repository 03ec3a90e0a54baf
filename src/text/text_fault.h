#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/status.h"

// What went wrong in a call of the text layer. The text layer says nothing
// itself: it records the fault and returns FALSE (or none), and the caller
// above reports it, from one table (screen/text_report.h).
enum class TextFault : uint8_t {
    ReadOnly,          // the buffer is in view mode (the bell, then the message)
    OutOfMemory,
    NotInserted,       // a string went in only in part
    NotOverwritten,    // a string overwrote only in part
    InsertBug,         // an insert at the end of the buffer not at its start
    BufferRunning,     // a macro runs from the buffer to be emptied
    BufferDisplayed,   // the buffer to be deleted is in a window
    EncodingRefused,   // a character the buffer's encoding cannot hold (name, line)
    NotInCodePage,     // a typed character the code page lacks (the bell; its name)
    NotEncoded,        // a character with no encoding at all (the bell alone)
};

struct TextFaultRecord {
    TextFault fault;
    std::string first;    // the texts of the message's %s, if it has any
    std::string second;
};

// Records a fault; FALSE, for `return text_fault(...)`.
Status text_fault(TextFault fault, std::string first = {}, std::string second = {});
// The faults recorded since the last take, oldest first; none are left.
std::vector<TextFaultRecord> take_text_faults();
bool text_faults_pending();
