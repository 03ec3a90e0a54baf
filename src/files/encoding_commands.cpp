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
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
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
    if (text_reported(convert_line_range(b->header_line, b->header_line, b->encoding, encoding)) != TRUE)
        return FALSE;
    b->encoding = encoding;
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
    if ((b->flags & BUFFER_CHANGED) && ask_yes_no(msg(Msg::DiscardChanges)) != TRUE)
        return FALSE;
    const bool detect = encoding_detected();
    const Encoding fallback = default_encoding();
    set_file_encoding(false, encoding);
    std::string name = b->file_name;
    s = read_into_buffer(name.c_str());
    set_file_encoding(detect, fallback);
    return s;
}

Status read_output_into_buffer(const char* file_name)
{
    Buffer* b = current_buffer();
    const Encoding own = b->encoding;
    std::string output;
    if (read_whole_file(file_name, output)) {
        // Refused before the text is replaced, so a refusal loses nothing.
        Encoding from = encoding_of_text(output, own);
        std::string converted;
        ConversionFault fault;
        if (from != own && !convert_text(output, from, own, converted, fault, '\n')) {
            record_unconvertible(fault);
            report_text_faults();
            return ABORT;
        }
    }
    Status s = read_into_buffer(file_name);
    if (s != TRUE)
        return s;
    Encoding read_as = b->encoding;
    b->encoding = own;
    return text_reported(convert_line_range(b->header_line, b->header_line, read_as, own));
}
