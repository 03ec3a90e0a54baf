#pragma once

// Hands the real terminal to a child program (cooked mode, main screen,
// mouse and paste reporting off) and takes it back (raw mode again).
void host_suspend_for_child();
void host_resume_after_child();
// While the terminal is handed over: shows text after the child's output and
// waits for one key. False when the host cannot (the caller then pauses on
// the message line).
bool host_pause_for_child(const char* text);
