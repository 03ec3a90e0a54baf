/*
 * Converts text to the current buffer's encoding, or to the code page when there is no buffer, and
 * judges the encoding of text of unknown origin. A character that cannot be converted makes the
 * call fail: it is recorded as a text fault and the caller gets FALSE.
 */
#include "text/moved_text.h"

#include "base/utf8.h"
#include "base/user_io.h"
#include "text/encoding_convert.h"
#include "text/line.h"
#include "text/text_fault.h"

void record_unconvertible(const ConversionFault& fault)
{
    (void)text_fault(TextFault::EncodingRefused, fault_character_name(fault),
                     std::to_string(fault.line));
}

Status convert_moved_text(std::string_view text, Encoding from, std::string& out, char line_break)
{
    const Buffer* b = current_buffer();
    Encoding to = b ? b->encoding : Encoding::CodePage;
    ConversionFault fault;
    if (convert_text(text, from, to, out, fault, line_break))
        return TRUE;
    record_unconvertible(fault);
    return FALSE;
}

Status convert_string_text(std::string_view text, Encoding from, std::string& out)
{
    const Buffer* b = current_buffer();
    Encoding to = b ? b->encoding : Encoding::CodePage;
    // text must not view out's own storage, since out is emptied before text is read.
    out.clear();
    if (from == to) {
        out.assign(text);
        return TRUE;
    }
    ConversionFault fault;
    fault.line = 1;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto n = static_cast<int64_t>(text.size());
    for (int64_t i = 0; i < n;) {
        if (p[i] < 0x80) {
            if (p[i] == '\r')
                ++fault.line;
            out += static_cast<char>(p[i++]);
            continue;
        }
        if (to == Encoding::Utf8) {
            out += code_page_character_utf8(p[i++]);
            continue;
        }
        // The decoder is told of at most 4 bytes, and near the end of what is left: with 2
        // remaining it gets 2.
        Utf8Char c = utf8_decode(p + i, n - i > 4 ? 4 : static_cast<int32_t>(n - i));
        // Malformed UTF-8 takes the same refusal as a character the code page lacks; out then
        // holds the part before it.
        int byte = c.valid ? code_page_byte_for(c.code) : -1;
        if (byte < 0) {
            fault.code = c.code;
            fault.invalid_byte = !c.valid;
            record_unconvertible(fault);
            return FALSE;
        }
        out += static_cast<char>(byte);
        i += c.length;
    }
    return TRUE;
}

Encoding encoding_of_text(std::string_view text, Encoding fallback)
{
    Utf8Evidence evidence;
    add_utf8_evidence(reinterpret_cast<const unsigned char*>(text.data()),
                      static_cast<int64_t>(text.size()), evidence);
    // One malformed sequence is enough to rule out UTF-8, however many good characters there are.
    if (evidence.invalid == 0 && evidence.characters > 0)
        return Encoding::Utf8;
    if (evidence.characters == 0 && evidence.invalid == 0)
        return fallback;
    return Encoding::CodePage;
}
