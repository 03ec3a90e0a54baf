#include "text/convert_lines.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "text/text_state.h"
#include "text/characters.h"
#include "text/encoding_convert.h"
#include "text/moved_text.h"
#include "text/undo.h"
#include "text/window.h"

namespace {

// Characters before offset in a line of that encoding.
int32_t characters_before(const Line* line, int32_t offset, Encoding encoding)
{
    if (encoding != Encoding::Utf8)
        return offset;
    int32_t n = 0;
    for (int32_t i = 0; i < offset && i < line->length; i += character_length(line, i, encoding))
        ++n;
    return n;
}

// The offset of character index in a line of that encoding.
int32_t offset_of_character(const Line* line, int32_t index, Encoding encoding)
{
    if (encoding != Encoding::Utf8)
        return index < line->length ? index : line->length;
    int32_t i = 0;
    while (index-- > 0 && i < line->length)
        i += character_length(line, i, encoding);
    return i;
}

// Every reference to a line: window points, marks and tops, and the
// positions buffers keep while no window shows them.
template <typename F>
void each_reference(F f)
{
    for (Window* w = g_text.window_list; w; w = w->next) {
        f(w->point_line, &w->point_offset);
        for (int i = 0; i < NUMBER_OF_MARKS; ++i)
            if (w->mark_lines[i])
                f(w->mark_lines[i], &w->mark_offsets[i]);
    }
    for (Buffer* b = g_text.buffer_list; b; b = b->next) {
        f(b->point_line, &b->point_offset);
        for (int i = 0; i < NUMBER_OF_MARKS; ++i)
            if (b->mark_lines[i])
                f(b->mark_lines[i], &b->mark_offsets[i]);
    }
}

} // namespace

Status convert_line_range(Line* before, Line* end, Encoding from, Encoding to)
{
    if (from == to)
        return TRUE;
    std::vector<std::string> converted;
    int64_t line_number = 1;
    for (Line* l = before->next; l != end; l = l->next, ++line_number) {
        std::string out;
        ConversionFault fault;
        if (!convert_text(std::string_view(reinterpret_cast<const char*>(l->text),
                                           static_cast<size_t>(l->length)),
                          from, to, out, fault)) {
            fault.line = line_number;
            record_unconvertible(fault);
            return FALSE;
        }
        converted.push_back(std::move(out));
    }
    // All lines first, so that running out of memory half way changes nothing.
    std::vector<Line*> fresh;
    for (const std::string& text : converted) {
        Line* l = line_alloc(static_cast<int32_t>(text.size()));
        if (!l) {
            for (Line* f : fresh)
                line_release(f);
            return FALSE;
        }
        if (!text.empty())
            std::memcpy(l->text, text.data(), text.size());
        fresh.push_back(l);
    }
    size_t k = 0;
    for (Line* l = before->next; l != end; ++k) {
        Line* next = l->next;
        Line* f = fresh[k];
        each_reference([&](Line*& line, int32_t* offset) {
            if (line == l) {
                line = f;
                *offset = offset_of_character(f, characters_before(l, *offset, from), to);
            }
        });
        for (Window* w = g_text.window_list; w; w = w->next)
            if (w->top_line == l)
                w->top_line = f;
        // Recorded as the new line going in and the old one going out.
        undo_record_line_insert(current_buffer(), next, f->text, f->length);
        line_link_before(f, next);
        line_free(l);
        l = next;
    }
    mark_changed(WFHARD | WFMODE);
    return TRUE;
}
