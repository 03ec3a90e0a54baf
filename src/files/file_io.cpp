#include "files/file_io.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/user_io.h"
#include "files/files_state.h"
#include "files/crypt.h"
#include "screen/message_line.h"
#include "screen/message_catalogue.h"
#include "text/line.h"

namespace {

constexpr int32_t LINE_AREA_STEP = 128;
constexpr size_t IO_BLOCK = FILE_BLOCK_BYTES;
constexpr int CTRL_Z = 0x1A;

FilesState& fs() { return g_files; }

// A gathered line's text lies this far into its block: room for a line's
// record in front, so that a long line can become a buffer line as it lies.
constexpr size_t LINE_AREA_LEAD = LINE_OWN_LEAD;

unsigned char* line_area_block(unsigned char* area)
{
    return area ? area - LINE_AREA_LEAD : nullptr;
}

void release_line_area()
{
    std::free(line_area_block(fs().line_area));
    fs().line_area = nullptr;
    fs().line_capacity = 0;
    fs().line_text = nullptr;
}


bool flush_output()
{
    FilesState& f = fs();
    if (f.failed)
        return false;
    if (f.io_length > 0 && !write_all_bytes(f.fd, f.io.data(), f.io_length)) {
        f.failed = true;
        f.error_number = errno;
        return false;
    }
    f.io_length = 0;
    return true;
}

// Refills the block from the file; false at its end or on an error
// (f.failed).
bool fill_input()
{
    FilesState& f = fs();
    if (f.at_end || f.failed)
        return false;
    ssize_t got;
    do {
        got = ::read(f.fd, f.io.data(), f.io.size());
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        f.failed = true;
        f.error_number = errno;
        return false;
    }
    if (got == 0) {
        f.at_end = true;
        return false;
    }
    f.io_position = 0;
    f.io_length = static_cast<size_t>(got);
    // Looked for once a block rather than once a line: short lines cost
    // little more than their bytes.
    auto* ctrl_z = static_cast<unsigned char*>(std::memchr(f.io.data(), CTRL_Z, f.io_length));
    f.io_ctrl_z = ctrl_z ? static_cast<size_t>(ctrl_z - f.io.data()) : f.io_length;
    // A big file takes a while: keys typed meanwhile are taken in as they
    // come, so their timing (a lone Esc, an Alt key) is not lost.
    take_typeahead();
    return true;
}

bool start_io()
{
    FilesState& f = fs();
    f.io_position = 0;
    f.io_length = 0;
    f.at_end = false;
    f.failed = false;
    f.error_number = 0;
    f.end_pending = false;
    if (f.io.size() != IO_BLOCK)
        f.io.allocate(IO_BLOCK);
    return true;
}

// Makes room for need bytes and a terminator in the line area; long lines
// grow it geometrically so that a line of megabytes is not copied
// thousands of times.
bool reserve_line_area(int64_t need)
{
    FilesState& f = fs();
    if (need <= f.line_capacity && f.line_area)
        return true;
    if (need > INT32_MAX - 1)
        return false;
    int64_t capacity = f.line_capacity < LINE_AREA_STEP ? LINE_AREA_STEP : f.line_capacity;
    while (capacity < need)
        capacity *= 2;
    if (capacity > INT32_MAX - 1)
        capacity = INT32_MAX - 1;
    auto* block = static_cast<unsigned char*>(
        std::realloc(line_area_block(f.line_area), LINE_AREA_LEAD + static_cast<size_t>(capacity) + 1));
    if (!block)
        return false;
    f.line_area = block + LINE_AREA_LEAD;
    f.line_capacity = static_cast<int32_t>(capacity);
    return true;
}

// Whether anything follows a Ctrl-Z just taken from the block.
bool more_after_ctrl_z()
{
    FilesState& f = fs();
    if (f.io_position < f.io_length)
        return true;
    if (f.at_end)
        return false;
    unsigned char probe;
    ssize_t got;
    do {
        got = ::read(f.fd, &probe, 1);
    } while (got < 0 && errno == EINTR);
    return got != 0;
}

} // namespace

void report_file_error(int error_number, const char* name, bool writing)
{
    switch (error_number) {
    case EACCES:
    case EPERM:
    case EROFS:
        message_write(msg(Msg::FilePermissionDenied), name);
        return;
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
        message_write(msg(Msg::FileDiskFull), name);
        return;
    default:
        message_write(msg(writing ? Msg::FileCannotWrite : Msg::FileCannotRead), name);
    }
}

int file_open_read(const char* name)
{
    FilesState& f = fs();
    // O_NONBLOCK: a FIFO with no writer would hold the open for ever. Only
    // a regular file is read: a FIFO or a device may never end.
    int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG || name[0] == '\0')
            return FILE_NOT_FOUND;
        struct stat st;
        if (errno == ENXIO && ::stat(name, &st) == 0 && S_ISSOCK(st.st_mode)) {
            message_write(msg(Msg::FileNotRegular), name);
            return FILE_ERROR;
        }
        report_file_error(errno, name, false);
        return FILE_ERROR;
    }
    struct stat st;
    const bool known = ::fstat(fd, &st) == 0;
    if (!known || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Msg why = Msg::FileNotRegular;
        if (!known || S_ISDIR(st.st_mode))
            why = Msg::FileCannotRead;
        else if (S_ISFIFO(st.st_mode))
            why = Msg::FileIsFifo;
        else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
            why = Msg::FileIsDevice;
        message_write(msg(why), name);
        return FILE_ERROR;
    }
    (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    f.fd = fd;
    f.name = name;
    f.writing = false;
    f.line_end_style = LINE_END_NONE;
    f.text_after_ctrl_z = false;
    start_io();
    return FILE_OK;
}

int file_open_write(const char* name)
{
    int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        int e = errno;
        if (e == EACCES || e == EPERM || e == EROFS || e == ENOSPC)
            report_file_error(e, name, true);
        else
            message_write(msg(Msg::FileCannotOpenWrite), name);
        return FILE_ERROR;
    }
    file_attach_write(fd, name);
    return FILE_OK;
}

void file_attach_write(int fd, const char* name)
{
    FilesState& f = fs();
    f.fd = fd;
    f.name = name;
    f.writing = true;
    start_io();
}

int file_sync()
{
    FilesState& f = fs();
    if (f.fd < 0 || !f.writing)
        return FILE_OK;
    if (!flush_output() || ::fsync(f.fd) != 0) {
        if (!f.failed) {
            f.failed = true;
            f.error_number = errno;
        }
        report_file_error(f.error_number, f.name.c_str(), true);
        return FILE_ERROR;
    }
    return FILE_OK;
}

int file_close()
{
    FilesState& f = fs();
    release_line_area();
    if (f.fd < 0)
        return FILE_OK;
    bool ok = true;
    if (f.writing && !flush_output()) {
        ok = false;
        report_file_error(f.error_number, f.name.c_str(), true);
    }
    if (::close(f.fd) != 0 && ok) {
        ok = false;
        message_write(msg(Msg::FileCannotClose), f.name.c_str());
    }
    f.fd = -1;
    f.writing = false;
    f.io_length = 0;
    return ok ? FILE_OK : FILE_ERROR;
}

int64_t file_bytes_left()
{
    FilesState& f = fs();
    struct stat st;
    if (f.fd < 0 || f.writing || ::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    off_t at = ::lseek(f.fd, 0, SEEK_CUR);
    if (at < 0)
        return 0;
    int64_t left = static_cast<int64_t>(st.st_size) - at +
                   static_cast<int64_t>(f.io_length - f.io_position);
    return left > 0 ? left : 0;
}

int file_read_line()
{
    FilesState& f = fs();
    if (f.end_pending || f.fd < 0)
        return FILE_END;
    if (f.line_capacity > LINE_AREA_STEP)
        release_line_area();
    // A line that lies wholly inside the block is used where it is; only a
    // line that crosses a block boundary is gathered in the line area.
    unsigned char* text = nullptr;
    int64_t n = 0;
    bool gathered = false;
    bool line_end = false;
    for (;;) {
        if (f.io_position >= f.io_length && !fill_input())
            break;
        unsigned char* start = f.io.data() + f.io_position;
        size_t available = f.io_length - f.io_position;
        auto* newline = static_cast<unsigned char*>(std::memchr(start, '\n', available));
        size_t span = newline ? static_cast<size_t>(newline - start) : available;
        // The text ends at a Ctrl-Z; anything after it is not read, and the
        // caller is told so that the file is not overwritten unasked.
        unsigned char* ctrl_z = f.io_ctrl_z < f.io_position + span ? f.io.data() + f.io_ctrl_z : nullptr;
        bool ends_here = newline || ctrl_z;
        if (ctrl_z)
            span = static_cast<size_t>(ctrl_z - start);
        if (ends_here && !gathered) {
            text = start;
            n = static_cast<int64_t>(span);
        } else if (span > 0 || !gathered) {
            if (!reserve_line_area(n + static_cast<int64_t>(span)))
                return FILE_NO_MEMORY;
            std::memcpy(f.line_area + n, start, span);
            n += static_cast<int64_t>(span);
            text = f.line_area;
            gathered = true;
        }
        f.io_position += span;
        if (ctrl_z) {
            ++f.io_position;
            f.text_after_ctrl_z = f.text_after_ctrl_z || more_after_ctrl_z();
            f.at_end = true;
            f.io_position = f.io_length;
            break;
        }
        if (newline) {
            ++f.io_position;
            line_end = true;
            break;
        }
    }
    if (f.failed) {
        report_file_error(f.error_number, f.name.c_str(), false);
        return FILE_ERROR;
    }
    if (line_end) {
        bool cr = n > 0 && text[n - 1] == '\r';
        if (f.line_end_style == LINE_END_NONE)
            f.line_end_style = cr ? LINE_END_CRLF : LINE_END_LF;
        // In a file of LF line ends a CR is part of the text, so that the
        // file is written back as it was.
        if (cr && f.line_end_style == LINE_END_CRLF)
            --n;
    } else {
        if (n == 0)
            return FILE_END;
        f.end_pending = true;
    }
    // The byte after the text is its consumed line end (or the line area's
    // spare byte), so the terminator never covers text.
    text[n] = 0;
    f.line_text = text;
    f.line_length = static_cast<int32_t>(n);
    if (f.crypt_active)
        cipher_run(text, f.line_length);
    return FILE_OK;
}

const unsigned char* file_line_text()
{
    return fs().line_text;
}

int32_t file_line_length()
{
    return fs().line_length;
}

Line* file_take_line()
{
    FilesState& f = fs();
    if (!f.line_area || f.line_text != f.line_area)
        return nullptr;
    // Room far beyond the text is given back (a shrink moves nothing).
    size_t keep = static_cast<size_t>(f.line_capacity);
    if (keep - static_cast<size_t>(f.line_length) > keep / 8) {
        keep = static_cast<size_t>(f.line_length);
        if (auto* block = static_cast<unsigned char*>(
                std::realloc(line_area_block(f.line_area), LINE_AREA_LEAD + keep + 1)))
            f.line_area = block + LINE_AREA_LEAD;
        else
            keep = static_cast<size_t>(f.line_capacity);
    }
    Line* line = line_in_block(line_area_block(f.line_area), static_cast<int32_t>(keep),
                               f.line_length);
    f.line_area = nullptr;
    f.line_capacity = 0;
    f.line_text = nullptr;
    return line;
}

namespace {

// Puts text into the block (through the cipher when it is active); false
// once the file has failed.
bool put_bytes(const unsigned char* text, int32_t length)
{
    FilesState& f = fs();
    // A line longer than the block goes out from where it lies, after what
    // the block holds; only the cipher needs a copy to work on.
    if (!f.crypt_active && static_cast<size_t>(length) >= f.io.size() && flush_output()) {
        if (!write_all_bytes(f.fd, text, static_cast<size_t>(length))) {
            f.failed = true;
            f.error_number = errno;
        }
        length = 0;
    }
    for (int32_t done = 0; done < length;) {
        if (f.io_length >= f.io.size() && !flush_output())
            break;
        size_t room = f.io.size() - f.io_length;
        size_t k = static_cast<size_t>(length - done) < room ? static_cast<size_t>(length - done)
                                                               : room;
        unsigned char* to = f.io.data() + f.io_length;
        std::memcpy(to, text + done, k);
        // The cipher runs on the copy: the buffer's text stays plain.
        if (f.crypt_active)
            cipher_run(to, static_cast<int32_t>(k));
        f.io_length += k;
        done += static_cast<int32_t>(k);
    }
    return !f.failed;
}

} // namespace

int file_write_bytes(const unsigned char* text, int32_t length)
{
    FilesState& f = fs();
    if (f.fd < 0 || !f.writing || f.failed)
        return FILE_ERROR;
    if (!put_bytes(text, length)) {
        report_file_error(f.error_number, f.name.c_str(), true);
        return FILE_ERROR;
    }
    return FILE_OK;
}

int file_write_line(const unsigned char* text, int32_t length)
{
    FilesState& f = fs();
    if (f.fd < 0 || !f.writing || f.failed)
        return FILE_ERROR;
    if (put_bytes(text, length)) {
        if (f.io_length + 2 > f.io.size())
            (void)flush_output();
        if (!f.failed) {
            if (!f.write_lf_only)
                f.io[f.io_length++] = '\r';
            f.io[f.io_length++] = '\n';
        }
    }
    if (f.failed) {
        report_file_error(f.error_number, f.name.c_str(), true);
        return FILE_ERROR;
    }
    return FILE_OK;
}

bool file_exists(const char* name)
{
    int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

int file_line_end_style()
{
    return fs().line_end_style;
}

bool file_text_after_ctrl_z()
{
    return fs().text_after_ctrl_z;
}

void file_set_lf_line_ends(bool lf_only)
{
    fs().write_lf_only = lf_only;
}

void set_crypt_active(bool on)
{
    fs().crypt_active = on;
}

bool safe_save_enabled()
{
    return fs().safe_save;
}

void set_safe_save(bool on)
{
    fs().safe_save = on;
}

void files_release()
{
    FilesState& f = fs();
    std::free(line_area_block(f.line_area));
    f.line_area = nullptr;
    if (f.fd >= 0)
        ::close(f.fd);
    f.fd = -1;
}

bool write_all_bytes(int fd, const unsigned char* p, size_t n)
{
    while (n > 0) {
        ssize_t done = ::write(fd, p, n);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += done;
        n -= static_cast<size_t>(done);
    }
    return true;
}
