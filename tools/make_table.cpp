// Prints the Ethiopic input tables that UTF-8 buffers add, for
// scripts/make-table: markdown (README), --manual (the manual page) or
// --plain (the help file).
#include <cstdio>
#include <cstring>

#include "command/typing_tables.h"

int main(int argc, char** argv)
{
    TableForm form = TableForm::Markdown;
    if (argc > 1 && std::strcmp(argv[1], "--manual") == 0)
        form = TableForm::Manual;
    else if (argc > 1 && std::strcmp(argv[1], "--plain") == 0)
        form = TableForm::Plain;
    std::fputs(added_typing_tables(form).c_str(), stdout);
    return 0;
}
