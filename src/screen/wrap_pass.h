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

// What the rows of a wrapping window showed when last drawn, so that after
// an edit of one row the rows whose text stayed the same (most of them:
// the text after the edit moves along but often wraps as it did) are not
// drawn again.
struct Window;
// Starts a drawing of window w; reuse: whether rows unchanged may keep
// what they show (only the edit of point's line changed anything).
void wrap_shown_begin(const Window* w, bool reuse, int point_row);
// Whether row k would show what it shows already; then it need not be drawn.
bool wrap_shown_same(int k, const Line* line, int32_t start, int32_t end);
// Row k as drawn now.
void wrap_shown_drawn(int k, const Line* line, int32_t start, int32_t end);
