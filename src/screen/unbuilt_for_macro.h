#pragma once
// The mouse commands' switch the macro language reads and sets, declared
// here until their own header carries it.

bool diagonal_drag();                 // $diagflag
void set_diagonal_drag(bool on);
