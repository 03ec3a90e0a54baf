// The command line over the whole editor.
#include "support/editor_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>
#include <sys/stat.h>

#include "command/command_loop.h"
#include "command/commands.h"
#include "command/options.h"
#include "edit/edit.h"
#include "files/crypt.h"
#include "files/temp_dir.h"
#include "platform/data_directories.h"
#include "screen/message_catalogue.h"
#include "screen/message_line.h"
#include "screen/display.h"
#include "screen/terminal.h"
#include "search/search.h"
#include "text/buffer.h"
#include "text/line.h"
#include "text/window.h"

namespace {

// Counts from 1 along the line list, starting after the header line. The walk stops only at
// point_line, so the window's point must lie in the window's own buffer.
int line_of_point()
{
    const Window* w = current_window();
    int n = 1;
    for (const Line* l = w->buffer->header_line->next; l != w->point_line; l = l->next)
        ++n;
    return n;
}

// Runs command lines against a fresh editor whose HOME is a temporary directory, so a test decides
// which start-up file can be found there. The files a test names are made in that same directory.
class CommandLineOptions : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_NE(current_buffer(), nullptr);
        ASSERT_NE(current_window(), nullptr);
        ASSERT_NE(buffer_find("main", false, 0), nullptr);
        ASSERT_FALSE(dir.path().empty());
        // The value is copied into saved_home before setenv() runs, because the pointer from
        // getenv() need not stay valid after the environment changes.
        const char* home = std::getenv("HOME");
        if (home)
            saved_home = home;
        ::setenv("HOME", dir.path().c_str(), 1);   // no start-up file of the user's
    }
    // HOME is put back before the dir member is destroyed, and a HOME that was unset becomes unset
    // again rather than empty.
    void TearDown() override
    {
        if (saved_home)
            ::setenv("HOME", saved_home->c_str(), 1);
        else
            ::unsetenv("HOME");
        EditorTest::TearDown();
    }

    // Runs the command line: the program name, then args.
    void run(const std::vector<std::string>& args)
    {
        // The option parser gets writable char pointers, as main() does, so the arguments are
        // copied into strings that live through the call. The pointers are taken only once the
        // vector is complete, since growing it could move the texts.
        std::vector<std::string> all = {"ovrelwrite"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all)
            argv.push_back(a.data());
        // The list ends with a null pointer as in main(), and the count passed on leaves it out.
        argv.push_back(nullptr);
        process_command_line(static_cast<int>(all.size()), argv.data());
    }

    // Returns the full path, ready to be used as an argument. The default content is one line with
    // a CR LF ending.
    std::string file(const std::string& name, const std::string& bytes = "one\r\n")
    {
        write_bytes(dir.file(name), bytes);
        return dir.file(name);
    }

    TempDir dir;
    // Empty when HOME was not set at all, which differs from HOME being set to an empty text.
    std::optional<std::string> saved_home;
};

struct ViewCase {
    const char* name;
    std::vector<std::string> options;   // "A" and "B" stand for the two files
    bool a_view;
    bool b_view;
};

// -v and -c switch a mode that holds for the files after them until the next switch, so {-v A -c
// B} makes only A view-only, while {-v A B} makes both so.
const ViewCase kViewCases[] = {
    {"view_then_edit", {"-v", "A", "-c", "B"}, true, false},
    {"upper_case_letters", {"-V", "A", "-C", "B"}, true, false},
    {"view_for_both", {"-v", "A", "B"}, true, true},
    {"unknown_letter_skipped", {"-x", "A", "-q", "B"}, false, false},
    {"default_editable", {"A", "B"}, false, false},
};

class ViewOptions : public CommandLineOptions, public testing::WithParamInterface<ViewCase> {};

TEST_P(ViewOptions, OnlyTheFilesAfterMinusVAreViewOnly)
{
    std::string a = file("a.txt");
    std::string b = file("b.txt");
    std::vector<std::string> args;
    // The real paths are known only at run time, so the placeholders are replaced here and options
    // pass through unchanged.
    for (const auto& o : GetParam().options)
        args.push_back(o == "A" ? a : o == "B" ? b : o);
    run(args);
    Buffer* ba = buffer_find("a.txt", false, 0);
    Buffer* bb = buffer_find("b.txt", false, 0);
    ASSERT_NE(ba, nullptr);
    ASSERT_NE(bb, nullptr);
    EXPECT_EQ((ba->modes & MODE_VIEW) != 0, GetParam().a_view);
    EXPECT_EQ((bb->modes & MODE_VIEW) != 0, GetParam().b_view);
    EXPECT_EQ(ba->file_name, a);
    // The first file is shown and read; the second waits for its display.
    EXPECT_EQ(current_buffer(), ba);
    EXPECT_EQ(bb->active, 0);
    // Naming a file gets rid of the initial "main" buffer.
    EXPECT_EQ(buffer_find("main", false, 0), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Options, ViewOptions, testing::ValuesIn(kViewCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(CommandLineOptions, KeyGivesEveryFollowingFileCryptAndTheSameStoredKey)
{
    run({"-kabc", file("x1"), file("x2")});
    Buffer* b1 = buffer_find("x1", false, 0);
    Buffer* b2 = buffer_find("x2", false, 0);
    ASSERT_TRUE(b1 && b2);
    EXPECT_TRUE(b1->modes & MODE_CRYPT);
    EXPECT_TRUE(b2->modes & MODE_CRYPT);
    // The buffers hold the key in its stored form, not as typed, so the expected value is made
    // with the same function and size.
    char stored[CRYPT_KEY_SIZE];
    cipher_store_key(stored, "abc", CRYPT_KEY_SIZE);
    EXPECT_STREQ(b1->key, stored);
    EXPECT_STREQ(b2->key, stored);
    EXPECT_STRNE(b1->key, "abc");
}

TEST_F(CommandLineOptions, SameFileNamesGetUniqueBufferNames)
{
    ::mkdir(dir.file("sub").c_str(), 0700);
    run({file("n.txt"), file("sub/n.txt")});
    ASSERT_NE(buffer_find("n.txt", false, 0), nullptr);
    // The second buffer gets a 0 after its name to keep the names distinct, while its file_name
    // still holds the whole path.
    ASSERT_NE(buffer_find("n.txt0", false, 0), nullptr);
    EXPECT_EQ(buffer_find("n.txt0", false, 0)->file_name, dir.file("sub/n.txt"));
}

TEST_F(CommandLineOptions, UnknownVariableLeavesItsValueAsAFileName)
{
    std::string value = file("value.txt");
    // An unknown variable must not swallow the argument after it, which is therefore opened as a
    // file.
    run({"-inosuchvariable", value});
    Buffer* b = buffer_find("value.txt", false, 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->file_name, value);
}

TEST_F(CommandLineOptions, GotoLandsOnTheLine)
{
    run({"-g3", file("lines.txt", "1\r\n2\r\n3\r\n4\r\n5\r\n")});
    EXPECT_EQ(current_buffer(), buffer_find("lines.txt", false, 0));
    EXPECT_EQ(line_of_point(), 3);
}

TEST_F(CommandLineOptions, SearchLandsAfterTheMatch)
{
    run({"-sneedle", file("hay.txt", "hay\r\nin a needle stack\r\n")});
    EXPECT_EQ(line_of_point(), 2);
    // The match starts at offset 5, after "in a ", and needle has 6 letters, so the point just
    // past it is at 11.
    EXPECT_EQ(current_window()->point_offset, 11);
}

TEST_F(CommandLineOptions, GotoAndSearchTogetherDoNeither)
{
    run({"-g3", "-sneedle", file("both.txt", "1\r\n2\r\nneedle\r\n")});
    EXPECT_EQ(line_of_point(), 1);
    EXPECT_EQ(current_window()->point_offset, 0);
}

TEST_F(CommandLineOptions, MissingStartupFileSuppressesTheDefaultOne)
{
    file("divivovo.rc", "insert-string \"marker\"\r\n");
    // Tells whether "main" holds at least one line; in an empty buffer the header line's next is
    // the header itself. The result is a number because a child process hands it back as its exit
    // status.
    auto main_has_text = [] {
        Buffer* m = buffer_find("main", false, 0);
        return m && m->header_line->next != m->header_line ? 1 : 0;
    };
    // Without an "@" argument the default start-up file runs (in a child,
    // so that this editor stays fresh).
    int control = in_child(false, [&] {
        run({});
        return main_has_text();
    });
    ASSERT_EQ(control, 1) << "the default start-up file did not run";
    // Naming a start-up file counts even when that file does not exist: the default one is still
    // left out.
    run({"@" + dir.file("missing.rc")});
    EXPECT_EQ(main_has_text(), 0);
}

TEST_F(CommandLineOptions, DoubleDashArgumentsAreNotFiles)
{
    // The --font argument is skipped here without making a buffer, and "--" ends the options, so
    // the "-v" after it neither opens as an option nor switches view mode on.
    run({"--font=latin", "--", "-v"});
    EXPECT_EQ(buffer_find("--font=latin", false, 0), nullptr);
    Buffer* b = buffer_find("-v", false, 0);
    ASSERT_NE(b, nullptr);   // after "--" even "-v" is a file name
    EXPECT_FALSE(b->modes & MODE_VIEW);
}

// The key of -k is blanked in the argument list once it is stored, so a
// process listing does not show it; the files still get it.
TEST_F(CommandLineOptions, KeyIsBlankedInTheArguments)
{
    std::string a = file("k.txt");
    // The list is built here instead of through run(), which keeps its copies to itself, because
    // the test has to look at the arguments after the call.
    std::vector<std::string> all = {"ovrelwrite", "-Ksecret", a};
    std::vector<char*> argv;
    for (auto& s : all)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    process_command_line(static_cast<int>(all.size()), argv.data());
    // Each character of the key becomes an x and the option letter stays, so the argument keeps
    // its length: six letters give six x's.
    EXPECT_EQ(std::string(argv[1]), "-Kxxxxxx");
    EXPECT_EQ(std::string(argv[2]), a);
    Buffer* b = buffer_find("k.txt", false, 0);
    ASSERT_NE(b, nullptr);
    char stored[CRYPT_KEY_SIZE];
    cipher_store_key(stored, "secret", CRYPT_KEY_SIZE);
    EXPECT_STREQ(b->key, stored);
}

TEST_F(CommandLineOptions, RestrictedModeIsSwitchedOnInEitherCase)
{
    for (const char* option : {"-r", "-R"}) {
        // Cleared on each pass, so that -R has to set the mode itself and cannot pass on what -r
        // left behind.
        set_restricted_mode(false);
        run({option});
        EXPECT_TRUE(restricted_mode()) << option;
    }
}

// -i takes the next argument as the value of a known variable; $gmode set
// so reaches "main" when no file is named.
TEST_F(CommandLineOptions, KnownVariableTakesTheNextArgument)
{
    // Both values are used up by their options, so "40" makes no buffer. With no file named,
    // "main" survives and shows the global mode as MODE_WRAP.
    run({"-i$fillcol", "40", "-I$gmode", "1"});
    EXPECT_EQ(fill_column(), 40);
    EXPECT_EQ(buffer_find("40", false, 0), nullptr);
    Buffer* m = buffer_find("main", false, 0);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->modes & MODE_WRAP);
}

TEST_F(CommandLineOptions, VariableOptionAtTheEndChangesNothing)
{
    const int before = fill_column();
    // With no argument left to act as the value, the variable keeps what it had.
    run({"-i$fillcol"});
    EXPECT_EQ(fill_column(), before);
}

TEST_F(CommandLineOptions, GotoOfLineZeroStaysAtTheTopAndSaysSo)
{
    run({"-g0", file("lines.txt", "1\r\n2\r\n")});
    EXPECT_EQ(line_of_point(), 1);
    EXPECT_NE(std::string(last_message()), "");
}

TEST_F(CommandLineOptions, ErrorFileRunsInsteadOfTheDefaultStartUpFile)
{
    file("error.cmd", "insert-string \"E\"\r\n");
    file("divivovo.rc", "insert-string \"D\"\r\n");
    // The first line of "main" as ten times its length plus 1 for a first
    // "E", 2 for a "D" (a child's exit status holds only a byte).
    auto main_text = [] {
        Buffer* m = buffer_find("main", false, 0);
        if (!m || m->header_line->next == m->header_line)
            return 0;
        const Line* l = m->header_line->next;
        // The length is tested before text[0] is read, as an empty line has no first character. A
        // line "E" gives 1 * 10 + 1 = 11. The script's D followed by the E of error.cmd gives 2 *
        // 10 + 2 = 22; the reverse order would give 21.
        const int first = l->length == 0 ? 0 : l->text[0] == 'E' ? 1 : l->text[0] == 'D' ? 2 : 3;
        return static_cast<int>(l->length) * 10 + first;
    };
    // In a child, so that this editor stays fresh.
    EXPECT_EQ(in_child(false, [&] {
                  run({"-e"});
                  return main_text();
              }),
              11);
    // An "@" file does not keep error.cmd from running after it.
    EXPECT_EQ(in_child(false, [&] {
                  run({"-E", "@" + dir.file("divivovo.rc")});
                  return main_text();
              }),
              22);
}

// Passes args to the check that precedes the editor's start. The result is an exit status, or -1
// when the program should go on and start the editor.
int early(std::vector<std::string> args)
{
    args.insert(args.begin(), "ovrelwrite");
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return early_command_line(static_cast<int>(args.size()), argv.data());
}

struct EarlyCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* stdout_start;   // what standard output begins with
};

// --help works even after a file name, but behind "--" it is a file name itself. An unknown long
// option ends the program with 2, while single-dash options are left for the editor.
const EarlyCase kEarly[] = {
    {"help", {"a.txt", "--help"}, 0, "Usage: ovrelwrite"},
    {"version", {"--version"}, 0, "ovrelwrite " OVREL_VERSION},
    {"font_is_the_terminals", {"--font=latin", "a.txt"}, -1, ""},
    {"unknown_long_option", {"--frobnicate"}, 2, ""},
    {"after_double_dash_a_file", {"--", "--help"}, -1, ""},
    {"plain_options_start_the_editor", {"-v", "a.txt"}, -1, ""},
};

class EarlyOptions : public testing::TestWithParam<EarlyCase> {};

TEST_P(EarlyOptions, EndTheProgramOnlyWhenAsked)
{
    // Capturing has to begin before the call, or the output would go to the test's own streams.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int status = early(GetParam().args);
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, GetParam().status);
    // rfind() with position 0 compares only the beginning of the text. An empty stdout_start
    // therefore matches whatever was printed.
    EXPECT_EQ(out.rfind(GetParam().stdout_start, 0), 0u) << out;
    // Status 2 must come with an explanation on standard error, and the other results must leave
    // it empty.
    EXPECT_EQ(err.empty(), status != 2) << err;
}

INSTANTIATE_TEST_SUITE_P(Options, EarlyOptions, testing::ValuesIn(kEarly),
                         [](const auto& i) { return std::string(i.param.name); });

// A first file that cannot be read is said so on the first screen; one
// that is read leaves the message line blank, as the start always does.
TEST_F(CommandLineOptions, FirstFileThatCannotBeReadIsSaidSoAtStart)
{
    // Opening a FIFO for reading normally waits for a writer, and there is none here, so the start
    // must turn the file down without waiting on it.
    std::string fifo = dir.file("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    run({fifo});
    (void)update_display(true);
    std::string want = msg(Msg::FileIsFifo);
    // The catalogue text has a %s for the file name, so the path is put in to get the exact line
    // on the screen.
    want.replace(want.find("%s"), 2, fifo);
    EXPECT_EQ(host.row_text(terminal().last_row), want);
    // The flag marks that the buffer does not hold the file's whole content.
    EXPECT_TRUE(current_buffer()->flags & BUFFER_INCOMPLETE);
}

TEST_F(CommandLineOptions, FirstFileReadLeavesTheMessageLineBlank)
{
    run({file("plain.txt")});
    (void)update_display(true);
    EXPECT_EQ(host.row_text(terminal().last_row), "");
}

// Before anything runs, the keys are blanked in the program's own argument
// list; the editor works on a copy that still holds them.
struct HiddenKeyCase {
    const char* name;
    std::vector<std::string> given;
    // Same number of arguments as given, each with its old length; only the characters of keys
    // differ.
    std::vector<std::string> listed;   // what a process listing shows after
};

class HiddenKeys : public testing::TestWithParam<HiddenKeyCase> {};

TEST_P(HiddenKeys, AreBlankedInArgvAndKeptInTheCopy)
{
    // A copy, because the call overwrites the texts that argv points to while GetParam() must
    // still hold the originals for comparison.
    std::vector<std::string> all = GetParam().given;
    std::vector<char*> argv;
    for (auto& s : all)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    ArgumentCopy copy;
    copy_arguments_hiding_keys(static_cast<int>(all.size()), argv.data(), copy);
    // Leaves out the closing null pointer, from which no string can be made.
    std::vector<std::string> listed(argv.begin(), argv.end() - 1);
    EXPECT_EQ(listed, GetParam().listed);
    EXPECT_EQ(copy.texts, GetParam().given);
    // One pointer more than there are arguments, so the copy ends with null and can be used like
    // the argv of main().
    ASSERT_EQ(copy.pointers.size(), all.size() + 1);
    EXPECT_EQ(copy.pointers.back(), nullptr);
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(std::string(copy.pointers[i]), GetParam().given[i]);
}

// A bare -k has nothing to blank and does not take the next argument as its key. Behind "--" the
// text "-kname" is a file name and stays readable.
const HiddenKeyCase kHiddenKeys[] = {
    {"key", {"ovrelwrite", "-ksecret", "a.txt"}, {"ovrelwrite", "-kxxxxxx", "a.txt"}},
    {"capital_after_a_script", {"ovrelwrite", "@s.rc", "-Kab", "-v"}, {"ovrelwrite", "@s.rc", "-Kxx", "-v"}},
    {"two_keys", {"ovrelwrite", "-ka", "x", "-kbc", "y"}, {"ovrelwrite", "-kx", "x", "-kxx", "y"}},
    {"empty_key", {"ovrelwrite", "-k", "f"}, {"ovrelwrite", "-k", "f"}},
    {"file_names_after_dashes", {"ovrelwrite", "--", "-kname"}, {"ovrelwrite", "--", "-kname"}},
    {"other_options", {"ovrelwrite", "-g3", "--font=latin"}, {"ovrelwrite", "-g3", "--font=latin"}},
};

INSTANTIATE_TEST_SUITE_P(Options, HiddenKeys, testing::ValuesIn(kHiddenKeys),
                         [](const auto& i) { return std::string(i.param.name); });

} // namespace

namespace {

// Without the shipped start-up file anywhere (an install whose data
// directory went missing) the editor says so once at start.
struct StartupPresenceCase {
    const char* label;
    bool shipped;        // divivovo.rc in the data directory
    bool warned;
};

// Adds the case parameter to the command line fixture, whose temporary HOME contains no
// divivovo.rc of its own here.
class StartupFilePresence : public CommandLineOptions,
                            public testing::WithParamInterface<StartupPresenceCase> {};

TEST_P(StartupFilePresence, MissingShippedStartupFileIsTold)
{
    std::string data = dir.file("data");
    ASSERT_EQ(::mkdir(data.c_str(), 0700), 0);
    if (GetParam().shipped)
        write_bytes(data + "/divivovo.rc", "; nothing\n");
    // The data directories are shared by the whole program, so the old list is kept and put back
    // before the results are compared.
    std::vector<std::string> old = replace_data_directories({data});
    // PATH is pointed at the temporary directory during the run, so a copy of the file installed
    // along the real PATH cannot hide the warning.
    const char* path = std::getenv("PATH");
    std::string saved_path = path ? path : "";
    ::setenv("PATH", dir.path().c_str(), 1);
    run({file("a.txt")});
    ::setenv("PATH", saved_path.c_str(), 1);
    replace_data_directories(old);
    std::string shown = last_message() ? last_message() : "";
    std::string warning = msg(Msg::StartupFileMissing);
    // Builds the expected text from the part before the % and the bare file name. The whole
    // message is then compared, so any other message counts as no warning.
    warning = warning.substr(0, warning.find('%')) + "divivovo.rc";
    EXPECT_EQ(shown == warning, GetParam().warned) << shown;
}

INSTANTIATE_TEST_SUITE_P(Options, StartupFilePresence,
                         testing::Values(StartupPresenceCase{"Shipped", true, false},
                                         StartupPresenceCase{"Missing", false, true}),
                         [](const auto& i) { return std::string(i.param.label); });

// An install under any prefix keeps its data in PREFIX/share/ovrelwrite,
// found from where the program is.
struct BesideCase {
    const char* program;
    const char* expected;
};

// The result is made from the text up to the last slash, and the ".." stays in it unresolved. A
// program name without a slash gives no place to start from, so the answer is empty.
TEST(DataDirectories, LieInShareBesideTheProgramsDirectory)
{
    const BesideCase cases[] = {
        {"/opt/ov/bin/ovrelwrite", "/opt/ov/bin/../share/ovrelwrite"},
        {"/ovrelwrite", "/../share/ovrelwrite"},
        {"ovrelwrite", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data_directory_beside(c.program), c.expected) << c.program;
}

} // namespace
