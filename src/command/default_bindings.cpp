#include "command/command_state.h"

#include <iterator>

#include "command/commands.h"
#include "text/undo.h"

namespace {

struct DefaultBinding {
    KeyCode code;
    CommandFunction command;
};

// The start-up bindings in table order.
const DefaultBinding kDefaultBindings[] = {
    {0x0141, beginning_of_line},   // ^A
    {0x0142, backward_character},   // ^B
    {0x0143, insert_space},   // ^C
    {0x0144, delete_next_character},   // ^D
    {0x0145, end_of_line},   // ^E
    {0x0146, forward_character},   // ^F
    {0x0147, abort_command},   // ^G
    {0x0148, delete_previous_character},   // ^H
    {0x0149, handle_tab},   // ^I
    {0x014A, newline_and_indent},   // ^J
    {0x014B, kill_to_end_of_line},   // ^K
    {0x014C, clear_and_redraw},   // ^L
    {0x014D, newline},   // ^M
    {0x014E, next_line},   // ^N
    {0x014F, open_line},   // ^O
    {0x0150, previous_line},   // ^P
    {0x0151, quote_character},   // ^Q
    {0x0152, search_reverse},   // ^R
    {0x0153, search_forward},   // ^S
    {0x0154, transpose_characters},   // ^T
    {0x0155, universal_argument},   // ^U
    {0x0156, next_page},   // ^V
    {0x0157, kill_region},   // ^W
    {0x0158, ctlx_prefix},   // ^X
    {0x0159, yank},   // ^Y
    {0x015A, previous_page},   // ^Z
    {0x015F, undo},   // ^_ (Ctrl-/ sends it too)
    {0x015B, meta_prefix},   // ^[
    {0x0542, list_buffers},   // ^X^B
    {0x0543, exit_ovrel},   // ^X^C
    {0x0544, detab_line},   // ^X^D
    {0x0545, entab_line},   // ^X^E
    {0x0546, find_file},   // ^X^F
    {0x0549, insert_file},   // ^X^I
    {0x054B, macro_to_key},   // ^X^K
    {0x054C, case_region_lower},   // ^X^L
    {0x054D, delete_mode},   // ^X^M
    {0x054E, move_window_down},   // ^X^N
    {0x054F, delete_blank_lines},   // ^X^O
    {0x0550, move_window_up},   // ^X^P
    {0x0552, read_file},   // ^X^R
    {0x0553, save_file},   // ^X^S
    {0x0554, trim_line},   // ^X^T
    {0x0555, case_region_upper},   // ^X^U
    {0x0556, view_file},   // ^X^V
    {0x0557, write_file},   // ^X^W
    {0x0558, exchange_point_and_mark},   // ^X^X
    {0x055A, shrink_window},   // ^X^Z
    {0x043F, describe_key},   // ^X?
    {0x0421, shell_command},   // ^X!
    {0x0440, pipe_command},   // ^X@
    {0x0423, filter_buffer},   // ^X#
    {0x0424, execute_program},   // ^X$
    {0x043D, buffer_position},   // ^X=
    {0x0428, begin_macro},   // ^X(
    {0x0429, end_macro},   // ^X)
    {0x043C, narrow_to_region},   // ^X<
    {0x043E, widen_from_region},   // ^X>
    {0x045E, grow_window},   // ^X^
    {0x0420, remove_mark},   // ^X(space)
    {0x0430, delete_window},   // ^X0
    {0x0431, delete_other_windows},   // ^X1
    {0x0432, split_current_window},   // ^X2
    {0x0441, set},   // ^XA
    {0x0442, select_buffer},   // ^XB
    {0x0443, i_shell},   // ^XC
    {0x0445, execute_macro},   // ^XE
    {0x0446, set_fill_column},   // ^XF
    {0x0447, display},   // ^XG
    {0x044B, delete_buffer},   // ^XK
    {0x044D, add_mode},   // ^XM
    {0x044E, change_file_name},   // ^XN
    {0x044F, next_window},   // ^XO
    {0x0450, previous_window},   // ^XP
    {0x0452, reverse_incremental_search},   // ^XR
    {0x0453, incremental_search},   // ^XS
    {0x0457, resize_window},   // ^XW
    {0x0455, undo},   // ^XU
    {0x0458, next_buffer},   // ^XX
    {0x045A, grow_window},   // ^XZ
    {0x0343, count_words},   // M-^C
    {0x0345, execute_procedure},   // M-^E
    {0x0346, goto_matching_fence},   // M-^F
    {0x0347, goto_mark},   // M-^G
    {0x0348, delete_previous_word},   // M-^H
    {0x034B, unbind_key},   // M-^K
    {0x034C, redraw_display},   // M-^L
    {0x034D, delete_global_mode},   // M-^M
    {0x034E, name_buffer},   // M-^N
    {0x0352, query_replace_string},   // M-^R
    {0x0353, execute_file},   // M-^S
    {0x0356, scroll_next_down},   // M-^V
    {0x0357, kill_paragraph},   // M-^W
    {0x0358, execute_command_line},   // M-^X
    {0x035A, scroll_next_up},   // M-^Z
    {0x0220, set_mark},   // M-(space)
    {0x023F, help},   // M-?
    {0x0221, redraw_display},   // M-!
    {0x022E, set_mark},   // M-.
    {0x023E, end_of_file},   // M->
    {0x023C, beginning_of_file},   // M-<
    {0x027E, unmark_buffer},   // M-~
    {0x0241, apropos},   // M-A
    {0x0242, previous_word},   // M-B
    {0x0243, case_word_capitalize},   // M-C
    {0x0244, delete_next_word},   // M-D
    {0x0245, set_encryption_key},   // M-E
    {0x0246, next_word},   // M-F
    {0x0247, goto_line},   // M-G
    {0x024B, bind_to_key},   // M-K
    {0x024C, case_word_lower},   // M-L
    {0x024D, add_global_mode},   // M-M
    {0x024E, next_paragraph},   // M-N
    {0x0250, previous_paragraph},   // M-P
    {0x0251, fill_paragraph},   // M-Q
    {0x0252, replace_string},   // M-R
    {0x0255, case_word_upper},   // M-U
    {0x0256, previous_page},   // M-V
    {0x0257, copy_region},   // M-W
    {0x0258, execute_named_command},   // M-X
    {0x025A, quick_exit},   // M-Z
    {0x025F, redo},   // M-_
    {0x027F, delete_previous_word},   // M-DEL
    {0x1061, mouse_move_down},   // MSa
    {0x1062, mouse_move_up},   // MSb
    {0x1065, mouse_region_down},   // MSe
    {0x1066, mouse_region_up},   // MSf
    {0x1031, mouse_resize_screen},   // MS1
    {0x4053, hunt_forward},   // A-S
    {0x4052, hunt_backward},   // A-R
    {0x083C, beginning_of_file},   // FN<
    {0x0850, previous_line},   // FNP
    {0x085A, previous_page},   // FNZ
    {0x0842, backward_character},   // FNB
    {0x0846, forward_character},   // FNF
    {0x083E, end_of_file},   // FN>
    {0x084E, next_line},   // FNN
    {0x0856, next_page},   // FNV
    {0x0843, insert_space},   // FNC
    {0x0844, delete_next_character},   // FND
    {0x0942, previous_word},   // FN^B
    {0x0946, next_word},   // FN^F
    {0x095A, previous_paragraph},   // FN^Z
    {0x0956, next_paragraph},   // FN^V
    {0x2831, execute_macro_1},   // S-FN1
    {0x2832, execute_macro_2},   // S-FN2
    {0x2833, execute_macro_3},   // S-FN3
    {0x2834, execute_macro_4},   // S-FN4
    {0x2835, execute_macro_5},   // S-FN5
    {0x2836, execute_macro_6},   // S-FN6
    {0x2837, execute_macro_7},   // S-FN7
    {0x2838, execute_macro_8},   // S-FN8
    {0x2839, execute_macro_9},   // S-FN9
    {0x2830, execute_macro_10},   // S-FN0
    {0x007F, delete_previous_character},   // DEL
    {0x0224, spell_word},   // M-$, as in Emacs
};

static_assert(std::size(kDefaultBindings) == ORIGINAL_DEFAULT_BINDINGS + ADDED_DEFAULT_BINDINGS,
              "a default binding added or removed changes ADDED_DEFAULT_BINDINGS");

} // namespace

std::array<KeyBinding, KEY_TABLE_SIZE> default_key_table()
{
    std::array<KeyBinding, KEY_TABLE_SIZE> table{};
    int i = 0;
    for (const DefaultBinding& d : kDefaultBindings)
        table[i++] = KeyBinding{d.code, BINDING_COMMAND, d.command, nullptr};
    table[i] = KeyBinding{0, BINDING_END, nullptr, nullptr};
    return table;
}

KeyBinding default_hook(CommandFunction command)
{
    return KeyBinding{0, BINDING_COMMAND, command, nullptr};
}

CommandFunction default_wrap_hook() { return wrap_word; }
CommandFunction default_nop_hook() { return nop; }
