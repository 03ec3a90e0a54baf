#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "files/file_io.h"
#include "fuzz_targets.h"

namespace {

constexpr char CTRL_Z = 0x1A;

// One private scratch file for the whole run.
const std::string& scratch()
{
    static std::string path = [] {
        // In memory when the machine has it: the target is I/O bound.
        char name[] = "/dev/shm/ovrel-fuzz-XXXXXX";
        int fd = ::mkstemp(name);
        if (fd < 0) {
            std::strcpy(name, "/tmp/ovrel-fuzz-XXXXXX");
            fd = ::mkstemp(name);
        }
        if (fd >= 0)
            ::close(fd);
        return std::string(name);
    }();
    return path;
}

bool put_file(const std::string& bytes)
{
    FILE* f = std::fopen(scratch().c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

std::string get_file()
{
    std::string out;
    FILE* f = std::fopen(scratch().c_str(), "rb");
    if (!f)
        return out;
    char block[4096];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, f)) > 0)
        out.append(block, n);
    std::fclose(f);
    return out;
}

// What a read and write give back by the reader's own rules: the text ends
// at a Ctrl-Z; every line gets the first line end's form (CR LF when there
// is none), and the last line a line end.
std::string expected(std::string in)
{
    size_t z = in.find(CTRL_Z);
    if (z != std::string::npos)
        in.resize(z);
    size_t first_lf = in.find('\n');
    bool crlf = first_lf == std::string::npos || (first_lf > 0 && in[first_lf - 1] == '\r');
    std::string out;
    size_t start = 0;
    while (start < in.size()) {
        size_t lf = in.find('\n', start);
        size_t end = lf == std::string::npos ? in.size() : lf;
        size_t text_end = end;
        if (lf != std::string::npos && crlf && end > start && in[end - 1] == '\r')
            --text_end;
        out.append(in, start, text_end - start);
        out += crlf ? "\r\n" : "\n";
        start = end + 1;
    }
    return out;
}

} // namespace

bool fuzz_file_roundtrip(const uint8_t* data, size_t size)
{
    std::string in(reinterpret_cast<const char*>(data), size);
    if (!put_file(in))
        return true;   // the machine, not the editor
    set_crypt_active(false);
    if (file_open_read(scratch().c_str()) != FILE_OK)
        return false;
    std::vector<std::string> lines;
    int status;
    while ((status = file_read_line()) == FILE_OK)
        lines.emplace_back(reinterpret_cast<const char*>(file_line_text()),
                           static_cast<size_t>(file_line_length()));
    // As read_into_buffer sets the buffer's form.
    bool lf_only = file_line_end_style() == LINE_END_LF;
    bool after_ctrl_z = file_text_after_ctrl_z();
    if (file_close() != FILE_OK || status != FILE_END)
        return false;
    // Text after a Ctrl-Z is not read; the buffer is then marked as
    // incomplete, and a save asks first.
    size_t z = in.find(CTRL_Z);
    if (after_ctrl_z != (z != std::string::npos && z + 1 < in.size()))
        return false;

    int fd = ::open(scratch().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return true;
    file_attach_write(fd, scratch().c_str());
    file_set_lf_line_ends(lf_only);
    for (const std::string& l : lines)
        if (file_write_line(reinterpret_cast<const unsigned char*>(l.data()),
                            static_cast<int32_t>(l.size())) != FILE_OK)
            return false;
    if (file_close() != FILE_OK)
        return false;
    std::string out = get_file();
    if (out != expected(in))
        return false;
    // Read back, what was written is the same text, line for line.
    if (file_open_read(scratch().c_str()) != FILE_OK)
        return false;
    size_t i = 0;
    bool same = true;
    while ((status = file_read_line()) == FILE_OK) {
        std::string l(reinterpret_cast<const char*>(file_line_text()),
                      static_cast<size_t>(file_line_length()));
        same = same && i < lines.size() && lines[i] == l;
        ++i;
    }
    return file_close() == FILE_OK && same && i == lines.size();
}
