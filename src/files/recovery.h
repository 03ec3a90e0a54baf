#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/status.h"

struct Buffer;

// Recovery files: while a buffer with a file name holds unsaved changes, its
// changes since the file was read or saved are appended to a journal beside
// the file (or in the per-user state directory), so that a kill -9 or a
// power cut loses at most the last seconds of typing.

// Seconds of idle before the journal is brought up to date ($recovery);
// 0 keeps no recovery files.
int recovery_seconds();
void set_recovery_seconds(int seconds);
// Tests: the clock that tells a pause, in milliseconds; none: the steady
// clock.
void recovery_set_clock(int64_t (*now_ms)());
// Changes after which the journal is brought up to date without a pause.
constexpr int RECOVERY_CHANGES = 200;

// Starts listening to the change history (once, at start-up).
void recovery_start();
// Milliseconds until an update is due; 0 now; -1 when nothing waits.
int recovery_due_ms();
// Brings every journal up to date (idle work of the command loop).
void recovery_update();
// Removes every journal (a normal exit).
void recovery_remove_all();

// The header a plain journal of b starts with, and a frame of one holding
// payload (encoded change records), as an update appends it: tests and the
// fuzz target build journals with them.
std::string recovery_header(const Buffer* b);
std::string recovery_frame(const std::string& payload);

// The journal path that would be used for a file, beside it and in the
// per-user directory.
std::string recovery_path_beside(const std::string& file_name);
std::string recovery_path_private(const std::string& file_name);
// Every journal of the file (beside it, in the per-user directory), the
// last written first; the newest, or empty.
std::vector<std::string> recovery_find_all(const std::string& file_name);
std::string recovery_find(const std::string& file_name);
// The pid the journal names as its owner (0 when unreadable) and whether
// that process still runs.
int recovery_owner(const std::string& journal);
bool recovery_owner_alive(int pid);
// Whether the journal's owner still runs: its pid is alive, not a zombie,
// and the same process that wrote the journal (after a reboot or a long
// time another process may have the pid).
bool recovery_journal_owner_alive(const std::string& journal);
// What tells one process from a later one with the same pid: the boot and
// the process's start time ("" where the system does not say).
std::string process_identity(int pid);
// Replays the journal into the current buffer, which holds the file as just
// read: TRUE and the buffer marked changed, or FALSE with a message.
Status recovery_apply(const std::string& journal);
// Deletes a journal (the user's choice).
void recovery_delete(const std::string& journal);

// While a buffer's text is replaced by text that is not its file's (a
// filter's output, read through the file reader), the read is a change like
// any other: the journal keeps the changes since the file's text, and no
// journal of the file read is offered.
class RecoveryHold {
public:
    explicit RecoveryHold(Buffer* b);
    ~RecoveryHold();
    RecoveryHold(const RecoveryHold&) = delete;
    RecoveryHold& operator=(const RecoveryHold&) = delete;

private:
    Buffer* previous_;
};
bool recovery_held(const Buffer* b);

// --recover: files read from now on get their recovered text unasked.
void set_recover_on_read(bool on);
// After a file was read into b: tells of a recovery file and offers to
// recover it, open the file as it is or delete it; tells of another editor
// still running on the file.
void recovery_after_read(Buffer* b);
// What the last read said of a recovery file (start-up says it again).
std::string recovery_notice();
