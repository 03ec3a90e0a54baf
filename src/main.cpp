#include "command/command_loop.h"

int main(int argc, char** argv)
{
    return editor_main(argc, argv);
}
