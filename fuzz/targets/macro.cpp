/*
 * Splits the input at line feeds into an invisible buffer and executes it in restricted mode. The
 * run's status is ignored: only a crash or sanitizer report fails.
 */
#include <cstring>
#include <string>

#include "command/command_loop.h"
#include "fuzz_editor.h"
#include "fuzz_targets.h"
#include "macro/command_line.h"
#include "text/buffer.h"
#include "text/line.h"

namespace {

constexpr size_t MAX_LINES = 200;
constexpr int ABORT_KEYS = 64;

bool append_line(Buffer* b, const std::string& text)
{
    Line* l = line_alloc(static_cast<int32_t>(text.size()));
    if (!l)
        return false;
    if (!text.empty())
        std::memcpy(l->text, text.data(), text.size());
    l->next = b->header_line;
    l->previous = b->header_line->previous;
    // Reaches the old last line through the header, so it must come before the header's own link
    // changes.
    b->header_line->previous->next = l;
    b->header_line->previous = l;
    return true;
}

} // namespace

bool fuzz_macro(const uint8_t* data, size_t size)
{
    FuzzEditor editor;
    set_restricted_mode(true);
    Buffer* macro = buffer_find("[fuzz]", true, BUFFER_INVISIBLE);
    if (!macro)
        return true;
    std::string in(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    // With <=, "a\n" gives "a" and an empty line, and empty input one empty line.
    for (size_t n = 0; start <= in.size() && n < MAX_LINES; ++n) {
        size_t end = in.find('\n', start);
        if (end == std::string::npos)
            end = in.size();
        if (!append_line(macro, in.substr(start, end - start)))
            return true;
        start = end + 1;
    }
    // Must follow the FuzzEditor, whose constructor clears queued input.
    fuzz_editor_queue_aborts(ABORT_KEYS);
    (void)execute_buffer_lines(macro);
    return true;
}
