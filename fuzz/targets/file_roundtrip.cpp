#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "files/file_commands.h"
#include "fuzz_targets.h"
#include "fuzz_editor.h"
#include "text/buffer.h"

namespace {

constexpr char CTRL_Z = 0x1A;

std::vector<std::string>& made_files()
{
    static std::vector<std::string> files;
    return files;
}

void remove_made_files()
{
    for (const std::string& f : made_files())
        ::unlink(f.c_str());
}

std::string private_file()
{
    // In memory when the machine has it: the target is I/O bound.
    char name[] = "/dev/shm/ovrel-fuzz-XXXXXX";
    int fd = ::mkstemp(name);
    if (fd < 0) {
        std::strcpy(name, "/tmp/ovrel-fuzz-XXXXXX");
        fd = ::mkstemp(name);
    }
    if (fd >= 0)
        ::close(fd);
    if (made_files().empty())
        std::atexit(remove_made_files);
    made_files().push_back(name);
    return std::string(name);
}

// Private scratch files for the whole run: the file read, the file written.
const std::string& scratch()
{
    static std::string path = private_file();
    return path;
}

const std::string& output()
{
    static std::string path = private_file();
    return path;
}

std::string get_file(const std::string& path)
{
    std::string out;
    FILE* f = std::fopen(path.c_str(), "rb");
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
// at a Ctrl-Z; every line gets the first line end's form (when there is
// none, that of a new file of the encoding read: CR LF for the code page,
// LF for UTF-8), and the last line a line end.
std::string expected(std::string in, Encoding encoding)
{
    size_t z = in.find(CTRL_Z);
    if (z != std::string::npos)
        in.resize(z);
    size_t first_lf = in.find('\n');
    bool crlf = first_lf == std::string::npos ? encoding == Encoding::CodePage
                                               : first_lf > 0 && in[first_lf - 1] == '\r';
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
    if (!fuzz_put_file(scratch(), in))
        return true;   // the machine, not the editor
    // The code of read-file and save-file, on a fresh editor.
    FuzzEditor editor;
    if (read_into_buffer(scratch().c_str()) != TRUE)
        return false;
    Buffer* b = current_buffer();
    // Text after a Ctrl-Z is not read; the buffer is then marked as
    // incomplete, and a save asks first.
    size_t z = in.find(CTRL_Z);
    bool after_ctrl_z = z != std::string::npos && z + 1 < in.size();
    if (((b->flags & BUFFER_INCOMPLETE) != 0) != after_ctrl_z || (b->flags & BUFFER_CHANGED))
        return false;
    if (write_buffer_file(output().c_str()) != TRUE)
        return false;
    return get_file(output()) == expected(in, b->encoding);
}
