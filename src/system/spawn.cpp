#include "system/spawn.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files/emergency_save.h"
#include "platform/directory.h"
#include "platform/search_path.h"
#include "platform/tty.h"
#include "system/system_state.h"

namespace {

SystemState& state()
{
    return g_system;
}

// The code of a finished child: the exit code in the low byte; the high byte
// 1 when it died of SIGINT, 2 of any other signal.
int child_code(int wait_status)
{
    if (WIFEXITED(wait_status))
        return WEXITSTATUS(wait_status) & 0xFF;
    if (WIFSIGNALED(wait_status))
        return ((WTERMSIG(wait_status) == SIGINT) ? 0x100 : 0x200) | (WTERMSIG(wait_status) & 0xFF);
    return 0x200;
}

int to_16_bits(int value)
{
    return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF));
}

// Runs argv[0] (a path) with argv, its standard input and output on the
// open files given (-1: the editor's own); the 16-bit code, or -errno when
// it could not start.
int spawn_and_wait(const std::vector<std::string>& words, int input_fd = -1, int output_fd = -1)
{
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (const std::string& w : words)
        argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);

    // The child reports a failed exec through this pipe, so that a program
    // that cannot start is told from one that exits with 127.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return -errno;
    pid_t pid = fork();
    if (pid < 0) {
        int e = errno;
        close(report[0]);
        close(report[1]);
        return -e;
    }
    if (pid == 0) {
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE, SIGTSTP, SIGTTOU, SIGTTIN,
                        SIGWINCH, SIGCHLD, SIGXFSZ, SIGCONT})
            signal(sig, SIG_DFL);
        close(report[0]);
        if ((input_fd >= 0 && dup2(input_fd, STDIN_FILENO) < 0) ||
            (output_fd >= 0 && dup2(output_fd, STDOUT_FILENO) < 0)) {
            int e = errno;
            ssize_t ignored = write(report[1], &e, sizeof e);
            (void)ignored;
            _exit(127);
        }
        execv(argv[0], argv.data());
        int e = errno;
        ssize_t ignored = write(report[1], &e, sizeof e);
        (void)ignored;
        _exit(127);
    }
    close(report[1]);
    int exec_errno = 0;
    ssize_t got;
    do {
        got = read(report[0], &exec_errno, sizeof exec_errno);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    int wait_status = 0;
    bool passed_on = false;
    while (waitpid(pid, &wait_status, 0) < 0) {
        if (errno != EINTR)
            return -ECHILD;
        // Hung up or terminated while the program runs: the changed buffers
        // are saved now, and the program is told too, so that the editor is
        // not kept waiting for it.
        if (int sig = tty::pending_terminate(); sig != 0 && !passed_on) {
            (void)emergency_save(sig);
            (void)kill(pid, sig);
            passed_on = true;
        }
    }
    if (got == static_cast<ssize_t>(sizeof exec_errno))
        return -exec_errno;
    return child_code(wait_status);
}

bool is_executable_file(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// A program named without a directory is looked for along PATH first, then
// along the editor's search path; with a directory, only as given.
std::string find_program(const std::string& name)
{
    if (name.empty())
        return {};
    if (name.find('/') != std::string::npos)
        return is_executable_file(name) ? name : std::string();
    if (const char* path = std::getenv("PATH")) {
        std::string all = path;
        size_t start = 0;
        while (start <= all.size()) {
            size_t end = all.find(':', start);
            if (end == std::string::npos)
                end = all.size();
            std::string candidate = end > start ? all.substr(start, end - start) : ".";
            candidate.append(1, '/').append(name);
            if (is_executable_file(candidate))
                return candidate;
            start = end + 1;
        }
    }
    for (const char* suffix : {"", ".exe", ".com"}) {
        std::string with = name + suffix;
        if (const char* found = find_file_on_path(with.c_str(), true)) {
            std::string path = found;
            if (path.find('/') == std::string::npos)
                path = "./" + path;
            if (is_executable_file(path))
                return path;
        }
    }
    return {};
}

std::string shell_from_environment()
{
    for (const char* var : {"COMSPEC", "SHELL"}) {
        const char* value = std::getenv(var);
        if (value && *value)
            return value;
    }
    return "/bin/sh";
}

} // namespace

std::vector<std::string> split_command_words(const char* command_line)
{
    std::vector<std::string> words;
    const char* p = command_line ? command_line : "";
    while (*p) {
        while (*p == ' ' || *p == '\t')
            ++p;
        if (!*p)
            break;
        std::string word;
        bool quoted = false;
        while (*p && (quoted || (*p != ' ' && *p != '\t'))) {
            if (*p == '\\' && p[1] == '"') {
                word += '"';
                p += 2;
            } else if (*p == '"') {
                quoted = !quoted;
                ++p;
            } else {
                word += *p++;
            }
        }
        words.push_back(word);
    }
    return words;
}

std::string shell_quote(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    quoted += "'";
    return quoted;
}

Status run_shell_command(const char* command)
{
    return run_shell_command(command, ChildFiles{});
}

Status run_shell_command(const char* command, const ChildFiles& files)
{
    const char* p = command ? command : "";
    while (*p == ' ' || *p == '\t')
        ++p;
    std::vector<std::string> words{shell_from_environment()};
    if (*p) {
        words.push_back("-c");
        words.push_back(p);
    }
    // The files are opened here and handed over whole, so that every part
    // of the command line (a list, a pipeline, a comment) reads and writes
    // them; text appended to the line would reach only its last command.
    int input_fd = -1;
    int output_fd = -1;
    if (files.input)
        input_fd = open(files.input, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (files.output)
        output_fd = open(files.output, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    int code = 0;
    if ((files.input && input_fd < 0) || (files.output && output_fd < 0))
        code = -errno;
    else
        code = spawn_and_wait(words, input_fd, output_fd);
    if (input_fd >= 0)
        close(input_fd);
    if (output_fd >= 0)
        close(output_fd);
    state().rval = to_16_bits(code);
    return code >= 0 ? TRUE : FALSE;
}

Status run_program(const char* command_line)
{
    std::vector<std::string> words = split_command_words(command_line);
    if (words.empty())
        return FALSE;
    std::string program = find_program(words[0]);
    if (program.empty())
        return FALSE;
    words[0] = program;
    int code = spawn_and_wait(words);
    state().rval = to_16_bits(code);
    return code >= 0 ? TRUE : FALSE;
}

std::string shell_path()
{
    return shell_from_environment();
}

int last_program_result()
{
    return state().rval;
}

namespace {

// The private directory's path for the fatal-signal path, which may not
// touch a std::string.
char g_private_path[4096];
bool g_cleanup_registered = false;

void remove_private_dir_at_exit()
{
    remove_private_temp_dir();
}

} // namespace

const std::string& private_temp_dir()
{
    std::string& dir = state().private_dir;
    if (!dir.empty())
        return dir;
    const char* tmp = std::getenv("TMP");
    std::string base = (tmp && *tmp) ? tmp : "/tmp";
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    std::string templ = base + "/ovrelwrite-XXXXXX";
    std::vector<char> buffer(templ.begin(), templ.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data())) {
        dir = buffer.data();
        if (dir.size() < sizeof g_private_path)
            std::memcpy(g_private_path, dir.c_str(), dir.size() + 1);
        // Every way out of the editor that runs exit handlers removes it.
        if (!g_cleanup_registered)
            g_cleanup_registered = std::atexit(remove_private_dir_at_exit) == 0;
    }
    return dir;
}

void remove_private_temp_dir()
{
    std::string& dir = state().private_dir;
    if (!dir.empty()) {
        // Only the editor's own files are in it (mode 0700): all go.
        (void)remove_directory_tree(dir);
    }
    dir.clear();
    g_private_path[0] = 0;
}

void remove_private_temp_dir_on_signal()
{
    if (!g_private_path[0])
        return;
    // unlinkat and rmdir only: safe in a signal handler. The names are those
    // the pipe and filter commands use.
    int fd = open(g_private_path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        for (const char* name : kPrivateFileNames)
            (void)unlinkat(fd, name, 0);
        close(fd);
    }
    (void)rmdir(g_private_path);
}

void system_release()
{
    remove_private_temp_dir();
}
