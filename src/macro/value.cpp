/*
 * Evaluates macro tokens to text and converts between text, 16-bit numbers and truth values.
 * evaluate_token chooses by the first character; "@" and "#" tokens evaluate the rest of their
 * text first, through evaluate_rest, so they can nest. A result may point into the token itself or
 * into an area of g_macro that a later evaluation reuses, so copy it if it must last. A null
 * result means no value, which empty_if_none turns into empty text.
 */
#include "macro/value.h"

#include <cstdio>
#include <cstring>

#include "base/bounded_copy.h"
#include "base/key_code.h"
#include "command/prompt.h"
#include "macro/macro_state.h"
#include "macro/env_vars.h"
#include "macro/functions.h"
#include "macro/variables.h"
#include "screen/screen_settings.h"
#include "screen/text_report.h"
#include "text/buffer.h"
#include "text/window.h"

namespace {

MacroState& state() { return g_macro; }

// The rest of a "@" or "#" token, evaluated, as a text of at most 127 characters.
void evaluate_rest(const char* rest, char* area)
{
    // The copy matters when tokens nest: in "@#name" the buffer line arrives in value_buffer,
    // which read_string then overwrites with the answer.
    copy_bounded(area, empty_if_none(evaluate_token(rest)), ARGUMENT_SIZE - 1);
}

const char* ask_user(const char* rest)
{
    char prompt[ARGUMENT_SIZE];
    evaluate_rest(rest, prompt);
    bool shown = discmd();
    set_discmd(true);
    Status status = read_string(prompt, state().value_buffer, ARGUMENT_SIZE, CONTROL_FLAG | 'M');
    // Put back before the abort test, so both ways out restore the setting.
    set_discmd(shown);
    if (status == ABORT) {
        return nullptr;
    }
    return state().value_buffer;
}

const char* read_buffer_line(const char* rest)
{
    char name[ARGUMENT_SIZE];
    evaluate_rest(rest, name);
    Buffer* buffer = text_reported(buffer_find(name, false, 0));
    if (buffer == nullptr) {
        return nullptr;
    }
    Window* window = current_window();
    Buffer* current = current_buffer();
    // When the buffer read is the current one, the window holds its live point: it is copied in
    // before the read, and the advanced point is copied back afterwards.
    if (buffer->window_count > 0 && window != nullptr && current != nullptr) {
        current->point_line = window->point_line;
        current->point_offset = window->point_offset;
    }
    Line* line = buffer->point_line;
    if (line == nullptr || line == buffer->header_line) {
        return nullptr;
    }
    int32_t offset = buffer->point_offset;
    if (offset < 0 || offset > line->length) {
        offset = line->length;
    }
    int32_t count = line->length - offset;
    // value_buffer has 129 bytes, so 128 characters and the NUL fit. With 190 characters left, 128
    // are returned and the other 62 are passed over, as the point moves to the next line.
    if (count > ARGUMENT_SIZE) {
        count = ARGUMENT_SIZE;
    }
    std::memcpy(state().value_buffer, line->text + offset, static_cast<size_t>(count));
    state().value_buffer[count] = '\0';
    // Moving on makes repeated reads return successive lines, until the header line is reached and
    // the result is null.
    buffer->point_line = line->next;
    buffer->point_offset = 0;
    if (buffer->window_count > 0 && window != nullptr && current != nullptr) {
        window->point_line = current->point_line;
        window->point_offset = 0;
        window->flags |= WFMOVE;
    }
    return state().value_buffer;
}

} // namespace

int16_t text_to_number(const char* text)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p == ' ' || *p == '\t') {
        ++p;
    }
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    if (*p == '+') {
        ++p;
    }
    uint16_t n = 0;
    while (*p >= '0' && *p <= '9') {
        // Unsigned 16-bit arithmetic makes large input wrap: "40000" ends as -25536 and "65535" as
        // -1. Reading stops at the first non-digit, so "12ab" gives 12 and text without digits
        // gives 0.
        n = static_cast<uint16_t>(n * 10u + static_cast<unsigned>(*p - '0'));
        ++p;
    }
    if (negative) {
        n = static_cast<uint16_t>(0u - n);
    }
    return static_cast<int16_t>(n);
}

const char* number_to_text(int n)
{
    // The cast keeps the text within the seven-byte area, whose longest content is "-32768"; 40000
    // is written as "-25536".
    std::snprintf(state().number_buffer, sizeof state().number_buffer, "%d",
                  static_cast<int>(static_cast<int16_t>(n)));
    return state().number_buffer;
}

// Only a capital F or T in first place counts as a word. Other text is read as a number, so "1" is
// true, while "true" has no digits and is false.
bool text_to_truth(const char* text)
{
    if (text[0] == 'F') {
        return false;
    }
    if (text[0] == 'T') {
        return true;
    }
    return text_to_number(text) != 0;
}

const char* truth_to_text(int flag) { return flag != 0 ? "TRUE" : "FALSE"; }

const char* empty_if_none(const char* text) { return text != nullptr ? text : ""; }

TokenKind token_kind(const char* token)
{
    switch (token[0]) {
    case '\0': return TOKEN_EMPTY;
    case '@': return TOKEN_PROMPT;
    case '#': return TOKEN_BUFFER;
    case '%': return TOKEN_USER_VARIABLE;
    case '$': return TOKEN_VARIABLE;
    case '&': return TOKEN_FUNCTION;
    case '!': return TOKEN_DIRECTIVE;
    case '*': return TOKEN_LABEL;
    case '"': return TOKEN_STRING;
    default:
        // A minus sign is not a digit, so "-5" is classed as a command; evaluate_token returns
        // both kinds unchanged, and its value is still "-5".
        return token[0] >= '0' && token[0] <= '9' ? TOKEN_NUMBER : TOKEN_COMMAND;
    }
}

const char* evaluate_token(const char* token)
{
    switch (token_kind(token)) {
    case TOKEN_EMPTY: return "";
    case TOKEN_PROMPT: return ask_user(token + 1);
    case TOKEN_BUFFER: return read_buffer_line(token + 1);
    case TOKEN_USER_VARIABLE: return read_user_variable(token + 1);
    case TOKEN_VARIABLE: return read_environment_variable(token + 1);
    case TOKEN_FUNCTION: return call_function(token + 1);
    case TOKEN_DIRECTIVE:
    case TOKEN_LABEL: return nullptr;
    // Skips the opening quote without copying, so the result lives only as long as the token.
    case TOKEN_STRING: return token + 1;
    case TOKEN_NUMBER:
    case TOKEN_COMMAND: return token;
    }
    return nullptr;
}

