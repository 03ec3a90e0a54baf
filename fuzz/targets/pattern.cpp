/*
 * Cuts the input into a mode byte, a pattern and, after the first NUL, a text, puts the text in a
 * fresh editor's buffer and hunts for the pattern from one end. Search results are not judged, so
 * the target itself never returns false.
 */
#include <string>

#include "command/commands.h"
#include "command/prompt.h"
#include "fuzz_editor.h"
#include "fuzz_targets.h"
#include "search/search.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/window.h"

namespace {

constexpr size_t MAX_PATTERN = 120;

} // namespace

bool fuzz_pattern(const uint8_t* data, size_t size)
{
    if (size < 1)
        return true;
    FuzzEditor editor;
    const uint8_t mode = data[0];
    std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    // Without a NUL the whole rest is the pattern and the buffer gets no text; later NULs belong
    // to the text.
    size_t cut = rest.find('\0');
    std::string pattern = rest.substr(0, cut == std::string::npos ? rest.size() : cut);
    std::string text = cut == std::string::npos ? std::string() : rest.substr(cut + 1);
    // Cuts by bytes, so a UTF-8 sequence may be left incomplete at the end.
    if (pattern.size() > MAX_PATTERN)
        pattern.resize(MAX_PATTERN);

    Buffer* b = current_buffer();
    Window* w = current_window();
    if (!b || !w)
        return true;
    // Bit 8 of the mode reads the text as UTF-8: the scanners by character,
    // their skips by candidate bytes and sequences.
    b->encoding = (mode & 8) ? Encoding::Utf8 : Encoding::CodePage;
    for (char& c : text)
        if (c == '\n')
            c = '\r';
    if (!text.empty()) {
        std::string z = text;   // line_insert_string stops at NUL
        for (char& c : z)
            if (c == '\0')
                c = ' ';
        (void)line_insert_string(z.c_str());
    }
    // Both modes are cleared first so that the input alone decides them: mode 6 hunts backward
    // with EXACT and without MAGIC.
    b->modes &= ~(MODE_MAGIC | MODE_EXACT);
    if (mode & 1)
        b->modes |= MODE_MAGIC;
    if (mode & 2)
        b->modes |= MODE_EXACT;
    w->point_line = (mode & 4) ? b->header_line->previous : b->header_line->next;
    w->point_offset = 0;
    set_search_pattern(pattern.c_str());
    // Up to three hunts, ending at the first that does not succeed.
    for (int i = 0; i < 3; ++i) {
        Status s = (mode & 4) ? hunt_backward(FALSE, 0) : hunt_forward(FALSE, 0);
        if (s != TRUE)
            break;
    }
    return true;
}
