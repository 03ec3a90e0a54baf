/*
 * Filters standard input to standard output, converting between UTF-8 and the code page. All input
 * is read and converted in memory before the first write, so a failed conversion leaves standard
 * output empty. Diagnostics go to standard error.
 */
#include "files/convert_filter.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "files/file_io.h"
#include "text/encoding_convert.h"

namespace {

bool read_all(int fd, std::string& text)
{
    char block[65536];
    for (;;) {
        ssize_t got = read(fd, block, sizeof block);
        if (got == 0)
            return true;
        if (got < 0) {
            // A signal may interrupt read before any data arrives, so retry.
            if (errno == EINTR)
                continue;
            return false;
        }
        text.append(block, static_cast<size_t>(got));
    }
}

} // namespace

// Returns -1 when no --convert= option is present, 0 on success, 2 for an unknown encoding name, 1
// when reading, converting or writing fails.
int run_convert_filter(int argc, char** argv, const FontMap& map)
{
    const char* value = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            break;
        // The last match before -- wins; 10 is the prefix length, so --convert=utf-8 leaves utf-8.
        if (std::strncmp(argv[i], "--convert=", 10) == 0)
            value = argv[i] + 10;
    }
    if (!value)
        return -1;
    Encoding to;
    if (!encoding_from_name(value, &to)) {
        std::fprintf(stderr, "ovrelwrite: --convert must be utf-8 or codepage, not '%s'\n", value);
        return 2;
    }
    set_display_font_map(map);
    std::string in;
    if (!read_all(STDIN_FILENO, in)) {
        std::fprintf(stderr, "ovrelwrite: standard input: %s\n", std::strerror(errno));
        return 1;
    }
    // Only the target is named; the input is taken to be in the other encoding.
    Encoding from = to == Encoding::Utf8 ? Encoding::CodePage : Encoding::Utf8;
    std::string out;
    ConversionFault fault;
    if (!convert_text(in, from, to, out, fault, '\n')) {
        std::fprintf(stderr, "ovrelwrite: line %lld, column %lld: %s has no code-page byte\n",
                     static_cast<long long>(fault.line), static_cast<long long>(fault.column),
                     fault_character_name(fault).c_str());
        return 1;
    }
    if (!write_all_bytes(STDOUT_FILENO, reinterpret_cast<const unsigned char*>(out.data()), out.size())) {
        std::fprintf(stderr, "ovrelwrite: standard output: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}
