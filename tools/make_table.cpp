// Prints the Ethiopic input tables that UTF-8 buffers add, for
// scripts/make-table: --markdown (README) or --manual (the manual page).
#include <cstdio>
#include <cstring>

#include "command/typing_tables.h"

int main(int argc, char** argv)
{
    const bool manual = argc > 1 && std::strcmp(argv[1], "--manual") == 0;
    std::fputs(added_typing_tables(manual ? TableForm::Manual : TableForm::Markdown).c_str(),
               stdout);
    return 0;
}
