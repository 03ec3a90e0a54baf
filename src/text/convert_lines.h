#pragma once

#include "base/status.h"
#include "text/buffer.h"
#include "text/line.h"

// Converts the current buffer's lines after before up to end from one
// encoding to the other, in place; point, marks and window tops on them
// stay on the same characters. When a character has no code-page byte,
// the refusal names it and its line (counted from before's next) and
// nothing changes.
Status convert_line_range(Line* before, Line* end, Encoding from, Encoding to);
