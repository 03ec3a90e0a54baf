// The region between point and mark 0, and the commands that act on it.

#include <algorithm>
#include <string>
#include <vector>

#include "base/unicode_class.h"
#include "edit/case_tables.h"
#include "edit/edit.h"
#include "screen/message_line.h"
#include "screen/text_report.h"
#include "screen/message_catalogue.h"
#include "text/characters.h"
#include "text/line.h"
#include "text/window.h"

namespace {

// Calls f(line, offset) for each of the region's characters in order; a
// line end comes with an offset equal to the line's length. Stops early
// when f returns other than TRUE, returning that.
template <typename F>
Status walk_region(const Region& r, F f)
{
    const Line* header = current_window()->buffer->header_line;
    Line* line = r.line;
    int32_t offset = r.offset;
    for (int32_t i = 0; i < r.size && line != header; ++i) {
        Status s = f(line, offset);
        if (s != TRUE)
            return s;
        // The line end takes one step of its own. From offset 1 of "ab" followed by "cd", a size
        // of 3 visits offset 1, the line end at 2, then offset 0 of "cd".
        if (offset >= line->length) {
            line = line->next;
            offset = 0;
        } else {
            ++offset;
        }
    }
    return TRUE;
}

// Where offset of a line goes when the splices, all apart from it, are made.
int32_t offset_after(int32_t offset, const std::vector<LineSplice>& splices)
{
    int32_t moved = offset;
    for (const LineSplice& sp : splices)
        if (sp.offset + sp.removed <= offset)
            moved += sp.text_length - sp.removed;
    return moved;
}

// In a buffer whose codes are Unicode's (UTF-8): letters by Unicode's
// simple case mapping, ASCII too (the case tables are the code page's);
// Ethiopic letters and stray bytes are left. A line's changes are made in
// place, or, when a mapping takes other bytes than its letter (U+0130 İ to
// i), in one splice of the line.
Status change_unicode_region_case(const Region& r, bool upper)
{
    const Codec& codec = current_codec();
    Window* w = current_window();
    const Line* header = w->buffer->header_line;
    Position point{w->point_line, w->point_offset};
    std::vector<LineSplice> splices;
    std::string texts;
    Line* line = r.line;
    int32_t offset = r.offset;
    for (int64_t left = r.size; left > 0 && line != header; offset = 0) {
        const int32_t end = static_cast<int32_t>(std::min<int64_t>(line->length, offset + left));
        left -= end - offset + 1;   // the line end too
        splices.clear();
        texts.clear();
        bool same_lengths = true;
        for (int32_t at = offset; at < end;) {
            const int32_t n = codec.length(line, at);
            bool valid = false;
            const int32_t code = codec.code(line, at, &valid);
            const int32_t other = !valid || at + n > end ? code
                                  : upper             ? unicode_to_upper(code)
                                                      : unicode_to_lower(code);
            unsigned char bytes[4];
            const int k = other == code ? 0 : codec.encode(static_cast<char32_t>(other), bytes);
            if (k > 0) {
                splices.push_back({at, n, static_cast<int64_t>(texts.size()), k});
                texts.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(k));
                same_lengths = same_lengths && k == n;
            }
            at += n;
        }
        Line* next = line->next;
        if (same_lengths) {
            for (const LineSplice& sp : splices)
                for (int32_t k = 0; k < sp.text_length; ++k)
                    line_put_byte(line, sp.offset + k,
                                  static_cast<unsigned char>(texts[static_cast<size_t>(sp.text_at + k)]));
        } else {
            // The splice works on point's line and leaves point after it.
            w->point_line = line;
            w->point_offset = 0;
            Status s = text_reported(line_splice(splices.data(), splices.size(),
                                   reinterpret_cast<const unsigned char*>(texts.data())));
            if (point.line == line)
                point = {w->point_line, offset_after(point.offset, splices)};
            if (s != TRUE) {
                w->point_line = point.line;
                w->point_offset = point.offset;
                return s;
            }
        }
        line = next;
    }
    w->point_line = point.line;
    w->point_offset = point.offset;
    return TRUE;
}

Status change_region_case(int (*convert)(int))
{
    if (view_mode_on())
        return report_read_only();
    Region r;
    Status s = find_region(r);
    if (s != TRUE)
        return s;
    mark_changed(WFHARD);
    if (current_codec().unicode())
        return change_unicode_region_case(r, convert == to_upper);
    return walk_region(r, [convert](Line* line, int32_t offset) {
        if (offset < line->length)
            line_put_byte(line, offset, static_cast<unsigned char>(convert(line->text[offset])));
        return TRUE;
    });
}

}  // namespace

// Fills in the earlier end of the region and its size in bytes, each line break counting as one.
// Point does not move; on failure a message is shown and region is left unset.
Status find_region(Region& region)
{
    Window* w = current_window();
    Line* header = w->buffer->header_line;
    Line* mark = w->mark_lines[0];
    int32_t mark_offset = w->mark_offsets[0];
    if (!mark) {
        message_write(msg(Msg::NoMark));
        return FALSE;
    }
    // On one line the smaller offset is the start: point at 7 and mark at 3 give offset 3 and size
    // 4.
    if (mark == w->point_line) {
        bool point_first = w->point_offset < mark_offset;
        region.line = mark;
        region.offset = point_first ? w->point_offset : mark_offset;
        region.size = point_first ? mark_offset - w->point_offset : w->point_offset - mark_offset;
        return TRUE;
    }
    // Search both ways at once, so the cost follows the distance to the mark.
    Line* forward = w->point_line;
    // Bytes from point up to the start of the next line. With point at 2 in a line of length 5
    // this is 4, and a mark at 3 on the next line makes the size 7.
    int32_t forward_size = forward->length - w->point_offset + 1;
    Line* backward = w->point_line;
    // Bytes from the start of this line to point. With point at 2, a previous line of length 5
    // raises it to 8, and a mark at 3 there leaves 5.
    int32_t backward_size = w->point_offset;
    while (forward != header || backward->previous != header) {
        if (forward != header) {
            forward = forward->next;
            // The comparison includes the header, so a mark at the very end of the buffer is found
            // too.
            if (forward == mark) {
                region = {w->point_line, w->point_offset, forward_size + mark_offset};
                return TRUE;
            }
            forward_size += forward->length + 1;
        }
        if (backward->previous != header) {
            backward = backward->previous;
            backward_size += backward->length + 1;
            if (backward == mark) {
                region = {mark, mark_offset, backward_size - mark_offset};
                return TRUE;
            }
        }
    }
    // Both directions ran out, so the mark's line is no longer in this buffer's list.
    message_write(msg(Msg::MarkLost));
    return FALSE;
}

int region_line_count()
{
    Region r;
    if (find_region(r) != TRUE)
        return 0;
    const Line* header = current_window()->buffer->header_line;
    // Counting from the start of the first line lets whole line lengths be subtracted; 64 bits
    // keep the sum from overflowing.
    int64_t remaining = static_cast<int64_t>(r.size) + r.offset;
    int n = 0;
    for (const Line* l = r.line; remaining > 0 && l != header; l = l->next) {
        ++n;
        // Offset 2 and size 7 over lines of length 5 run 9, 3, -3 and count 2 lines. A region
        // ending at the very start of a line does not count that line.
        remaining -= l->length + 1;
    }
    Window* w = current_window();
    // Counting also moves point to the start of the region, so a caller can work downwards from
    // there.
    w->point_line = r.line;
    w->point_offset = r.offset;
    w->flags |= WFMOVE;
    return n;
}

const char* region_text()
{
    // The result lives in one static buffer, so each successful call overwrites the text of the
    // one before.
    static char text[128];
    Region r;
    if (find_region(r) != TRUE)
        return "ERROR";
    // The cap of 127 leaves the last byte for the terminating NUL.
    if (r.size > 127)
        r.size = 127;
    int n = 0;
    (void)walk_region(r, [&n](Line* line, int32_t offset) {
        text[n++] = offset < line->length ? static_cast<char>(line->text[offset]) : '\r';
        return TRUE;
    });
    text[n] = '\0';
    return text;
}

Status kill_region(int, int)
{
    if (view_mode_on())
        return report_read_only();
    Region r;
    Status s = find_region(r);
    if (s != TRUE)
        return s;
    prepare_kill();
    Window* w = current_window();
    w->point_line = r.line;
    w->point_offset = r.offset;
    w->flags |= WFMOVE;
    return text_reported(line_delete(r.size, true));
}

Status copy_region(int, int)
{
    Region r;
    Status s = find_region(r);
    if (s != TRUE)
        return s;
    prepare_kill();
    // A line's stretch at a time, then its line break.
    const Line* header = current_window()->buffer->header_line;
    const Line* line = r.line;
    int32_t offset = r.offset;
    for (int64_t left = r.size; left > 0 && line != header;) {
        int64_t run = line->length - offset;
        if (run > left)
            run = left;
        if (text_reported(kill_append_run(line->text + offset, run)) != TRUE)
            return FALSE;
        left -= run;
        if (left == 0)
            break;
        if (text_reported(kill_append('\r')) != TRUE)
            return FALSE;
        --left;
        line = line->next;
        offset = 0;
    }
    message_write(msg(Msg::RegionCopied));
    return TRUE;
}

Status case_region_lower(int, int) { return change_region_case(to_lower); }
Status case_region_upper(int, int) { return change_region_case(to_upper); }
