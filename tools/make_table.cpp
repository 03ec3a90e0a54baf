// Prints the Ethiopic input tables that UTF-8 buffers add, for
// scripts/make-table: markdown (README), --manual (the manual page) or
// --plain (the help file); --sera FILE.mim: each key sequence of the m17n
// method's map, a tab, and what typing it through the editor's input code
// gives, one a line.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <regex>
#include <string>

#include "base/utf8.h"
#include "command/typing_tables.h"
#include "input_method/input_method.h"

namespace {

int sera_table(const char* path)
{
    std::ifstream in(path);
    if (!in || input_method_open("am-sera") != InputMethodOpen::Opened) {
        std::fprintf(stderr, "make_table: needs libm17n and %s\n", path);
        return 1;
    }
    // A map entry: ("keys" ...), a backslash quoting the next character.
    const std::regex entry(R"re(^\s*\("((?:[^"\\]|\\.)*)"\s)re");
    std::string line;
    while (std::getline(in, line)) {
        std::smatch m;
        if (!std::regex_search(line, m, entry))
            continue;
        std::string keys;
        for (size_t i = 0; i < m[1].str().size(); ++i) {
            const char c = m[1].str()[i];
            keys += c == '\\' && i + 1 < m[1].str().size() ? m[1].str()[++i] : c;
        }
        std::printf("%s\t%s\n", keys.c_str(), utf8_of(input_method_type(keys)).c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && std::strcmp(argv[1], "--sera") == 0)
        return sera_table(argv[2]);
    TableForm form = TableForm::Markdown;
    if (argc > 1 && std::strcmp(argv[1], "--manual") == 0)
        form = TableForm::Manual;
    else if (argc > 1 && std::strcmp(argv[1], "--plain") == 0)
        form = TableForm::Plain;
    std::fputs(added_typing_tables(form).c_str(), stdout);
    return 0;
}
