#pragma once

// The result of every command and of most editing operations.
enum [[nodiscard]] Status : int { FALSE = 0, TRUE = 1, ABORT = 2 };

// A command: flag is TRUE when a numeric argument was given, count is the
// argument (1 without one).
using CommandFunction = Status (*)(int flag, int count);
