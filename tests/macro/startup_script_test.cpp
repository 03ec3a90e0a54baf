// Start-up files and "@" scripts as the user meets them: the file in HOME
// configures the editor before the first key, and a script given on the
// command line can do a whole job and leave without a keystroke.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "command/command_loop.h"
#include "command/options.h"
#include "edit/edit.h"
#include "files/temp_dir.h"
#include "support/editor_fixture.h"
#include "text/window.h"

namespace {

class StartupScript : public EditorTest {
protected:
    TempDir home, work;
    std::string old_home, old_cwd;

    void SetUp() override
    {
        EditorTest::SetUp();
        old_home = std::getenv("HOME") ? std::getenv("HOME") : "";
        char here[4096];
        ASSERT_NE(::getcwd(here, sizeof here), nullptr);
        old_cwd = here;
        ::setenv("HOME", home.path().c_str(), 1);
        ASSERT_EQ(::chdir(work.path().c_str()), 0);
    }
    void TearDown() override
    {
        ASSERT_EQ(::chdir(old_cwd.c_str()), 0);
        ::setenv("HOME", old_home.c_str(), 1);
        EditorTest::TearDown();
    }

    void run(std::vector<std::string> args)
    {
        args.insert(args.begin(), "ovrelwrite");
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        process_command_line(static_cast<int>(args.size()), argv.data());
    }
};

TEST_F(StartupScript, FileInHomeBindsAKeyAndSetsTheFillColumn)
{
    write_bytes(home.file("divivovo.rc"),
                "; the user's own settings\r\n"
                "bind-to-key end-of-line ^T\r\n"
                "set $fillcol 42\r\n");
    run({});
    EXPECT_EQ(fill_column(), 42);
    load_buffer("abcdef");
    type("^T");
    EXPECT_EQ(point(), (Pos{0, 6}));   // ^T now ends the line instead of transposing
    EXPECT_EQ(buffer_text(), "abcdef");
}

TEST_F(StartupScript, ScriptArgumentEditsWritesAndStops)
{
    const std::string out = work.file("out.txt");
    write_bytes(work.file("job.rc"),
                "; a new file: find-file says so and fails, which must not stop the job\r\n"
                "!force find-file " + out + "\r\n"
                "insert-string \"written by a script\"\r\n"
                "save-file\r\n"
                "exit-ovrel\r\n");
    run({"@" + work.file("job.rc")});
    EXPECT_EQ(read_bytes(out), "written by a script\r\n");
    EXPECT_TRUE(stop_requested());
}

// The real program under a pseudo-terminal: "ovrelwrite @script.rc" does
// the job and ends with the status the script asks for.
int run_binary_in_pty(const std::vector<std::string>& args, const std::string& home)
{
    int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
        return -1;
    const char* slave_name = ::ptsname(master);
    if (!slave_name)
        return -1;
    std::string slave_path = slave_name;
    // Held open here until the program has been reaped: once the last
    // slave closes, the master polls as hung up at once, and between the
    // program closing its files and its exit status being ready the loop
    // below would spin instead of waiting.
    int held_slave = ::open(slave_path.c_str(), O_RDWR | O_NOCTTY);
    pid_t pid = held_slave < 0 ? -1 : ::fork();
    if (pid < 0) {
        ::close(held_slave);
        ::close(master);
        return -1;
    }
    if (pid == 0) {
        ::setsid();
        int slave = ::open(slave_path.c_str(), O_RDWR);   // the controlling terminal
        if (slave < 0)
            ::_exit(126);
        ::dup2(slave, 0);
        ::dup2(slave, 1);
        ::dup2(slave, 2);
        ::close(master);
        ::close(held_slave);
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("TERM", "xterm", 1);
        // Files as the code page has them, whatever the locale says.
        ::setenv("OVRELWRITE_ENCODING", "codepage", 1);
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // Drain the screen output until the program has gone; the deadline
    // only keeps a broken program from hanging the test run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    char sink[4096];
    int status = 0;
    bool timed_out = false;
    while (::waitpid(pid, &status, WNOHANG) != pid) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            timed_out = true;
            break;
        }
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) {
            ssize_t ignored = ::read(master, sink, sizeof sink);
            (void)ignored;
        }
    }
    ::close(held_slave);
    ::close(master);
    if (timed_out)
        return -2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(StartupScriptProgram, AtScriptEditsWritesAFileAndExits)
{
    TempDir home, work;
    const std::string out = work.file("result.txt");
    write_bytes(work.file("job.rc"),
                "; a new file: find-file says so and fails, which must not stop the job\r\n"
                "!force find-file " + out + "\r\n"
                "insert-string \"done\"\r\n"
                "newline\r\n"
                "insert-string \"twice\"\r\n"
                "save-file\r\n"
                "7 exit-ovrel\r\n");
    int status = run_binary_in_pty({OVREL_BINARY, "@" + work.file("job.rc")}, home.path());
    EXPECT_EQ(status, 7) << "-1: no pseudo-terminal, -2: still running at the deadline";
    EXPECT_EQ(read_bytes(out), "done\r\ntwice\r\n");
}

} // namespace
