/*
 * Remembers in each buffer which file its text was read from or written to, and compares that with
 * a fresh stat before the file is overwritten. Reading records through the open descriptor and
 * writing through the path; confirm_overwrite_if_changed then asks the user only when the
 * comparison finds a difference.
 */
#include "files/disk_identity.h"

#include <string>
#include <sys/stat.h>

#include "base/user_io.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "text/buffer.h"

namespace {

void record(DiskIdentity& d, const struct stat& st, const char* path)
{
    d.known = true;
    d.exists = true;
    d.device = static_cast<uint64_t>(st.st_dev);
    d.inode = static_cast<uint64_t>(st.st_ino);
    d.size = static_cast<int64_t>(st.st_size);
    d.modified_seconds = static_cast<int64_t>(st.st_mtim.tv_sec);
    d.modified_nanoseconds = static_cast<int64_t>(st.st_mtim.tv_nsec);
    d.path = path;
}

} // namespace

void disk_identity_from_descriptor(Buffer* b, int fd, const char* path)
{
    struct stat st;
    if (!b)
        return;
    // The descriptor describes the file actually opened, even if another has since taken its path.
    if (::fstat(fd, &st) == 0)
        record(b->disk, st, path);
    else
        disk_identity_forget(b);
}

void disk_identity_from_path(Buffer* b, const char* path)
{
    if (!b)
        return;
    struct stat st;
    if (::stat(path, &st) == 0) {
        record(b->disk, st, path);
        return;
    }
    // Known but not existing is a record of its own: a file that appears at path later counts as
    // changed, whereas a forgotten record raises no question.
    b->disk = DiskIdentity{};
    b->disk.known = true;
    b->disk.path = path;
}

void disk_identity_forget(Buffer* b)
{
    if (b)
        b->disk = DiskIdentity{};
}

bool disk_changed_since_recorded(const Buffer* b, const char* path)
{
    // Paths are compared as text, so the record says nothing about the same file under another
    // spelling.
    if (!b || !b->disk.known || b->disk.path != path)
        return false;
    struct stat st;
    if (::stat(path, &st) != 0)
        return false;   // gone: writing it again loses nothing
    const DiskIdentity& d = b->disk;
    // The inode catches a file replaced by renaming another over it, even with equal size and
    // time.
    return !d.exists || d.device != static_cast<uint64_t>(st.st_dev) ||
           d.inode != static_cast<uint64_t>(st.st_ino) || d.size != static_cast<int64_t>(st.st_size) ||
           d.modified_seconds != static_cast<int64_t>(st.st_mtim.tv_sec) ||
           d.modified_nanoseconds != static_cast<int64_t>(st.st_mtim.tv_nsec);
}

Status confirm_overwrite_if_changed(const Buffer* b, const char* path)
{
    if (!disk_changed_since_recorded(b, path))
        return TRUE;
    std::string prompt = msg(Msg::FileChangedOnDisk);
    if (size_t at = prompt.find("%s"); at != std::string::npos)
        prompt.replace(at, 2, path);
    if (ask_yes_no(prompt.c_str()) == TRUE)
        return TRUE;
    message_write(msg(Msg::FileNotOverwritten), path);
    return FALSE;
}
