// Commands not built yet: each says so and fails. A real definition
// elsewhere replaces the weak one here.
#include "command/commands.h"
#include "command/unbuilt.h"

// Gives a linkable body to macro commands that have none yet, so that code naming them still
// builds. Each function passes a hyphenated command name to unbuilt_command and returns its
// status; the two ints are unnamed because nothing here reads them. No state is shared and the
// calls need no order. The text is written apart from the function name, so renaming a command
// means changing both. A replacement needs the same name and the same (int, int) parameters: with
// other parameters C++ takes it for a separate overload, and the weak function stays in use.
[[gnu::weak]] Status describe_functions(int, int) { return unbuilt_command("describe-functions"); }
[[gnu::weak]] Status describe_variables(int, int) { return unbuilt_command("describe-variables"); }
// variables.cpp defines display(int, int) without the weak mark, so when both objects are linked
// that definition is the one called. Both must really take part in the link: a linker does not
// normally fetch a member of a static library just to replace a weak definition it already has.
[[gnu::weak]] Status display(int, int) { return unbuilt_command("display"); }
[[gnu::weak]] Status execute_buffer(int, int) { return unbuilt_command("execute-buffer"); }
[[gnu::weak]] Status execute_command_line(int, int) { return unbuilt_command("execute-command-line"); }
[[gnu::weak]] Status execute_file(int, int) { return unbuilt_command("execute-file"); }
// The numbered commands run from 1 to 40 but are sorted as text, not by value: 1, then 10 to 19,
// then 2, then 20 to 29, and so on. The number in the function name and the one in the text must
// agree, or the command is reported under another number.
[[gnu::weak]] Status execute_macro_1(int, int) { return unbuilt_command("execute-macro-1"); }
[[gnu::weak]] Status execute_macro_10(int, int) { return unbuilt_command("execute-macro-10"); }
[[gnu::weak]] Status execute_macro_11(int, int) { return unbuilt_command("execute-macro-11"); }
[[gnu::weak]] Status execute_macro_12(int, int) { return unbuilt_command("execute-macro-12"); }
[[gnu::weak]] Status execute_macro_13(int, int) { return unbuilt_command("execute-macro-13"); }
[[gnu::weak]] Status execute_macro_14(int, int) { return unbuilt_command("execute-macro-14"); }
[[gnu::weak]] Status execute_macro_15(int, int) { return unbuilt_command("execute-macro-15"); }
[[gnu::weak]] Status execute_macro_16(int, int) { return unbuilt_command("execute-macro-16"); }
[[gnu::weak]] Status execute_macro_17(int, int) { return unbuilt_command("execute-macro-17"); }
[[gnu::weak]] Status execute_macro_18(int, int) { return unbuilt_command("execute-macro-18"); }
[[gnu::weak]] Status execute_macro_19(int, int) { return unbuilt_command("execute-macro-19"); }
[[gnu::weak]] Status execute_macro_2(int, int) { return unbuilt_command("execute-macro-2"); }
[[gnu::weak]] Status execute_macro_20(int, int) { return unbuilt_command("execute-macro-20"); }
[[gnu::weak]] Status execute_macro_21(int, int) { return unbuilt_command("execute-macro-21"); }
[[gnu::weak]] Status execute_macro_22(int, int) { return unbuilt_command("execute-macro-22"); }
[[gnu::weak]] Status execute_macro_23(int, int) { return unbuilt_command("execute-macro-23"); }
[[gnu::weak]] Status execute_macro_24(int, int) { return unbuilt_command("execute-macro-24"); }
[[gnu::weak]] Status execute_macro_25(int, int) { return unbuilt_command("execute-macro-25"); }
[[gnu::weak]] Status execute_macro_26(int, int) { return unbuilt_command("execute-macro-26"); }
[[gnu::weak]] Status execute_macro_27(int, int) { return unbuilt_command("execute-macro-27"); }
[[gnu::weak]] Status execute_macro_28(int, int) { return unbuilt_command("execute-macro-28"); }
[[gnu::weak]] Status execute_macro_29(int, int) { return unbuilt_command("execute-macro-29"); }
[[gnu::weak]] Status execute_macro_3(int, int) { return unbuilt_command("execute-macro-3"); }
[[gnu::weak]] Status execute_macro_30(int, int) { return unbuilt_command("execute-macro-30"); }
[[gnu::weak]] Status execute_macro_31(int, int) { return unbuilt_command("execute-macro-31"); }
[[gnu::weak]] Status execute_macro_32(int, int) { return unbuilt_command("execute-macro-32"); }
[[gnu::weak]] Status execute_macro_33(int, int) { return unbuilt_command("execute-macro-33"); }
[[gnu::weak]] Status execute_macro_34(int, int) { return unbuilt_command("execute-macro-34"); }
[[gnu::weak]] Status execute_macro_35(int, int) { return unbuilt_command("execute-macro-35"); }
[[gnu::weak]] Status execute_macro_36(int, int) { return unbuilt_command("execute-macro-36"); }
[[gnu::weak]] Status execute_macro_37(int, int) { return unbuilt_command("execute-macro-37"); }
[[gnu::weak]] Status execute_macro_38(int, int) { return unbuilt_command("execute-macro-38"); }
[[gnu::weak]] Status execute_macro_39(int, int) { return unbuilt_command("execute-macro-39"); }
[[gnu::weak]] Status execute_macro_4(int, int) { return unbuilt_command("execute-macro-4"); }
// The highest number sits here, between 4 and 5, because of the text order; the list does not end
// with it.
[[gnu::weak]] Status execute_macro_40(int, int) { return unbuilt_command("execute-macro-40"); }
[[gnu::weak]] Status execute_macro_5(int, int) { return unbuilt_command("execute-macro-5"); }
[[gnu::weak]] Status execute_macro_6(int, int) { return unbuilt_command("execute-macro-6"); }
[[gnu::weak]] Status execute_macro_7(int, int) { return unbuilt_command("execute-macro-7"); }
[[gnu::weak]] Status execute_macro_8(int, int) { return unbuilt_command("execute-macro-8"); }
[[gnu::weak]] Status execute_macro_9(int, int) { return unbuilt_command("execute-macro-9"); }
[[gnu::weak]] Status execute_named_command(int, int) { return unbuilt_command("execute-named-command"); }
[[gnu::weak]] Status execute_procedure(int, int) { return unbuilt_command("execute-procedure"); }
// As with display, the unmarked set(int, int) in variables.cpp takes over when linked. That one
// does read its parameters: with a non-zero flag, count becomes the value to store.
[[gnu::weak]] Status set(int, int) { return unbuilt_command("set"); }
[[gnu::weak]] Status store_macro(int, int) { return unbuilt_command("store-macro"); }
[[gnu::weak]] Status store_procedure(int, int) { return unbuilt_command("store-procedure"); }
