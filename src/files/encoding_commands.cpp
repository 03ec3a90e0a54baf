// convert-encoding and reread-with-encoding: a buffer's encoding changed
// with its text converted, or its file read again as a chosen encoding.
#include "files/encoding_commands.h"

#include <cstdio>
#include <string>

#include "base/user_io.h"
#include "files/files_state.h"
#include "files/file_commands.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "screen/text_report.h"
#include "text/convert_lines.h"
#include "text/encoding_convert.h"
#include "text/moved_text.h"
#include "text/settings.h"
#include "text/undo.h"
#include "text/window.h"

namespace {

// Asks for an encoding's name; FALSE with a message for another word.
Status ask_encoding(Encoding& encoding)
{
    char answer[32] = {};
    NameAnswer name;
    Status s = ask_string(msg(Msg::EncodingPrompt), answer, sizeof answer - 1);
    if (s != TRUE)
        return s;
    if (!encoding_from_name(answer, &encoding)) {
        message_write(msg(Msg::EncodingUnknown), answer);
        return FALSE;
    }
    return TRUE;
}

bool read_whole_file(const char* name, std::string& text)
{
    FILE* f = std::fopen(name, "rb");
    if (!f)
        return false;
    char block[65536];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, f)) > 0)
        text.append(block, got);
    // fread returns 0 both at the end and on an error, so the stream has to be asked before it is
    // closed.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Reads a file into the current buffer as that encoding, whatever its bytes.
Status read_as_encoding(const char* file_name, Encoding encoding)
{
    const bool detect = encoding_detected();
    const Encoding fallback = default_encoding();
    set_file_encoding(false, encoding);
    std::string name = file_name;   // may be the buffer's own field
    Status s = read_into_buffer(name.c_str());
    set_file_encoding(detect, fallback);
    return s;
}

} // namespace

Status convert_current_buffer(Encoding encoding)
{
    Buffer* b = current_buffer();
    if (!b)
        return FALSE;
    if (b->encoding == encoding) {
        message_write(msg(Msg::EncodingAlready), encoding_name(encoding));
        return TRUE;
    }
    if (b->modes & MODE_VIEW)
        return report_read_only();
    if (b->flags & BUFFER_NARROWED) {
        ring_bell();
        message_write(msg(Msg::EncodingNarrowed));
        return FALSE;
    }
    const TextForm before = text_form(b);
    if (text_reported(convert_line_range(b->header_line, b->header_line, b->encoding, encoding)) != TRUE)
        return FALSE;
    b->encoding = encoding;
    // The code page has no byte order mark.
    b->byte_order_mark = b->byte_order_mark && encoding == Encoding::Utf8;
    // Undone, the text's bytes are read as before again.
    undo_record_form(b, before);
    b->flags |= BUFFER_CHANGED;
    for (Window* w = window_list(); w; w = w->next)
        if (w->buffer == b)
            w->flags |= WFHARD | WFMODE;
    message_write(msg(Msg::EncodingConverted), encoding_name(encoding));
    return TRUE;
}

Status assign_encoding_by_name(const char* name)
{
    Encoding encoding;
    if (!encoding_from_name(name, &encoding)) {
        message_write(msg(Msg::EncodingUnknown), name);
        return FALSE;
    }
    return convert_current_buffer(encoding);
}

Status convert_encoding(int, int)
{
    Encoding encoding;
    Status s = ask_encoding(encoding);
    if (s != TRUE)
        return s;
    return convert_current_buffer(encoding);
}

Status reread_with_encoding(int, int)
{
    if (restricted_mode())
        return report_restricted();
    Buffer* b = current_buffer();
    if (!b || b->file_name.empty()) {
        message_write(msg(Msg::FileNoFileName));
        return FALSE;
    }
    Encoding encoding;
    Status s = ask_encoding(encoding);
    if (s != TRUE)
        return s;
    // The read empties the buffer, which asks before changes go: once.
    return read_as_encoding(b->file_name.c_str(), encoding);
}

Status read_output_into_buffer(const char* file_name)
{
    Buffer* b = current_buffer();
    const Encoding own = b->encoding;
    const TextForm before = text_form(b);
    std::string output;
    Status s;
    if (read_whole_file(file_name, output)) {
        // Refused before the text is replaced, so a refusal loses nothing.
        // Pure ASCII is the buffer's own text, as an inserted file's is.
        Encoding from = encoding_of_text(output, own);
        std::string converted;
        ConversionFault fault;
        if (from != own && !convert_text(output, from, own, converted, fault, '\n')) {
            record_unconvertible(fault);
            report_text_faults();
            return ABORT;
        }
        s = read_as_encoding(file_name, from);
    } else {
        s = read_into_buffer(file_name);
    }
    if (s != TRUE)
        return s;
    Encoding read_as = b->encoding;
    // The text is replaced, not the file's form: the line ends stay too.
    b->encoding = own;
    b->lf_line_ends = before.lf_line_ends;
    // The filter saw the text alone: the buffer's byte order mark stays.
    b->byte_order_mark = own == Encoding::Utf8 && (before.byte_order_mark || b->byte_order_mark);
    s = text_reported(convert_line_range(b->header_line, b->header_line, read_as, own));
    undo_record_form(b, before);
    return s;
}
