#pragma once
#include "base/status.h"

// The commands that choose, name, list and delete buffers.
Status select_buffer(int flag, int count);
Status next_buffer(int flag, int count);
Status delete_buffer(int flag, int count);
Status name_buffer(int flag, int count);
Status list_buffers(int flag, int count);
Status unmark_buffer(int flag, int count);

struct Buffer;
// Shows a listing buffer from its top, in a window popped up for it when
// none shows it.
Status pop_up_listing(Buffer* list);
