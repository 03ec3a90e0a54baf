// Running the lines of a buffer: the directives and the loop pre-scan.
#include <cstdlib>
#include <cstring>
#include <new>

#include "command/key_table.h"
#include "command/settings.h"
#include "macro/macro_state.h"
#include "macro/command_line.h"
#include "macro/debugger.h"
#include "macro/value.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "screen/terminal.h"
#include "screen/text_report.h"
#include "search/search.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/settings.h"
#include "text/window.h"
#include "command/prompt.h"

namespace {

MacroState& state() { return g_macro; }

// The order must match DIRECTIVE_NAMES, because find_directive casts the index it finds. D_NONE
// stays last: it bounds that search.
enum Directive : int { D_IF, D_ELSE, D_ENDIF, D_GOTO, D_RETURN, D_ENDM, D_WHILE, D_ENDWHILE, D_BREAK, D_FORCE, D_NONE };

constexpr const char* DIRECTIVE_NAMES[] = {"if", "else", "endif", "goto", "return",
                                           "endm", "while", "endwhile", "break", "force"};

constexpr int KIND_WHILE = 1;
constexpr int KIND_BREAK = 2;
constexpr int POLL_INTERVAL = 64;   // lines between looks at the keyboard

// One !while or !break line with the !endwhile that closes it. While pre_scan runs, next links the
// stack of blocks still open and end is null; once the end is found, next links the finished list.
struct WhileBlock {
    Line* begin;
    Line* end;
    int kind;
    WhileBlock* next;
};

void free_blocks(WhileBlock* block)
{
    while (block != nullptr) {
        WhileBlock* next = block->next;
        delete block;
        block = next;
    }
}

// The first directive name that is a prefix of text (after the "!").
Directive find_directive(const char* text)
{
    // What follows the name is not looked at, so "!iffy" counts as "!if".
    for (int i = 0; i < D_NONE; ++i) {
        size_t n = std::strlen(DIRECTIVE_NAMES[i]);
        if (std::strncmp(text, DIRECTIVE_NAMES[i], n) == 0) {
            return static_cast<Directive>(i);
        }
    }
    return D_NONE;
}

// The position after the leading blanks and tabs of a line.
int32_t indent_of(const Line* line)
{
    int32_t i = 0;
    while (i < line->length && (line->text[i] == ' ' || line->text[i] == '\t')) {
        ++i;
    }
    return i;
}

bool line_starts_with(const Line* line, int32_t from, const char* prefix)
{
    // Line text is bounded by its length, so the room is tested before the compare. from must not
    // lie beyond the length: a negative difference would become a huge size_t and pass the test.
    size_t n = std::strlen(prefix);
    return static_cast<size_t>(line->length - from) >= n && std::memcmp(line->text + from, prefix, n) == 0;
}

// Finds the loops of the buffer: each !while and !break with its !endwhile.
Status pre_scan(Buffer* buffer, WhileBlock*& loops)
{
    // Open blocks are stacked, and an !endwhile closes those down to the nearest !while. For
    // !while A, !while B, !break, !endwhile, !endwhile, the first end goes to the break and to B,
    // the second to A.
    WhileBlock* stack = nullptr;
    // On success the caller owns the list and frees it with free_blocks; each failing return
    // leaves it null.
    loops = nullptr;
    for (Line* line = buffer->header_line->next; line != buffer->header_line; line = line->next) {
        int32_t at = indent_of(line);
        if (at == line->length) {
            continue;
        }
        int kind = 0;
        if (line_starts_with(line, at, "!wh")) {
            kind = KIND_WHILE;
        } else if (line_starts_with(line, at, "!br")) {
            if (stack == nullptr) {
                message_write("%%!BREAK outside of any !WHILE loop");
                free_blocks(loops);
                loops = nullptr;
                return FALSE;
            }
            kind = KIND_BREAK;
        } else if (line_starts_with(line, at, "!endw")) {
            if (stack == nullptr) {
                message_write("%%!ENDWHILE with no preceding !WHILE in '%s'", buffer->name);
                free_blocks(loops);
                loops = nullptr;
                return FALSE;
            }
            // A !break is refused on an empty stack, so the lowest block is a !while and this loop
            // ends before the stack runs out.
            for (;;) {
                WhileBlock* block = stack;
                // next has to be read for the stack before it is reused below to link the finished
                // list.
                stack = block->next;
                block->end = line;
                block->next = loops;
                loops = block;
                if (block->kind == KIND_WHILE) {
                    break;
                }
            }
            continue;
        } else {
            continue;
        }
        WhileBlock* block = new (std::nothrow) WhileBlock{line, nullptr, kind, stack};
        if (block == nullptr) {
            message_write(msg(Msg::MacroOutOfMemory));
            free_blocks(stack);
            free_blocks(loops);
            loops = nullptr;
            return FALSE;
        }
        stack = block;
    }
    if (stack != nullptr) {
        message_write("%%!WHILE with no matching !ENDWHILE in '%s'", buffer->name);
        free_blocks(stack);
        free_blocks(loops);
        loops = nullptr;
        return FALSE;
    }
    return TRUE;
}

// Serves !while and !break alike, since both leave the loop by the line after their block's end.
WhileBlock* block_beginning_at(WhileBlock* loops, const Line* line)
{
    for (WhileBlock* b = loops; b != nullptr; b = b->next) {
        if (b->begin == line) {
            return b;
        }
    }
    return nullptr;
}

// The breaks of a loop share its end line, so without the test of kind an !endwhile could go back
// to a !break.
WhileBlock* while_ending_at(WhileBlock* loops, const Line* line)
{
    for (WhileBlock* b = loops; b != nullptr; b = b->next) {
        if (b->end == line && b->kind == KIND_WHILE) {
            return b;
        }
    }
    return nullptr;
}

// A label line: "*" at the very start of a line, followed by the label.
Line* find_label(Buffer* buffer, const char* label)
{
    // The label need only be the start of what follows the star, and the first match wins: looking
    // for "ab" stops at "*abc" if that line comes before "*ab".
    size_t n = std::strlen(label);
    for (Line* line = buffer->header_line->next; line != buffer->header_line; line = line->next) {
        if (line->length >= 1 && line->text[0] == '*' &&
            static_cast<size_t>(line->length - 1) >= n && std::memcmp(line->text + 1, label, n) == 0) {
            return line;
        }
    }
    return nullptr;
}

// The commands a macro runs may edit or delete the very buffer it runs
// from; its line records are then only trusted while they are still in it.
bool buffer_exists(const Buffer* buffer)
{
    // Only addresses are compared, so the question may be asked about a buffer that has already
    // been freed.
    for (const Buffer* b = buffer_list(); b != nullptr; b = b->next) {
        if (b == buffer) {
            return true;
        }
    }
    return false;
}

bool line_in_buffer(const Buffer* buffer, const Line* target)
{
    // target is compared but not read, so it may point to a freed line. The header counts as
    // present because it stands for the end of the buffer.
    for (const Line* l = buffer->header_line->next; l != buffer->header_line; l = l->next) {
        if (l == target) {
            return true;
        }
    }
    return target == buffer->header_line;
}

Status store_line(const char* text)
{
    Buffer* target = state().store_target;
    // Without a target the line is dropped and counts as stored.
    if (target == nullptr) {
        return TRUE;
    }
    int32_t length = static_cast<int32_t>(std::strlen(text));
    Line* line = text_reported(line_alloc(length));
    if (line == nullptr) {
        message_write(msg(Msg::MacroStoreOutOfMemory));
        return FALSE;
    }
    std::memcpy(line->text, text, static_cast<size_t>(length));
    // The lines form a ring closed by the header, so linking before the header appends at the end.
    line_link_before(line, target->header_line);
    return TRUE;
}

// The abort key typed while a macro runs stops it. Other keys are handed
// back to the command loop; after one has been, the keyboard is left alone
// so that no type-ahead is lost.
bool abort_typed()
{
    // ^G answered to a prompt of the macro itself: otherwise a loop that
    // asks could never be stopped.
    if (abort_count() != state().aborts_at_start)
        return true;
    // The keyboard is looked at on one call in 64. The counter is in the shared state, so the
    // lines of nested procedures count towards it too.
    if (++state().poll_counter < POLL_INTERVAL) {
        return false;
    }
    state().poll_counter = 0;
    // key_ready is asked before the read, which could otherwise wait for the user and hold up the
    // macro.
    if (state().key_pushed_back || keyboard_macro_playing() || !key_ready() ||
        terminal().get_char == nullptr) {
        return false;
    }
    int c = terminal().get_char();
    // ^G is tested as the raw character as well, so it stops a macro even when another key is the
    // abort key.
    if (c == 0x07 || char_to_key(c) == abort_key()) {
        return true;
    }
    push_back_key(c);
    state().key_pushed_back = true;
    return false;
}

} // namespace

bool buffer_running(const Buffer* buffer)
{
    // The outer levels count as well: each goes on in its own buffer once the inner run returns.
    for (int i = 0; i < state().run_depth; ++i)
        if (state().running_buffers[i] == buffer)
            return true;
    return false;
}

// Takes each line through the same stages: a copy, the debugger if it is on, then treatment as a
// directive, a stored line, a label or a command, and last the choice of the line to go on with.
// Procedures nest because execute_command_text calls back here.
Status execute_buffer_lines(Buffer* buffer)
{
    if (buffer == nullptr || buffer->header_line == nullptr) {
        return FALSE;
    }
    if (state().run_depth >= MAX_RUN_DEPTH) {
        message_write(msg(Msg::MacroTooDeep));
        return FALSE;
    }
    // The level is shared by all runs, but clearing it takes nothing from the calling one:
    // execute_command_text runs no procedure while lines are skipped, so the caller's level is 0
    // too.
    state().skip_level = 0;
    WhileBlock* loops = nullptr;
    if (pre_scan(buffer, loops) != TRUE) {
        return FALSE;
    }
    // Only the outermost run resets these. An abort answered inside a procedure thus also stops
    // the macros that called it, and a key handed back stays noted through the whole nest.
    if (state().run_depth == 0) {
        state().key_pushed_back = false;
        state().poll_counter = 0;
        state().aborts_at_start = abort_count();
    }
    // From here on run_depth must be lowered and loops freed on the way out, so the loop below is
    // left by break and not by return.
    state().running_buffers[state().run_depth] = buffer;
    ++state().run_depth;
    // execute_command_text turns this command's flags into the last command's, so the first line
    // sees the flags from before the command that started the macro.
    set_this_command_flags(last_command_flags());

    Status result = TRUE;
    Line* failed_line = nullptr;
    bool buffer_gone = false;
    // A buffer that was not in the list to begin with cannot be judged deleted by its absence, so
    // the later tests apply to listed ones only.
    const bool listed = buffer_exists(buffer);
    // After a command: the line after this one as the buffer is now; when
    // this line itself is gone, the line that followed it, if that is left,
    // else the end. False when this line is gone.
    auto find_next_line = [buffer](Line* current, Line*& next) {
        if (current != nullptr && line_in_buffer(buffer, current)) {
            next = current->next;
            return true;
        }
        if (!line_in_buffer(buffer, next)) {
            next = buffer->header_line;
        }
        return false;
    };
    Line* line = buffer->header_line->next;
    while (line != buffer->header_line && !stop_requested()) {
        if (abort_typed()) {
            message_force(msg(Msg::MacroAborted));
            result = ABORT;
            break;
        }
        // The line is run from a copy with a NUL at its end, so the command may edit or free the
        // line it came from while its arguments are still being read.
        char* copy = static_cast<char*>(std::malloc(static_cast<size_t>(line->length) + 1));
        if (copy == nullptr) {
            message_write("%%Out of Memory during macro execution");
            result = FALSE;
            break;
        }
        std::memcpy(copy, line->text, static_cast<size_t>(line->length));
        copy[line->length] = '\0';
        const char* text = copy;
        while (*text == ' ' || *text == '\t') {
            ++text;
        }
        // Taken before anything runs, as the place to go on from should this line be deleted;
        // find_next_line corrects it afterwards.
        Line* next = line->next;
        bool stop = false;
        bool run = true;
        bool force = false;
        const char* command_text = text;

        // Empty and comment lines are passed over before the storing test, so they are not stored
        // in a macro either.
        if (*text == '\0' || *text == ';') {
            run = false;
        } else if (state().debug_macros && !state().storing_lines && state().skip_level == 0) {
            // Lines that are being stored or skipped do not stop in the debugger.
            Status go_on = macro_debugger(buffer, text);
            // What the user ran from the debugger may have edited this buffer.
            if (listed && !buffer_exists(buffer)) {
                buffer_gone = true;
                std::free(copy);
                break;
            }
            if (!find_next_line(line, next)) {
                // The copy is still run, but with no line to look up, a loop directive that has to
                // jump finds no block and ends the macro with an error.
                line = nullptr;
            }
            if (go_on != TRUE) {
                message_force(msg(Msg::MacroAborted));
                result = FALSE;
                stop = true;
            }
        }

        Directive directive = D_NONE;
        if (!stop && run && *text == '!') {
            // Looked up even while lines are stored or skipped: !endm must be seen to end the
            // storing, and an unknown name stops the macro there too.
            directive = find_directive(text + 1);
            if (directive == D_NONE) {
                message_write("%%Unknown Directive");
                result = FALSE;
                stop = true;
            } else if (directive == D_ENDM) {
                state().storing_lines = false;
                state().store_target = nullptr;
                run = false;
            }
        }
        // Storing comes before labels and directives are acted on, so both go into the target as
        // text, without their indentation.
        if (!stop && run && state().storing_lines) {
            if (store_line(text) != TRUE) {
                result = FALSE;
                stop = true;
            }
            run = false;
        }
        if (!stop && run && *text == '*') {
            run = false;
        }
        if (!stop && run && directive != D_NONE) {
            const char* rest = text;
            while (*rest != '\0' && *rest != ' ' && *rest != '\t') {
                ++rest;
            }
            // next_argument reads from here, so the condition of !if and !while is the first token
            // after the directive word.
            state().execution_text = rest;
            char condition[ARGUMENT_SIZE];
            run = false;
            switch (directive) {
            case D_IF:
                // Level 0 runs lines, 1 skips a branch of the innermost !if that counts, and more
                // counts the !ifs nested in the skipped part. A false !if gives 1, an !if inside
                // it 2, its !endif 1 again, and the outer !else 0, so lines run once more.
                if (state().skip_level == 0) {
                    if (next_argument(condition) != TRUE) {
                        stop = true;
                        break;
                    }
                    if (!text_to_truth(condition)) {
                        state().skip_level = 1;
                    }
                } else {
                    ++state().skip_level;
                }
                break;
            case D_ELSE:
                // At level 1 the skipped branch ends and the other one runs; at 0 the branch just
                // run ends. At a higher level the !else belongs to an !if inside the skipped part
                // and changes nothing.
                if (state().skip_level == 1) {
                    state().skip_level = 0;
                } else if (state().skip_level == 0) {
                    state().skip_level = 1;
                }
                break;
            case D_ENDIF:
                // At level 0 the !endif closes an !if whose lines were running, and there is
                // nothing to lower.
                if (state().skip_level > 0) {
                    --state().skip_level;
                }
                break;
            case D_GOTO: {
                if (state().skip_level > 0) {
                    break;
                }
                // The label is taken as written, not evaluated. The search covers the buffer from
                // its top, so a jump may go back as well as ahead.
                next_token(rest, state().goto_label, TRACK_SIZE);
                Line* label = find_label(buffer, state().goto_label);
                if (label == nullptr) {
                    message_write("%%No such label");
                    result = FALSE;
                    stop = true;
                    break;
                }
                next = label->next;
                break;
            }
            case D_RETURN:
                if (state().skip_level == 0) {
                    stop = true;
                }
                break;
            case D_WHILE:
                if (state().skip_level == 0) {
                    if (next_argument(condition) != TRUE) {
                        stop = true;
                        break;
                    }
                    if (text_to_truth(condition)) {
                        break;
                    }
                }
                // A false condition leaves the loop as !break does, past its !endwhile. A !while
                // met in a skipped part goes the same way, so its !endwhile is not reached and
                // cannot lower skip_level.
                [[fallthrough]];
            case D_BREAK: {
                if (directive == D_BREAK && state().skip_level > 0) {
                    break;
                }
                WhileBlock* block = block_beginning_at(loops, line);
                // The list was made before the run, and commands may have deleted lines since, so
                // the end is looked for in the buffer before it is read.
                if (block == nullptr || !line_in_buffer(buffer, block->end)) {
                    message_write("%%Internal While loop error");
                    result = FALSE;
                    stop = true;
                    break;
                }
                next = block->end->next;
                break;
            }
            case D_ENDWHILE: {
                if (state().skip_level > 0) {
                    --state().skip_level;
                    break;
                }
                WhileBlock* block = while_ending_at(loops, line);
                if (block == nullptr || !line_in_buffer(buffer, block->begin)) {
                    message_write("%%Internal While loop error");
                    result = FALSE;
                    stop = true;
                    break;
                }
                // Goes back to the !while line itself, so the condition is evaluated again before
                // each pass.
                next = block->begin;
                break;
            }
            case D_FORCE:
                force = true;
                // The text after the word runs as an ordinary command line; its status is then
                // replaced by TRUE, so a failure does not stop the macro.
                run = true;
                command_text = rest;
                break;
            default:
                break;
            }
        }
        if (!stop && run) {
            // Command lines in a skipped branch come here too; execute_command_text returns TRUE
            // at once for them while skip_level is not 0.
            Status status = execute_command_text(command_text);
            if (force) {
                status = TRUE;
            }
            // This test has to come before find_next_line, which walks the lines of the buffer.
            if (listed && !buffer_exists(buffer)) {
                buffer_gone = true;
                std::free(copy);
                break;
            }
            const bool line_kept = find_next_line(line, next);
            if (status != TRUE) {
                result = status;
                // The line is remembered only while it is still in the buffer, since points are
                // set to it after the loop.
                failed_line = line_kept ? line : nullptr;
                stop = true;
            }
        }
        std::free(copy);
        if (stop) {
            break;
        }
        line = next;
    }

    if (buffer_gone) {
        // The macro deleted its own buffer: nothing is left to run or point at.
        message_write(msg(Msg::MacroNoSuchBuffer));
        state().skip_level = 0;
        free_blocks(loops);
        --state().run_depth;
        return FALSE;
    }
    if (result != TRUE && state().storing_lines) {
        // A store that failed (a bad directive, no memory) ends here: left
        // on, it would swallow the lines of every macro run after it.
        state().storing_lines = false;
        state().store_target = nullptr;
    }
    if (failed_line != nullptr) {
        // Each window on the buffer is moved to the failing line, and the buffer's own point as
        // well, so that the place is kept even when no window shows it.
        for (Window* w = window_list(); w != nullptr; w = w->next) {
            if (w->buffer == buffer) {
                w->point_line = failed_line;
                w->point_offset = 0;
                w->flags |= WFHARD;
            }
        }
        buffer->point_line = failed_line;
        buffer->point_offset = 0;
    }
    state().skip_level = 0;
    free_blocks(loops);
    --state().run_depth;
    return result;
}
