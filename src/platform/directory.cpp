#include "platform/directory.h"

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool is_dot_or_dots(const char* name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// Whether an entry is a directory; a link counts as what it points to
// when follow is set.
bool is_directory(int at, const struct dirent* entry, bool follow)
{
    if (entry->d_type == DT_DIR)
        return true;
    if (entry->d_type != DT_UNKNOWN && (entry->d_type != DT_LNK || !follow))
        return false;
    struct stat st;
    return fstatat(at, entry->d_name, &st, follow ? 0 : AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISDIR(st.st_mode);
}

// Empties the directory open at fd (which it closes), depth levels deep at
// most, so that a loop of bind mounts cannot run it out of descriptors.
bool empty_directory(int fd, int depth)
{
    DIR* d = fdopendir(fd);
    if (!d) {
        close(fd);
        return false;
    }
    bool all = true;
    while (const struct dirent* entry = readdir(d)) {
        if (is_dot_or_dots(entry->d_name))
            continue;
        if (!is_directory(dirfd(d), entry, false)) {
            all = unlinkat(dirfd(d), entry->d_name, 0) == 0 && all;
            continue;
        }
        int inner = depth > 0 ? openat(dirfd(d), entry->d_name,
                                       O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                              : -1;
        all = inner >= 0 && empty_directory(inner, depth - 1) &&
              unlinkat(dirfd(d), entry->d_name, AT_REMOVEDIR) == 0 && all;
    }
    closedir(d);
    return all;
}

constexpr int MOST_DEPTH = 32;

} // namespace

std::vector<DirectoryEntry> directory_entries(const std::string& dir)
{
    std::vector<DirectoryEntry> entries;
    DIR* d = opendir(dir.c_str());
    if (!d)
        return entries;
    while (const struct dirent* entry = readdir(d)) {
        if (!is_dot_or_dots(entry->d_name))
            entries.push_back({entry->d_name, is_directory(dirfd(d), entry, true)});
    }
    closedir(d);
    return entries;
}

bool remove_directory_tree(const std::string& dir)
{
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    return empty_directory(fd, MOST_DEPTH) && rmdir(dir.c_str()) == 0;
}
