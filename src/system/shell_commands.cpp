// i-shell, shell-command, execute-program, pipe-command and filter-buffer.
#include "base/user_io.h"
#include "screen/window_commands.h"
#include "system/spawn.h"

#include <cstdio>
#include <string>
#include <unistd.h>

#include "files/encoding_commands.h"
#include "files/file_commands.h"
#include "files/recovery.h"
#include "platform/host.h"
#include "screen/display.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "screen/terminal.h"
#include "screen/text_report.h"
#include "text/buffer.h"
#include "text/undo.h"
#include "text/settings.h"
#include "text/window.h"

namespace {

constexpr int COMMAND_SIZE = 256;   // a typed command is at most 255 characters
constexpr const char* PAUSE_TEXT = "\r\n\n[tfsm]";

// The message that the shell could not start, as the message line would
// show it.
std::string shell_failure_text()
{
    std::string text = msg(Msg::ShellCannotStart);
    std::size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, shell_path());
    return text;
}

// The screen is redrawn first: the full redraw that follows a child would
// otherwise wipe the message off before it was seen.
void message_after_child(Msg role, const char* text = nullptr)
{
    (void)update_display(true);
    if (text)
        message_write(msg(role), text);
    else
        message_write(msg(role));
}

// Leaves the screen to a child and takes it back; the next update redraws
// the whole screen. A shell that could not start is said so, before the
// pause where there is one: else the user would see only the pause text.
template <class Run> Status around_child(int row, bool flush_first, bool pause, bool shell, Run run)
{
    Terminal& term = terminal();
    move_cursor(row, 0);
    if (flush_first && term.flush)
        term.flush();
    if (term.key_close)
        term.key_close();
    host_suspend_for_child();
    Status status = run();
    const bool failed = shell && status != TRUE;
    const std::string pause_text = failed ? "\r\n" + shell_failure_text() + PAUSE_TEXT : PAUSE_TEXT;
    bool paused = pause && host_pause_for_child(pause_text.c_str());
    host_resume_after_child();
    if (term.key_open)
        term.key_open();
    set_screen_garbage();
    if (pause && !paused) {
        if (failed)
            message_write(msg(Msg::ShellCannotStart), shell_path());
        message_put_string(PAUSE_TEXT);
        (void)get_raw_key();
    }
    // And left on the message line once the screen is back.
    if (failed)
        message_after_child(Msg::ShellCannotStart, shell_path().c_str());
    return status;
}

// Asks for a command; the pause after it only when it was typed.
Status run_typed(const char* prompt, bool through_shell)
{
    if (restricted_mode())
        return report_restricted();
    char command[COMMAND_SIZE];
    NameAnswer shell;  // a command line, as the shell reads it
    Status status = ask_string(prompt, command, COMMAND_SIZE);
    if (status != TRUE)
        return status;
    bool pause = !answers_scripted();
    (void)around_child(terminal().last_row - 1, false, pause, through_shell, [&] {
        return through_shell ? run_shell_command(command) : run_program(command);
    });
    return TRUE;
}

bool readable_file(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

} // namespace

Status i_shell(int, int)
{
    if (restricted_mode())
        return report_restricted();
    (void)around_child(terminal().last_row, true, false, true, [] { return run_shell_command(""); });
    return TRUE;
}

Status shell_command(int, int)
{
    return run_typed("!", true);
}

Status execute_program(int, int)
{
    return run_typed("$", false);
}

Status pipe_command(int, int)
{
    if (restricted_mode())
        return report_restricted();
    const std::string& dir = private_temp_dir();
    if (dir.empty()) {
        message_write(msg(Msg::TempDirFailed));
        return FALSE;
    }
    const std::string pipe_file = dir + "/command";
    char command[COMMAND_SIZE];
    NameAnswer shell;
    if (ask_string("@", command, COMMAND_SIZE) != TRUE)
        return FALSE;

    if (Buffer* old = text_reported(buffer_find("command", false, 0))) {
        if (old->window_count > 0)
            (void)delete_other_windows(FALSE, 1);
        if (text_reported(buffer_delete(old)) != TRUE)
            return FALSE;
    }

    ChildFiles files;
    files.output = pipe_file.c_str();
    Status ran = around_child(terminal().last_row - 1, false, false, true,
                              [&] { return run_shell_command(command, files); });

    // The output file never outlives the command, whatever happens below.
    Status status = FALSE;
    if (ran == TRUE && readable_file(pipe_file) && split_current_window(FALSE, 1) == TRUE &&
        find_or_read_file(pipe_file.c_str()) == TRUE) {
        // The output file is removed below: the buffer keeps no name of it.
        current_buffer()->file_name.clear();
        current_buffer()->modes |= MODE_VIEW;
        mark_mode_lines();
        status = TRUE;
    }
    unlink(pipe_file.c_str());
    return status;
}

Status filter_buffer(int, int)
{
    if (restricted_mode())
        return report_restricted();
    Buffer* buffer = current_buffer();
    if (buffer->modes & MODE_VIEW)
        return report_read_only();
    // Only the visible part would reach the filter, and reading its output
    // back empties the whole buffer: the hidden text would be lost.
    if (buffer->flags & BUFFER_NARROWED) {
        ring_bell();
        message_write(msg(Msg::FilterNarrowed));
        return FALSE;
    }
    char command[COMMAND_SIZE];
    NameAnswer shell;
    Status status = ask_string("#", command, COMMAND_SIZE);
    if (status != TRUE)
        return status;
    const std::string& dir = private_temp_dir();
    if (dir.empty()) {
        message_write(msg(Msg::TempDirFailed));
        return FALSE;
    }
    const std::string input = dir + "/fltinp";
    const std::string output = dir + "/fltout";

    // The filter sees the text itself: the cipher is bypassed for its files,
    // which live only in the private directory.
    const std::string own_name = buffer->file_name;
    const DiskIdentity own_disk = buffer->disk;
    const int own_modes = buffer->modes;
    const uint8_t own_flags = buffer->flags;
    auto restore = [&] {
        buffer->file_name = own_name;
        buffer->disk = own_disk;
        buffer->modes = own_modes;
    };
    buffer->file_name = input;
    buffer->modes &= ~MODE_CRYPT;

    // Nor does it see the byte order mark, which is no text.
    const bool own_mark = buffer->byte_order_mark;
    buffer->byte_order_mark = false;
    const Status wrote = write_buffer_file(input.c_str());
    buffer->byte_order_mark = own_mark;
    if (wrote != TRUE) {
        restore();
        buffer->flags = own_flags;
        unlink(input.c_str());
        message_write(msg(Msg::FilterWriteFailed));
        return FALSE;
    }

    ChildFiles files;
    files.input = input.c_str();
    files.output = output.c_str();
    Status ran = around_child(terminal().last_row - 1, false, false, true,
                              [&] { return run_shell_command(command, files); });

    // A failed command (non-zero status, or a shell that could not start)
    // leaves the text as it was.
    // The text is replaced on purpose: reading must not ask to discard it.
    bool ok = ran == TRUE && last_program_result() == 0 && readable_file(output);
    // The text read back is not what the file holds: undoing to the text
    // last saved must still find it.
    const int64_t own_saved = undo_saved_state(buffer);
    bool refused = false;   // the output holds a character the buffer cannot
    if (ok) {
        buffer->flags &= ~BUFFER_CHANGED;
        RecoveryHold not_the_file(buffer);
        Status read = read_output_into_buffer(output.c_str());
        ok = read == TRUE;
        refused = read == ABORT;
    }
    undo_set_saved_state(buffer, own_saved);
    restore();
    if (ok) {
        buffer->flags |= BUFFER_CHANGED;
    } else {
        buffer->flags = own_flags;
        if (ran == TRUE && !refused)   // else the shell's own failure, or the refusal, is shown
            message_after_child(Msg::ExecutionFailed);
    }
    mark_mode_lines();
    unlink(input.c_str());
    unlink(output.c_str());
    return ok ? TRUE : FALSE;
}
