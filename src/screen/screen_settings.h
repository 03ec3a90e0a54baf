#pragma once

// The screen switches and colours the macro language and other subsystems
// read and set.

bool discmd();                    // $discmd: messages are shown
void set_discmd(bool on);
bool modeflag();                  // $modeflag: windows have mode lines
void set_modeflag(bool on);       // the caller marks all windows
bool display_input();             // $disinp: typed string input is echoed
void set_display_input(bool on);
bool sscroll();                   // $sscroll: smooth scrolling
void set_sscroll(bool on);
bool hscroll();                   // $hscroll: whole windows scroll sideways
void set_hscroll(bool on);        // also resets the extended line's left bound
int hjump();                      // $hjump: columns per sideways step
void set_hjump(int columns);      // kept between 1 and columns - 1

int global_foreground();          // colours of a cleared screen and new windows
int global_background();
void set_global_foreground(int colour);
void set_global_background(int colour);

// Column of the message-line cursor; prompts advance it as they echo.
int message_column();
void set_message_column(int column);
// First column shown on the extended point line (0 when not extended).
int left_bound();
// Replaces the text of $lastmesg (cut to 127 characters).
void set_last_message(const char* text);
