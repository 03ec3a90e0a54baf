// ovrelwrite --convert: standard input to standard output, needing no
// terminal; all 256 bytes survive the round trip under both shipped maps.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "command/encoding_choice.h"
#include "editor_state.h"
#include "files/temp_dir.h"

namespace {

// What one run left behind; status is the exit code, or -1 if the program didn't exit normally.
struct Filtered {
    int status;
    std::string out;
    std::string err;
};

// Runs the real binary through the shell with all three streams redirected to files in dir. Since
// args is pasted in unquoted, it can hold several options separated by blanks. Repeated calls with
// one dir overwrite the previous files.
Filtered convert(const TempDir& dir, const std::string& args, const std::string& input)
{
    write_bytes(dir.file("in"), input);
    std::string command = std::string(OVREL_BINARY) + " " + args + " <" + dir.file("in") + " >" +
                          dir.file("out") + " 2>" + dir.file("err");
    int raw = std::system(command.c_str());
    // WEXITSTATUS means something only after WIFEXITED, and -1 can't be mistaken for an exit code
    // of 0 to 255.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_bytes(dir.file("out")), read_bytes(dir.file("err"))};
}

TEST(ConvertFilter, RoundTripOfAll256BytesUnderBothMaps)
{
    TempDir dir;
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    // The second run must use the same font as the first, as the map decides which character each
    // byte stands for.
    for (const char* font : {"ethiopic", "latin"}) {
        Filtered there = convert(dir, std::string("--convert=utf-8 --font=") + font, all);
        ASSERT_EQ(there.status, 0) << font << ": " << there.err;
        EXPECT_GT(there.out.size(), all.size()) << font;
        Filtered back = convert(dir, std::string("--convert=codepage --font=") + font, there.out);
        ASSERT_EQ(back.status, 0) << font << ": " << back.err;
        EXPECT_EQ(back.out, all) << font;
    }
}

TEST(ConvertFilter, TheMapDecidesWhatALetterIs)
{
    TempDir dir;
    // Under the Ethiopic map the ASCII letters m, n and w are themselves syllables, while the
    // blank and the line end pass through.
    EXPECT_EQ(convert(dir, "--convert=utf-8 --font=ethiopic", "mn nw\n").out, "ምን ንው\n");
    EXPECT_EQ(convert(dir, "--convert=utf-8 --font=latin", "mn nw\n").out, "mn nw\n");
}

TEST(ConvertFilter, UnconvertibleCharacterWritesNothingAndNamesItsPlace)
{
    TempDir dir;
    // The column counts characters, not bytes: two syllables come before the full stop, so it is
    // at 3, though its first byte is the seventh. The first line converts, yet none of it is
    // written.
    Filtered r = convert(dir, "--convert=codepage", "ሰላም\nነው። ቤት\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("line 2, column 3: U+1362"), std::string::npos) << r.err;
}

TEST(ConvertFilter, BadValueIsRefused)
{
    TempDir dir;
    Filtered r = convert(dir, "--convert=latin1", "x");
    // A bad option value exits with 2, unlike text that can't be converted, which exits with 1.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("utf-8 or codepage"), std::string::npos) << r.err;
}

TEST(EncodingChoice, LocaleNamesUtf8)
{
    // The spelling of the codeset may vary in case and hyphen, and a modifier may follow it; a
    // name without a codeset isn't taken as UTF-8.
    struct { const char* name; bool utf8; } cases[] = {
        {"C.UTF-8", true}, {"am_ET.utf8", true}, {"en_US.UTF-8@euro", true},
        {"C", false}, {"POSIX", false}, {"am_ET", false}, {"en_US.ISO-8859-1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(locale_is_utf8(c.name), c.utf8) << c.name;
}

// The option wins over the variable, the variable over the locale.
TEST(EncodingChoice, OptionThenVariableThenLocale)
{
    struct Case {
        const char* lc_all;
        const char* variable;     // nullptr: unset
        const char* option;       // nullptr: none
        bool ok;
        bool detect;
        Encoding default_encoding;
    };
    // In the fourth row auto overrides the variable's utf-8: detection is on again and the default
    // falls back to the locale's. The last row is refused, so its two final fields aren't
    // compared.
    const Case cases[] = {
        {"C.UTF-8", nullptr, nullptr, true, true, Encoding::Utf8},
        {"C", nullptr, nullptr, true, true, Encoding::CodePage},
        {"C.UTF-8", "codepage", nullptr, true, false, Encoding::CodePage},
        {"C", "utf-8", "--encoding=auto", true, true, Encoding::CodePage},
        {"C", "codepage", "--encoding=utf-8", true, false, Encoding::Utf8},
        {"C", nullptr, "--encoding=ebcdic", false, true, Encoding::CodePage},
    };
    for (const Case& c : cases) {
        // LC_ALL outranks the other locale variables, so the result doesn't depend on the
        // environment the tests run in.
        setenv("LC_ALL", c.lc_all, 1);
        // Unsetting matters because a value set by an earlier row would still be in the process
        // environment.
        if (c.variable)
            setenv("OVRELWRITE_ENCODING", c.variable, 1);
        else
            unsetenv("OVRELWRITE_ENCODING");
        // argv needs writable characters, so the strings are local copies; a row without an option
        // passes an ordinary file name.
        std::string program = "ovrelwrite";
        std::string option = c.option ? c.option : "file";
        char* argv[] = {program.data(), option.data(), nullptr};
        std::string error;
        EXPECT_EQ(choose_encoding(2, argv, error), c.ok) << c.lc_all << " " << option;
        if (c.ok) {
            EXPECT_EQ(g_editor.text.detect_encoding, c.detect) << c.lc_all << " " << option;
            EXPECT_EQ(g_editor.text.default_encoding, c.default_encoding) << c.lc_all << " " << option;
        } else {
            EXPECT_NE(error.find("ebcdic"), std::string::npos) << error;
        }
    }
    // The environment and g_editor outlive this test, so the last row's settings must not reach
    // the tests that follow.
    unsetenv("LC_ALL");
    unsetenv("OVRELWRITE_ENCODING");
    g_editor.text.detect_encoding = true;
    g_editor.text.default_encoding = Encoding::CodePage;
}

} // namespace
