#pragma once
#include "base/status.h"

struct Buffer;

// Whether a buffer's file was changed on the disk since the buffer read or
// wrote it: device, inode, size or modification time differ, or a file
// appeared where there was none.

// Records the file of an open descriptor (after a read).
void disk_identity_from_descriptor(Buffer* b, int fd, const char* path);
// Records the file at path (after a write), or that there is none.
void disk_identity_from_path(Buffer* b, const char* path);
// Forgets what was recorded (a read that failed).
void disk_identity_forget(Buffer* b);
// True when the file at path is not the one recorded for it.
bool disk_changed_since_recorded(const Buffer* b, const char* path);
// Before writing b to path: asks whether to overwrite a file changed on the
// disk (default no). TRUE to write, FALSE (with a message) not to.
Status confirm_overwrite_if_changed(const Buffer* b, const char* path);
