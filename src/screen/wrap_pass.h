#pragma once
#include <cstdint>

#include "text/buffer.h"
#include "text/line.h"

// Row ends laid out during one screen update, kept while it lasts: the
// update reframes, draws and places the cursor, each walking the window's
// rows, and no text changes meanwhile. Outside a pass nothing is kept.
class WrapLayoutPass {
public:
    WrapLayoutPass();
    ~WrapLayoutPass();
    WrapLayoutPass(const WrapLayoutPass&) = delete;
    WrapLayoutPass& operator=(const WrapLayoutPass&) = delete;
};

// wrap_row_end, from what this pass laid out already when it can.
int32_t wrap_pass_row_end(const Line* line, int32_t start, Encoding encoding, int width);
