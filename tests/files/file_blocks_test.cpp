// Reading and writing across the file layer's block boundaries: lines and
// line ends split between two reads, lines longer than a block, the last
// line without a line end, NUL bytes and a Ctrl-Z in a later block.
#include "files/file_io.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>
#include <unistd.h>

#include "editor_state.h"
#include "files/crypt.h"
#include "files/temp_dir.h"
#include "support/hand_built.h"

namespace {

using Lines = std::vector<std::string>;

struct Read {
    Lines lines;
    int last = FILE_OK;
    int style = LINE_END_NONE;
    bool after_ctrl_z = false;
};

Read read_file(const std::string& path)
{
    Read r;
    EXPECT_EQ(file_open_read(path.c_str()), FILE_OK);
    while ((r.last = file_read_line()) == FILE_OK) {
        const unsigned char* text = file_line_text();
        int32_t n = file_line_length();
        EXPECT_EQ(text[n], 0) << "the line is not terminated";
        r.lines.emplace_back(reinterpret_cast<const char*>(text), static_cast<size_t>(n));
    }
    r.style = file_line_end_style();
    r.after_ctrl_z = file_text_after_ctrl_z();
    EXPECT_EQ(file_close(), FILE_OK);
    return r;
}

// What reading must give, worked out a byte at a time: lines end at LF;
// the first line end decides whether a CR before LF belongs to the text;
// a Ctrl-Z ends the text.
Read expected(const std::string& bytes)
{
    Read r;
    std::string line;
    bool ended_by_z = false;
    size_t i = 0;
    for (; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\x1a') {
            ended_by_z = true;
            break;
        }
        if (c != '\n') {
            line += c;
            continue;
        }
        bool cr = !line.empty() && line.back() == '\r';
        if (r.style == LINE_END_NONE)
            r.style = cr ? LINE_END_CRLF : LINE_END_LF;
        if (cr && r.style == LINE_END_CRLF)
            line.pop_back();
        r.lines.push_back(line);
        line.clear();
    }
    if (!line.empty())
        r.lines.push_back(line);
    r.last = FILE_END;
    r.after_ctrl_z = ended_by_z && i + 1 < bytes.size();
    return r;
}

class FileBlocks : public EditorStateTest {
protected:
    void expect_read_as_worked_out(const std::string& bytes, const std::string& label)
    {
        SCOPED_TRACE(label);
        write_bytes(dir.file("in"), bytes);
        Read got = read_file(dir.file("in"));
        Read want = expected(bytes);
        EXPECT_EQ(got.last, want.last);
        EXPECT_EQ(got.style, want.style);
        EXPECT_EQ(got.after_ctrl_z, want.after_ctrl_z);
        ASSERT_EQ(got.lines.size(), want.lines.size());
        for (size_t i = 0; i < want.lines.size(); ++i)
            ASSERT_EQ(got.lines[i], want.lines[i]) << "line " << i;
    }

    TempDir dir;
};

constexpr size_t kBlock = FILE_BLOCK_BYTES;

// A filler line of n bytes (no line end) made of plain and code-page bytes.
std::string filler(size_t n)
{
    std::string s(n, 'a');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>(i % 7 == 0 ? 0x8e : 'a' + i % 26);
    return s;
}

struct Boundary {
    const char* name;
    long shift;          // where the tail starts, relative to the block end
    std::string tail;    // bytes placed there
};

// Each case puts its tail so that the block boundary falls inside it.
const Boundary kBoundaries[] = {
    {"crlf_split_between_reads", -1, "\r\nnext\r\n"},
    {"crlf_just_before_boundary", -2, "\r\nnext\r\n"},
    {"crlf_just_after_boundary", 0, "\r\nnext\r\n"},
    {"lf_is_last_byte_of_block", -1, "\nnext\n"},
    {"nul_bytes_across_boundary", -2, std::string("\0\0\0\0\r\n", 6)},
    {"ctrl_z_first_byte_of_next_block", 0, "\x1a" "after"},
    {"ctrl_z_last_byte_of_block", -1, "\x1a" "after"},
    {"ctrl_z_ends_file_in_next_block", 0, "\x1a"},
    {"final_line_without_end_across", -3, "abcdef"},
    {"cr_alone_at_the_very_end", -1, "\r"},
};

class FileBlockBoundary : public FileBlocks, public testing::WithParamInterface<Boundary> {};

TEST_P(FileBlockBoundary, ReadsAsIfByteByByte)
{
    const Boundary& b = GetParam();
    // A first short CR LF line sets the style; the long one ends at the shift.
    std::string head = "first\r\n";
    std::string bytes = head + filler(kBlock + static_cast<size_t>(b.shift) - head.size()) + b.tail;
    expect_read_as_worked_out(bytes, b.name);
}

INSTANTIATE_TEST_SUITE_P(Files, FileBlockBoundary, testing::ValuesIn(kBoundaries),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileBlocks, LinesOfEveryLengthAroundTheBlockSizeReadWhole)
{
    // One megabyte line, then lines one shorter and longer than a block.
    for (size_t n : {size_t{1} << 20, kBlock - 1, kBlock, kBlock + 1, 3 * kBlock + 5}) {
        std::string bytes = filler(n) + "\r\n" + filler(n / 3) + "\r\nend";
        expect_read_as_worked_out(bytes, "length " + std::to_string(n));
    }
}

TEST_F(FileBlocks, MixedTextOverManyBlocksMatchesTheByteRule)
{
    // Deterministic pseudo-random text rich in line ends, NULs and CRs.
    uint32_t state = 12345;
    auto next = [&] {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7fff;
    };
    const char alphabet[] = {'a', 'b', ' ', '\r', '\n', '\0', '\x8e', '\xfd', '\t'};
    for (bool lf_first : {false, true}) {
        std::string bytes = lf_first ? "lf\n" : "crlf\r\n";
        while (bytes.size() < 3 * kBlock + 777) {
            unsigned r = next();
            if (r % 50 == 0)
                bytes += filler(r % 3000);
            else
                bytes += alphabet[r % sizeof alphabet];
        }
        expect_read_as_worked_out(bytes, lf_first ? "lf first" : "crlf first");
    }
}

TEST_F(FileBlocks, LongLinesWriteBackByteForByte)
{
    Lines lines = {filler(3 * kBlock + 11), "", filler(kBlock - 1), filler(5)};
    ASSERT_EQ(file_open_write(dir.file("out").c_str()), FILE_OK);
    file_set_lf_line_ends(false);
    for (const auto& l : lines)
        ASSERT_EQ(file_write_line(reinterpret_cast<const unsigned char*>(l.data()),
                                  static_cast<int32_t>(l.size())),
                  FILE_OK);
    ASSERT_EQ(file_close(), FILE_OK);
    std::string want;
    for (const auto& l : lines)
        want += l + "\r\n";
    EXPECT_EQ(read_bytes(dir.file("out")), want);
}

// A full disk under a line longer than the block, which goes out from
// where it lies: the write fails and says so, short line or long.
TEST_F(FileBlocks, AFullDiskFailsTheLongLineAndTheShort)
{
    if (::access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    for (size_t n : {size_t{5}, 3 * kBlock + 11}) {
        ASSERT_EQ(file_open_write("/dev/full"), FILE_OK);
        std::string line = filler(n);
        int status = file_write_line(reinterpret_cast<const unsigned char*>(line.data()),
                                     static_cast<int32_t>(line.size()));
        if (status == FILE_OK)
            status = file_close();
        else
            (void)file_close();
        EXPECT_EQ(status, FILE_ERROR) << n;
    }
}

TEST_F(FileBlocks, CipherRunsOnTheWholeTextAcrossBlocks)
{
    // Written in pieces of a block, the text must be enciphered exactly as
    // one run over all of it, and the buffer's copy left plain.
    std::string line = filler(2 * kBlock + 100);
    cipher_reset(77);
    set_crypt_active(true);
    ASSERT_EQ(file_open_write(dir.file("crypt").c_str()), FILE_OK);
    ASSERT_EQ(file_write_line(reinterpret_cast<const unsigned char*>(line.data()),
                              static_cast<int32_t>(line.size())),
              FILE_OK);
    ASSERT_EQ(file_close(), FILE_OK);
    set_crypt_active(false);
    EXPECT_EQ(line, filler(2 * kBlock + 100));

    std::string want = line;
    cipher_reset(77);
    cipher_run(reinterpret_cast<unsigned char*>(want.data()), static_cast<int32_t>(want.size()));
    EXPECT_EQ(read_bytes(dir.file("crypt")), want + "\r\n");
}

} // namespace
