#include "files/safe_save.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

#include "files/file_io.h"
#include "base/random_bytes.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"

namespace {

// Names are drawn from the system's random source, so nobody who may write
// the directory can take them all in advance; a collision is drawn again.
constexpr int TEMPORARY_NAME_TRIES = 100;
constexpr size_t TEMPORARY_NAME_RANDOM = 10;

std::string directory_part(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string last_component(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Forces a directory's entries onto the disk; a failure only costs
// durability after a crash, so it is not reported.
void sync_directory(const std::string& path)
{
    std::string dir = directory_part(path);
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

// Copies the bytes of one open file into another from its start, cut to
// their length and synced. 0, or the error number of what failed.
int copy_bytes(int in, int out)
{
    if (::lseek(in, 0, SEEK_SET) < 0 || ::lseek(out, 0, SEEK_SET) < 0 || ::ftruncate(out, 0) != 0)
        return errno ? errno : EIO;
    char block[65536];
    for (;;) {
        ssize_t got = ::read(in, block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            break;
        if (!write_all_bytes(out, reinterpret_cast<const unsigned char*>(block),
                             static_cast<size_t>(got)))
            return errno ? errno : EIO;
    }
    if (::fsync(out) != 0)
        return errno;
    return 0;
}

// The names of a file's extended attributes (its ACL among them), each
// ended by a NUL; empty when it has none or the file system keeps none.
// False when they cannot be listed.
bool attribute_names(const std::string& path, std::vector<char>& names)
{
    for (int tries = 0; tries < 4; ++tries) {
        ssize_t size = ::listxattr(path.c_str(), nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP;
        names.resize(static_cast<size_t>(size));
        if (size == 0)
            return true;
        size = ::listxattr(path.c_str(), names.data(), names.size());
        if (size >= 0) {
            names.resize(static_cast<size_t>(size));
            return true;
        }
        if (errno != ERANGE)   // they changed between the two calls: again
            return false;
    }
    return false;
}

// Gives the new file every extended attribute of the old one; false when
// one of them could not be carried over.
bool copy_attributes(const std::string& from, int fd)
{
    std::vector<char> names;
    if (!attribute_names(from, names))
        return false;
    std::vector<char> value;
    for (size_t at = 0; at < names.size(); at += std::strlen(names.data() + at) + 1) {
        const char* name = names.data() + at;
        ssize_t size = ::getxattr(from.c_str(), name, nullptr, 0);
        if (size < 0)
            return false;
        value.resize(static_cast<size_t>(size));
        size = ::getxattr(from.c_str(), name, value.data(), value.size());
        if (size < 0 || ::fsetxattr(fd, name, value.data(), static_cast<size_t>(size), 0) != 0)
            return false;
    }
    return true;
}

// Creates a new file of mode 0600 beside path, named by the first letter of
// its last component, random letters and suffix; never opens what is already
// there, nor follows a link planted there. The descriptor, or -1 and errno
// (EEXIST when every name drawn was taken).
int create_temporary(const std::string& path, std::string& name, const char* suffix = "")
{
    std::string base = last_component(path);
    std::string stem = directory_part(path) + base.substr(0, 1);
    for (int tries = 0; tries < TEMPORARY_NAME_TRIES; ++tries) {
        std::string random = random_name_part(TEMPORARY_NAME_RANDOM);
        if (random.empty()) {
            errno = EIO;
            return -1;
        }
        name = stem + random + suffix;
        int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// A file with other hard links, or an owner or attribute a new file cannot
// have, is rewritten where it is. Until the new text is wholly there the
// old text stays recoverable: a complete, synced copy of the old file is
// made beside it first, and put back if the rewrite fails. With no room for
// that copy the save is refused and the file is not touched.
int commit_in_place(const SavePlan& plan)
{
    // One descriptor reads the old text and takes the new: a file that
    // cannot be opened so is refused before anything is touched.
    int target = ::open(plan.path.c_str(), O_RDWR | O_CLOEXEC);
    if (target < 0) {
        int error_number = errno;
        ::unlink(plan.temporary.c_str());
        report_file_error(error_number, plan.path.c_str(), true);
        return FILE_ERROR;
    }
    // Named as a backup ("~"), so that one left by a crash is recognised.
    std::string copy;
    int copy_fd = create_temporary(plan.path, copy, "~");
    int error_number = copy_fd < 0 ? errno : copy_bytes(target, copy_fd);
    if (copy_fd >= 0 && error_number != 0) {
        ::close(copy_fd);
        ::unlink(copy.c_str());
    }
    if (error_number != 0) {
        ::close(target);
        ::unlink(plan.temporary.c_str());
        if (error_number == ENOSPC || error_number == EFBIG || error_number == EDQUOT)
            message_write(msg(Msg::FileNoRoomForCopy), plan.path.c_str());
        else
            report_file_error(error_number, plan.path.c_str(), true);
        return FILE_ERROR;
    }
    sync_directory(plan.path);
    int text = ::open(plan.temporary.c_str(), O_RDONLY | O_CLOEXEC);
    error_number = text < 0 ? errno : copy_bytes(text, target);
    if (text >= 0)
        ::close(text);
    ::unlink(plan.temporary.c_str());
    if (error_number != 0) {
        // The new text is still in the buffer, which stays changed; the old
        // text goes back where it was.
        if (copy_bytes(copy_fd, target) == 0) {
            ::unlink(copy.c_str());
            report_file_error(error_number, plan.path.c_str(), true);
        } else {
            message_write(msg(Msg::FileOldTextKeptIn), copy.c_str());
        }
    } else {
        ::unlink(copy.c_str());
    }
    // Both were synced: a failing close loses nothing more.
    ::close(copy_fd);
    ::close(target);
    sync_directory(plan.path);
    return error_number == 0 ? FILE_OK : FILE_ERROR;
}

} // namespace

int save_plan(const char* file_name, bool safe_save, SavePlan& plan)
{
    plan = SavePlan{};
    plan.path = file_name;
    struct stat link_st;
    if (::lstat(file_name, &link_st) == 0 && S_ISLNK(link_st.st_mode)) {
        // Writing through a link writes the file it points to; the link stays.
        char* real = ::realpath(file_name, nullptr);
        if (real) {
            plan.path = real;
            std::free(real);
        }
    }
    struct stat st;
    if (::stat(plan.path.c_str(), &st) != 0)
        return FILE_OK;   // a new file
    if (::access(plan.path.c_str(), W_OK) != 0) {
        report_file_error(errno, file_name, true);
        return FILE_ERROR;
    }
    if (!S_ISREG(st.st_mode))
        return FILE_OK;   // a device or pipe is written as it is
    plan.safe = safe_save;
    plan.in_place = st.st_nlink > 1;
    plan.mode = static_cast<int>(st.st_mode & 07777);
    plan.owner = static_cast<int>(st.st_uid);
    plan.group = static_cast<int>(st.st_gid);
    return FILE_OK;
}

int save_open(SavePlan& plan)
{
    if (!plan.safe)
        return file_open_write(plan.path.c_str());
    std::string name;
    int fd = create_temporary(plan.path, name);
    if (fd < 0) {
        if (errno == EEXIST)
            message_write(msg(Msg::FileCannotOpenWrite), plan.path.c_str());
        else
            report_file_error(errno, plan.path.c_str(), true);
        return FILE_ERROR;
    }
    if (::fchown(fd, static_cast<uid_t>(plan.owner), static_cast<gid_t>(plan.group)) != 0) {
        // A new file could not carry the old owner or group: the text,
        // once safe here, is copied into the old file, which keeps both.
        plan.in_place = true;
    }
    // A file that would come back with other permission bits is not
    // put in place.
    if (::fchmod(fd, static_cast<mode_t>(plan.mode)) != 0) {
        int error_number = errno;
        ::close(fd);
        ::unlink(name.c_str());
        report_file_error(error_number, plan.path.c_str(), true);
        return FILE_ERROR;
    }
    // Nor is one that would lose an extended attribute (an ACL, a
    // label): the old file keeps them when the text is copied into it.
    if (!plan.in_place && !copy_attributes(plan.path, fd))
        plan.in_place = true;
    plan.temporary = name;
    file_attach_write(fd, plan.path.c_str());
    return FILE_OK;
}

int save_commit(const SavePlan& plan)
{
    if (!plan.safe)
        return FILE_OK;
    if (plan.in_place)
        return commit_in_place(plan);
    if (::rename(plan.temporary.c_str(), plan.path.c_str()) != 0) {
        // The old file is still whole and the text still in the buffer,
        // which stays changed: nothing is left behind.
        int error_number = errno;
        ::unlink(plan.temporary.c_str());
        report_file_error(error_number, plan.path.c_str(), true);
        return FILE_ERROR;
    }
    sync_directory(plan.path);
    return FILE_OK;
}

void save_abandon(const SavePlan& plan)
{
    if (plan.safe && !plan.temporary.empty())
        ::unlink(plan.temporary.c_str());
}
