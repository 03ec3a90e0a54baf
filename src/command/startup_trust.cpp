/*
 * Decides whether a start-up file found by the search runs at once or only after the user agrees.
 * The name is looked up first, then the file's resolved directory is compared with the home and
 * data directories. A match runs directly; elsewhere the user is asked, and in restricted mode the
 * file is refused without a question. A refusal leaves a message and returns FALSE.
 */
#include "command/startup_trust.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "command/command_loop.h"
#include "command/key_table.h"
#include "command/prompt.h"
#include "platform/data_directories.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"

namespace {

constexpr const char* DEFAULT_STARTUP_FILE = "divivovo.rc";

// The real directory holding path, or "" when it cannot be resolved.
std::string real_directory_of(const char* path)
{
    // With a null second argument realpath allocates the result, which must be freed. Links are
    // followed, so the directory is that of the link's target.
    char* real = ::realpath(path, nullptr);
    if (!real)
        return {};
    std::string r = real;
    std::free(real);
    size_t slash = r.rfind('/');
    // "/home/u/x.rc" gives "/home/u"; for "/x.rc" the slash is at 0 and is kept, giving "/".
    return slash == std::string::npos ? std::string() : r.substr(0, slash == 0 ? 1 : slash);
}

std::string real_directory(const char* dir)
{
    if (!dir || !*dir)
        return {};
    char* real = ::realpath(dir, nullptr);
    if (!real)
        return {};
    std::string r = real;
    std::free(real);
    return r;
}

std::string with_name(const char* format, const char* name)
{
    std::string text = format;
    if (size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, name);
    return text;
}

} // namespace

bool startup_file_in_trusted_place(const char* path)
{
    std::string dir = real_directory_of(path);
    if (dir.empty())
        return false;
    const char* home = std::getenv("HOME");
    std::vector<std::string> trusted_places = data_directories();
    if (home)
        trusted_places.insert(trusted_places.begin(), home);
    for (const std::string& trusted : trusted_places) {
        std::string t = real_directory(trusted.c_str());
        // Only the directory itself matches, not one below it: with home "/home/u", a file in
        // "/home/u/sub" returns false.
        if (!t.empty() && t == dir)
            return true;
    }
    return false;
}

Status run_searched_startup_file(const char* name)
{
    const char* file = (name && *name) ? name : DEFAULT_STARTUP_FILE;
    return run_found_startup_file(find_file_on_path(file, true));
}

Status run_found_startup_file(const char* found)
{
    if (!found)
        return TRUE;   // a missing start-up file is no error
    // Copied because found may point into the search's shared buffer.
    std::string path = found;
    if (!startup_file_in_trusted_place(path.c_str())) {
        bool run = !restricted_mode() &&
                   ask_yes_no(with_name(msg(Msg::StartupAskRun), path.c_str()).c_str()) == TRUE;
        if (!run) {
            message_write(msg(Msg::StartupNotRun), path.c_str());
            return FALSE;
        }
    }
    // Found through the search once: a path with a slash is taken as it is.
    if (path.find('/') == std::string::npos)
        path = "./" + path;
    return run_startup_file(path.c_str());
}
