/*
 * Turns the program's arguments into editor state in three stages. early_command_line settles the
 * options that end the program, copy_arguments_hiding_keys makes a private copy and blanks the
 * keys in the original, and process_command_line then works from left to right. File names only
 * create buffers there; the first file is shown, and positioned or searched, in closing_steps,
 * after the start-up files have run. A CommandLine object carries the choices from the arguments
 * to that last stage.
 */
#include "command/options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "command/command_loop.h"
#include "command/commands.h"
#include "command/key_table.h"
#include "command/input_method_typing.h"
#include "command/startup_hint.h"
#include "command/startup_trust.h"
#include "files/recovery.h"
#include "files/crypt.h"
#include "files/emergency_save.h"
#include "files/file_commands.h"
#include "macro/command_line.h"
#include "screen/display.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "screen/text_report.h"
#include "search/search.h"
#include "text/buffer.h"

namespace {

constexpr int VARIABLE_NAME_LENGTH = 10;   // the name of -i, in an 11-byte area
constexpr int SEARCH_PATTERN_LENGTH = 127;

const char* const kUsage =
    "Usage: ovrelwrite [OPTION]... [@STARTUP-FILE]... [FILE]...\n"
    "A full-screen text editor for Amharic and other Ethiopic-script text.\n"
    "\n"
    "Options (the letter may be given in either case):\n"
    "  -c            following files are editable (the default)\n"
    "  -v            following files are opened in VIEW mode\n"
    "  -e            run the command file error.cmd after the arguments\n"
    "  -gN           go to line N of the first file\n"
    "  -iNAME VALUE  set the macro variable NAME to VALUE\n"
    "  -kKEY         following files are enciphered with KEY (CRYPT mode)\n"
    "  -r            restricted mode: no file reading, no programs\n"
    "  -sTEXT        search the first file for TEXT\n"
    "  @FILE         run FILE as the start-up file instead of divivovo.rc\n"
    "      --font=ethiopic|latin|PATH  how the code page is drawn\n"
    "      --encoding=utf-8|codepage|auto  how files are read (auto: by their\n"
    "                 bytes; new files UTF-8 in a UTF-8 locale); also\n"
    "                 OVRELWRITE_ENCODING\n"
    "      --convert=utf-8|codepage  convert standard input to standard output\n"
    "                 (code page to UTF-8 or back, through --font) and exit\n"
    "      --recover  open the files with the text their recovery files hold\n"
    "      --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "      --         every argument after it is a file name\n"
    "\n"
    "If the terminal goes away (hang-up, SIGTERM, a fatal signal), every changed\n"
    "buffer is written to a new file NAME.save (NAME.save.1, ... when that\n"
    "exists), mode 0600, enciphered for a CRYPT buffer with a key; a buffer\n"
    "without a file name goes to BUFFER.save in the current directory (or\n"
    "$HOME). The original files are not touched. The editor then exits with a\n"
    "non-zero status (128 + the signal number).\n"
    "\n"
    "A start-up file (divivovo.rc, error.cmd) found in the current directory or\n"
    "along PATH runs only after you agree to it (never with -r); one in $HOME\n"
    "or in the editor's data directory, or named with @, runs as it is.\n";

// view, crypt and key are running settings, copied into each file buffer as it is created, so they
// affect only the files named after them. The other fields are gathered for closing_steps.
struct CommandLine {
    bool view = false;
    bool crypt = false;
    char key[CRYPT_KEY_SIZE] = {};   // the key as typed
    bool go_to = false;
    int line = 0;
    bool search = false;
    // Set when an @ file or error.cmd returned TRUE; the shipped start-up file is then neither
    // searched for nor run.
    bool startup_ran = false;
    bool error_file = false;
    Buffer* first = nullptr;
};

void add_file_buffer(CommandLine& cl, const char* file_name)
{
    char name[BUFFER_NAME_SIZE];
    buffer_name_from_file(name, file_name);
    // Must come before the lookup: two files whose paths give the same buffer name would otherwise
    // share one buffer.
    make_unique_buffer_name(name);
    Buffer* b = text_reported(buffer_find(name, true, 0));
    if (!b) {
        message_write(msg(Msg::FileCannotCreateBuffer));
        return;
    }
    b->file_name = file_name;
    b->active = 0;   // read when first shown
    if (!cl.first)
        cl.first = b;
    if (cl.view)
        b->modes |= MODE_VIEW;
    // The key is stored separately in each buffer from the typed text, so a later -k changes only
    // the buffers created after it.
    if (cl.crypt) {
        b->modes |= MODE_CRYPT;
        cipher_store_key(b->key, cl.key, CRYPT_KEY_SIZE);
    }
}

// An option; returns how many arguments it used beyond itself.
int option(CommandLine& cl, const char* arg, const char* next)
{
    // For a lone "-" this points just past the terminating null; the default case leaves it
    // unread.
    const char* rest = arg + 2;
    switch (arg[1]) {
    case 'c':
    case 'C':
        cl.view = false;
        break;
    case 'v':
    case 'V':
        cl.view = true;
        break;
    case 'e':
    case 'E':
        cl.error_file = true;
        break;
    case 'g':
    case 'G':
        cl.go_to = true;
        // atoi stops at the first non-digit: "-g12" gives 12, and "-g" alone gives 0.
        cl.line = std::atoi(rest);
        break;
    case 'i':
    case 'I': {
        char name[VARIABLE_NAME_LENGTH + 1];
        // Longer names are cut to ten characters: "-iabcdefghijkl" looks up "abcdefghij". The
        // second copy is kept for the messages, since find_variable is handed the first as a
        // writable buffer.
        std::snprintf(name, sizeof name, "%s", rest);
        char shown[VARIABLE_NAME_LENGTH + 1];
        std::snprintf(shown, sizeof shown, "%s", rest);
        VariableRef ref = find_variable(name, static_cast<int>(sizeof name));
        if (ref.kind == -1) {
            message_write(msg(Msg::OptionNoSuchVariable), shown);
            // Returning 0 leaves the next argument unused, so the caller handles it as an argument
            // of its own, for instance as a file name.
            return 0;
        }
        if (!next) {
            message_write(msg(Msg::OptionNoValue), shown);
            return 0;
        }
        (void)assign_variable(ref, next);
        return 1;
    }
    case 'k':
    case 'K':
        cl.crypt = true;
        std::snprintf(cl.key, sizeof cl.key, "%s", rest);
        break;
    case 'r':
    case 'R':
        set_restricted_mode(true);
        break;
    case 's':
    case 'S': {
        cl.search = true;
        char pattern[SEARCH_PATTERN_LENGTH + 1];
        std::snprintf(pattern, sizeof pattern, "%s", rest);
        // Only the pattern is set here; the search waits until closing_steps has shown the first
        // file.
        set_search_pattern(pattern);
        break;
    }
    default:
        break;   // unknown letters are skipped
    }
    return 0;
}

constexpr const char* SHIPPED_STARTUP_FILE = "divivovo.rc";

void closing_steps(CommandLine& cl)
{
    // error.cmd goes first because its success decides whether the shipped start-up file is still
    // wanted.
    if (cl.error_file && run_searched_startup_file("error.cmd") == TRUE)
        cl.startup_ran = true;
    // Without the shipped start-up file the keys are not set up as the
    // help file tells: an install that lost its data must not pass unseen.
    bool startup_missing = false;
    if (!cl.startup_ran) {
        // Searched once: the search touches every PATH directory.
        const char* found = find_file_on_path(SHIPPED_STARTUP_FILE, true);
        startup_missing = found == nullptr;
        // The path is copied so that the start-up file's run does not depend on the found pointer
        // staying valid. When nothing was found, a null is passed on.
        std::string path = found ? found : "";
        (void)run_found_startup_file(found ? path.c_str() : nullptr);
    }
    // Looked up without creating it: a start-up file may already have removed "main".
    Buffer* main_buffer = text_reported(buffer_find("main", false, 0));
    if (cl.first && (global_flags() & 1)) {
        (void)buffer_switch(cl.first);
        // A first file that could not be read keeps its message: the user
        // must see why the buffer is empty before saving it over the file.
        const bool unread = cl.first->flags & BUFFER_INCOMPLETE;
        // Taken before the redraw and written again after it, so the reason survives whatever the
        // display does to the message line.
        const std::string said = last_message();
        // Added only now, so that modes set globally by the start-up files reach this buffer; the
        // OR keeps its own VIEW and CRYPT bits.
        cl.first->modes |= global_modes();
        (void)update_display(true);
        if (unread)
            message_write("%s", said.c_str());
        else
            message_write("");
        // Deleted only after the first file has been switched to, so the current buffer is not the
        // one removed.
        if (main_buffer && main_buffer != cl.first)
            (void)text_reported(buffer_delete(main_buffer));
    } else if (main_buffer) {
        main_buffer->modes |= global_modes();
    }
    // From here on each message replaces the one before it, so the order is a ranking: news of
    // rescued text outranks an input method's refusal, which outranks the missing start-up file. A
    // go-to or search may write its own message after them.
    if (startup_missing)
        message_write(msg(Msg::StartupFileMissing), SHIPPED_STARTUP_FILE);
    // Why the start-up file's input method cannot be had.
    if (std::string why = take_input_method_refusal(); !why.empty())
        message_write("%s", why.c_str());
    // The read's own message goes, but not the news of rescued text.
    if (cl.first && (global_flags() & 1)) {
        if (std::string copy = newer_emergency_copy(cl.first->file_name.c_str()); !copy.empty())
            message_write(msg(Msg::FileEmergencyCopyFound), copy.c_str());
        else if (std::string notice = recovery_notice(); !notice.empty())
            message_write("%s", notice.c_str());
    }
    // With both options given, neither is carried out; the first file is just displayed with the
    // message.
    if (cl.go_to && cl.search) {
        (void)update_display(true);
        message_write(msg(Msg::OptionGotoAndSearch));
        return;
    }
    if (cl.go_to) {
        if (goto_line(TRUE, cl.line) != TRUE) {
            (void)update_display(true);
            message_write(msg(Msg::OptionBadLine));
        }
    } else if (cl.search) {
        if (hunt_forward(FALSE, 0) != TRUE)
            (void)update_display(true);
    }
}

} // namespace

int early_command_line(int argc, char** argv)
{
    // The first argument that decides wins: "--help --bogus" prints the help and returns 0, while
    // "--bogus --help" returns 2. Single-dash options and file names are passed over.
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--") == 0)
            break;
        if (std::strncmp(arg, "--", 2) != 0)
            continue;
        if (std::strcmp(arg, "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(arg, "--version") == 0) {
            std::printf("ovrelwrite %s\n", OVREL_VERSION);
            return 0;
        }
        // Only accepted here, so that it is not reported as unknown; process_command_line acts on
        // it.
        if (std::strcmp(arg, "--recover") == 0)
            continue;
        if (std::strncmp(arg, "--font", 6) == 0 || std::strncmp(arg, "--encoding=", 11) == 0 ||
            std::strncmp(arg, "--convert=", 10) == 0)
            continue;
        std::fprintf(stderr, "ovrelwrite: unrecognized option '%s'\n"
                             "Try 'ovrelwrite --help' for more information.\n", arg);
        return 2;
    }
    return -1;
}

namespace {

// Whether argument i of argv is a -k option (not a file name after "--").
bool is_key_option(int i, char** argv)
{
    // Looks only at the arguments before i: in "-- -kx" the second argument is a file name and
    // must not be altered.
    for (int j = 1; j < i; ++j)
        if (std::strcmp(argv[j], "--") == 0)
            return false;
    return argv[i][0] == '-' && (argv[i][1] == 'k' || argv[i][1] == 'K');
}

} // namespace

void copy_arguments_hiding_keys(int argc, char** argv, ArgumentCopy& copy)
{
    copy.texts.assign(argv, argv + argc);
    copy.pointers.clear();
    // The pointers are taken only once every string is in place. Growing the vector afterwards
    // could move the strings and leave the pointers dangling, so texts must not change while
    // pointers is in use.
    for (std::string& text : copy.texts)
        copy.pointers.push_back(text.data());
    copy.pointers.push_back(nullptr);
    // Runs after the copy, which therefore still holds the real keys. The "-k" itself and the
    // length stay: "-kabc" becomes "-kxxx", and a bare "-k" is left as it is.
    for (int i = 1; i < argc; ++i)
        if (is_key_option(i, argv))
            std::memset(argv[i] + 2, 'x', std::strlen(argv[i] + 2));
}

// Each argument acts at its place: "-v a -c b" opens a in VIEW mode and b editable. The strings of
// argv must be writable, because keys are blanked in them.
void process_command_line(int argc, char** argv)
{
    CommandLine cl;
    bool only_files = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (!only_files && arg[0] == '-' && arg[1] == '-') {
            only_files = arg[2] == 0;
            // This also covers files named earlier that have not been read yet, since a file
            // buffer is read when first shown.
            if (std::strcmp(arg, "--recover") == 0)
                set_recover_on_read(true);
            continue;
        }
        if (!only_files && arg[0] == '-') {
            // The increment skips the VALUE that -i used. For -k the result is 0, so argv[i] below
            // is still the key option.
            i += option(cl, arg, i + 1 < argc ? argv[i + 1] : nullptr);
            // The key is in the buffers now; blank it in the argument list so
            // that a process listing does not show it.
            if (arg[1] == 'k' || arg[1] == 'K')
                std::memset(argv[i] + 2, 'x', std::strlen(argv[i] + 2));
            continue;
        }
        if (!only_files && arg[0] == '@') {
            // Runs at once, so its effects are in place before the arguments to its right are
            // handled.
            if (run_startup_file(arg + 1) == TRUE)
                cl.startup_ran = true;
            continue;
        }
        add_file_buffer(cl, arg);
    }
    closing_steps(cl);
    show_startup_hint();
}
