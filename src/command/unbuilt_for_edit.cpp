// Stand-ins until the command loop's settings land; a real definition
// elsewhere replaces each weak one.
#include "command/command_loop.h"
#include "command/commands.h"

namespace {
struct LoopStandIn {
    int this_flags = 0;
    int last_flags = 0;
    int fill = 72;
    int global_modes = 0;
};
LoopStandIn& stand_in()
{
    static LoopStandIn s;
    return s;
}
}  // namespace

[[gnu::weak]] int this_command_flags() { return stand_in().this_flags; }
[[gnu::weak]] void set_this_command_flags(int flags) { stand_in().this_flags = flags; }
[[gnu::weak]] int last_command_flags() { return stand_in().last_flags; }
[[gnu::weak]] void set_last_command_flags(int flags) { stand_in().last_flags = flags; }
[[gnu::weak]] int fill_column() { return stand_in().fill; }
[[gnu::weak]] void set_fill_column_value(int column) { stand_in().fill = column; }
[[gnu::weak]] void set_global_modes(int modes) { stand_in().global_modes = modes; }
[[gnu::weak]] void ring_bell() {}
// The wrap hook's default binding is wrap-word.
[[gnu::weak]] Status execute_hook(Hook which)
{
    return which == Hook::Wrap ? wrap_word(FALSE, 1) : TRUE;
}
