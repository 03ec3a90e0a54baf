#include "screen/wrap_pass.h"

#include <vector>

#include "screen/wrap_layout.h"
#include "text/settings.h"

namespace {

struct RowEnd {
    const Line* line;
    const unsigned char* text;   // the line's text and length as laid out
    int32_t length;
    int32_t start;
    int32_t end;
    Encoding encoding;
    int width;
    int tab;
};

struct Pass {
    int depth = 0;
    std::vector<RowEnd> rows;
    size_t last = 0;   // where the last look-up hit: walks go row after row
};

Pass& pass()
{
    static Pass p;
    return p;
}

} // namespace

WrapLayoutPass::WrapLayoutPass() { ++pass().depth; }

WrapLayoutPass::~WrapLayoutPass()
{
    Pass& p = pass();
    if (--p.depth == 0) {
        p.rows.clear();
        p.last = 0;
    }
}

int32_t wrap_pass_row_end(const Line* line, int32_t start, Encoding encoding, int width)
{
    Pass& p = pass();
    if (p.depth == 0)
        return wrap_row_end(line, start, encoding, width);
    const int tab = tab_size();
    const size_t n = p.rows.size();
    for (size_t k = 0; k < n; ++k) {
        const size_t i = (p.last + k) % n;
        const RowEnd& r = p.rows[i];
        if (r.start == start && r.line == line && r.text == line->text && r.length == line->length &&
            r.encoding == encoding && r.width == width && r.tab == tab) {
            p.last = i + 1;
            return r.end;
        }
    }
    const int32_t end = wrap_row_end(line, start, encoding, width);
    p.rows.push_back({line, line->text, line->length, start, end, encoding, width, tab});
    p.last = p.rows.size();
    return end;
}
