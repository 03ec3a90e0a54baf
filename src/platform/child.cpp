/*
 * Runs a program on the user's terminal and waits for it to end. The host gives up the terminal
 * before the fork and takes it back on each path after that, including a failed pipe or fork. The
 * child reports a failed exec through a pipe, which lets the parent tell "could not start" from a
 * program that exits with 127.
 */
#include "platform/child.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/host.h"

namespace {

// The child starts with the default signal handling and an empty mask, so
// the editor's own settings do not leak into it.
void reset_signals()
{
    for (int sig = 1; sig < NSIG; ++sig)
        if (sig != SIGKILL && sig != SIGSTOP)
            ::signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

} // namespace

int run_child_on_terminal(char* const argv[])
{
    if (!argv || !argv[0])
        return -EINVAL;
    host_suspend_for_child();
    int report[2];
    // Close-on-exec is what signals success: a working exec closes the child's end, and the parent
    // reads 0 bytes.
    if (pipe2(report, O_CLOEXEC) != 0) {
        int e = errno;
        host_resume_after_child();
        return -e;
    }
    pid_t pid = fork();
    if (pid == 0) {
        reset_signals();
        ::close(report[0]);
        execvp(argv[0], argv);
        int e = errno;
        ssize_t ignored = ::write(report[1], &e, sizeof e);
        (void)ignored;
        // _exit, not exit, so the child does not run the editor's exit handlers or flush its
        // copied output buffers.
        _exit(127);
    }
    ::close(report[1]);
    // The parent's own write end has to be closed by now, or the read below would never see the
    // end of the pipe.
    int result;
    if (pid < 0) {
        result = -errno;
    } else {
        int exec_error = 0;
        ssize_t got;
        do
            got = ::read(report[0], &exec_error, sizeof exec_error);
        while (got < 0 && errno == EINTR);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // A whole int means exec failed: ENOENT gives -ENOENT. Otherwise exit code 3 gives 3, and
        // death by SIGINT gives 0x100.
        if (got == static_cast<ssize_t>(sizeof exec_error))
            result = -exec_error;
        else if (WIFSIGNALED(status))
            result = (WTERMSIG(status) == SIGINT ? 0x100 : 0x200);
        else
            result = WEXITSTATUS(status) & 0xFF;
    }
    ::close(report[0]);
    host_resume_after_child();
    return result;
}
