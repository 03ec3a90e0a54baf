#pragma once
#include "base/status.h"

// Every command of the command table, by subsystem.

// text
Status change_screen_size(int flag, int count);
Status change_screen_width(int flag, int count);
Status clear_and_redraw(int flag, int count);
Status delete_buffer(int flag, int count);
Status delete_other_windows(int flag, int count);
Status delete_window(int flag, int count);
Status grow_window(int flag, int count);
Status insert_space(int flag, int count);
Status list_buffers(int flag, int count);
Status move_window_down(int flag, int count);
Status move_window_up(int flag, int count);
Status name_buffer(int flag, int count);
Status next_buffer(int flag, int count);
Status next_window(int flag, int count);
Status previous_window(int flag, int count);
Status redraw_display(int flag, int count);
Status resize_window(int flag, int count);
Status restore_window(int flag, int count);
Status save_window(int flag, int count);
Status scroll_next_down(int flag, int count);
Status scroll_next_up(int flag, int count);
Status select_buffer(int flag, int count);
Status shrink_window(int flag, int count);
Status split_current_window(int flag, int count);
Status unmark_buffer(int flag, int count);
Status yank(int flag, int count);

// command
Status abort_command(int flag, int count);
Status apropos(int flag, int count);
Status begin_macro(int flag, int count);
Status bind_to_key(int flag, int count);
Status ctlx_prefix(int flag, int count);
Status describe_bindings(int flag, int count);
Status describe_key(int flag, int count);
Status end_macro(int flag, int count);
Status execute_macro(int flag, int count);
Status exit_ovrel(int flag, int count);
Status help(int flag, int count);
Status macro_to_key(int flag, int count);
Status meta_prefix(int flag, int count);
Status nop(int flag, int count);
Status quick_exit(int flag, int count);
Status unbind_key(int flag, int count);
Status universal_argument(int flag, int count);

// screen
Status update_screen(int flag, int count);

// mouse
Status mouse_move_down(int flag, int count);
Status mouse_move_up(int flag, int count);
Status mouse_region_down(int flag, int count);
Status mouse_region_up(int flag, int count);
Status mouse_resize_screen(int flag, int count);

// edit
Status add_global_mode(int flag, int count);
Status add_mode(int flag, int count);
Status backward_character(int flag, int count);
Status beginning_of_file(int flag, int count);
Status beginning_of_line(int flag, int count);
Status buffer_position(int flag, int count);
Status case_region_lower(int flag, int count);
Status case_region_upper(int flag, int count);
Status case_word_capitalize(int flag, int count);
Status case_word_lower(int flag, int count);
Status case_word_upper(int flag, int count);
Status clear_message_line(int flag, int count);
Status copy_region(int flag, int count);
Status count_words(int flag, int count);
Status delete_blank_lines(int flag, int count);
Status delete_global_mode(int flag, int count);
Status delete_mode(int flag, int count);
Status delete_next_character(int flag, int count);
Status delete_next_word(int flag, int count);
Status delete_previous_character(int flag, int count);
Status delete_previous_word(int flag, int count);
Status detab_line(int flag, int count);
Status end_of_file(int flag, int count);
Status end_of_line(int flag, int count);
Status end_of_word(int flag, int count);
Status entab_line(int flag, int count);
Status exchange_point_and_mark(int flag, int count);
Status fill_paragraph(int flag, int count);
Status forward_character(int flag, int count);
Status goto_line(int flag, int count);
Status goto_mark(int flag, int count);
Status goto_matching_fence(int flag, int count);
Status handle_tab(int flag, int count);
Status insert_string(int flag, int count);
Status kill_paragraph(int flag, int count);
Status kill_region(int flag, int count);
Status kill_to_end_of_line(int flag, int count);
Status narrow_to_region(int flag, int count);
Status newline(int flag, int count);
Status newline_and_indent(int flag, int count);
Status next_line(int flag, int count);
Status next_page(int flag, int count);
Status next_paragraph(int flag, int count);
Status next_word(int flag, int count);
Status open_line(int flag, int count);
Status overwrite_string(int flag, int count);
Status previous_line(int flag, int count);
Status previous_page(int flag, int count);
Status previous_paragraph(int flag, int count);
Status previous_word(int flag, int count);
Status write_message(int flag, int count);
Status quote_character(int flag, int count);
Status remove_mark(int flag, int count);
Status set_fill_column(int flag, int count);
Status set_mark(int flag, int count);
Status transpose_characters(int flag, int count);
Status trim_line(int flag, int count);
Status widen_from_region(int flag, int count);
Status wrap_word(int flag, int count);

// search
Status hunt_backward(int flag, int count);
Status hunt_forward(int flag, int count);
Status incremental_search(int flag, int count);
Status query_replace_string(int flag, int count);
Status replace_string(int flag, int count);
Status reverse_incremental_search(int flag, int count);
Status search_forward(int flag, int count);
Status search_reverse(int flag, int count);

// files
Status change_file_name(int flag, int count);
Status find_file(int flag, int count);
Status insert_file(int flag, int count);
Status read_file(int flag, int count);
Status save_file(int flag, int count);
Status set_encryption_key(int flag, int count);
Status view_file(int flag, int count);
Status write_file(int flag, int count);

// macro
Status describe_functions(int flag, int count);
Status describe_variables(int flag, int count);
Status display(int flag, int count);
Status execute_buffer(int flag, int count);
Status execute_command_line(int flag, int count);
Status execute_file(int flag, int count);
Status execute_macro_1(int flag, int count);
Status execute_macro_10(int flag, int count);
Status execute_macro_11(int flag, int count);
Status execute_macro_12(int flag, int count);
Status execute_macro_13(int flag, int count);
Status execute_macro_14(int flag, int count);
Status execute_macro_15(int flag, int count);
Status execute_macro_16(int flag, int count);
Status execute_macro_17(int flag, int count);
Status execute_macro_18(int flag, int count);
Status execute_macro_19(int flag, int count);
Status execute_macro_2(int flag, int count);
Status execute_macro_20(int flag, int count);
Status execute_macro_21(int flag, int count);
Status execute_macro_22(int flag, int count);
Status execute_macro_23(int flag, int count);
Status execute_macro_24(int flag, int count);
Status execute_macro_25(int flag, int count);
Status execute_macro_26(int flag, int count);
Status execute_macro_27(int flag, int count);
Status execute_macro_28(int flag, int count);
Status execute_macro_29(int flag, int count);
Status execute_macro_3(int flag, int count);
Status execute_macro_30(int flag, int count);
Status execute_macro_31(int flag, int count);
Status execute_macro_32(int flag, int count);
Status execute_macro_33(int flag, int count);
Status execute_macro_34(int flag, int count);
Status execute_macro_35(int flag, int count);
Status execute_macro_36(int flag, int count);
Status execute_macro_37(int flag, int count);
Status execute_macro_38(int flag, int count);
Status execute_macro_39(int flag, int count);
Status execute_macro_4(int flag, int count);
Status execute_macro_40(int flag, int count);
Status execute_macro_5(int flag, int count);
Status execute_macro_6(int flag, int count);
Status execute_macro_7(int flag, int count);
Status execute_macro_8(int flag, int count);
Status execute_macro_9(int flag, int count);
Status execute_named_command(int flag, int count);
Status execute_procedure(int flag, int count);
Status set(int flag, int count);
Status store_macro(int flag, int count);
Status store_procedure(int flag, int count);

// system
Status execute_program(int flag, int count);
Status filter_buffer(int flag, int count);
Status convert_encoding(int flag, int count);
Status reread_with_encoding(int flag, int count);
Status i_shell(int flag, int count);
Status pipe_command(int flag, int count);
Status shell_command(int flag, int count);
