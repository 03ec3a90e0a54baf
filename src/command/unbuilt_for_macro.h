#pragma once
// Command-loop state the macro language sets, declared here until the
// command subsystem's own headers carry it.

// A command line run from a macro sees the previous macro command as its
// predecessor.
void set_last_command_flags(int flags);
