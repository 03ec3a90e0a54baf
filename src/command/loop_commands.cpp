// The commands of the command loop: prefixes, abort, leaving the editor.
#include "command/command_loop.h"
#include "command/commands.h"
#include "command/keyboard_macro.h"
#include "command/prompt.h"
#include "command/command_state.h"
#include "macro/command_line.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "text/buffer.h"

namespace {

CommandState& state() { return g_command; }

// Prefix bits accumulate, so one prefix after another leaves both set, while the flag and count
// are those of the latest prefix command.
Status add_prefix(int prefix, int flag, int count)
{
    CommandState& s = state();
    s.pending_prefix |= prefix;
    s.pending_flag = flag;
    s.pending_count = count;
    return TRUE;
}

bool changed_and_visible(const Buffer* b)
{
    return (b->flags & BUFFER_CHANGED) && !(b->flags & BUFFER_INVISIBLE);
}

} // namespace

Status meta_prefix(int flag, int count) { return add_prefix(META_FLAG, flag, count); }
Status ctlx_prefix(int flag, int count) { return add_prefix(CTLX_FLAG, flag, count); }
Status universal_argument(int, int) { return TRUE; }
Status nop(int, int) { return TRUE; }

// Besides stopping a keyboard macro, this counts the abort, so that a caller comparing two
// readings of abort_count can tell that one came between. An abort from a macro's line does not
// pass through here and leaves the count alone.
Status abort_typed_answer()
{
    ++g_command.aborts;
    ring_bell();
    keyboard_macro_stop();
    message_write(msg(Msg::Aborted));
    return ABORT;
}

Status abort_command(int, int)
{
    // Run from a macro's line, the abort is that line's status, which
    // !force may set aside; only a key the user typed stops the whole run.
    if (!macro_executing())
        return abort_typed_answer();
    ring_bell();
    keyboard_macro_stop();
    message_write(msg(Msg::Aborted));
    return ABORT;
}

Status exit_ovrel(int flag, int count)
{
    // A nonzero flag skips the question and passes the count to request_stop; without it the stop
    // value is 0. Any answer but TRUE, an abort included, is returned and no stop is requested.
    if (!flag && any_buffer_changed()) {
        Status answer = ask_yes_no(msg(Msg::ChangedBuffersExist));
        if (answer != TRUE) {
            message_erase();
            return answer;
        }
    }
    (void)request_stop(flag ? count : 0);
    message_erase();
    return TRUE;
}

Status quick_exit(int flag, int count)
{
    Buffer* former = current_buffer();
    for (Buffer* b = buffer_list(); b; b = b->next) {
        if (!changed_and_visible(b))
            continue;
        // save_file takes no buffer argument, so each changed buffer is made current first. The
        // first failed save puts the former buffer back and cancels the exit; buffers saved before
        // it stay saved.
        set_current_buffer(b);
        message_write(msg(Msg::SavingBuffer), b->file_name.c_str());
        message_write("\n");
        Status s = save_file(flag, count);
        if (s != TRUE) {
            set_current_buffer(former);
            return s;
        }
    }
    (void)exit_ovrel(flag, count);
    return TRUE;
}

unsigned abort_count()
{
    return g_command.aborts;
}
