#pragma once

// A fresh editor on a fake PC, without a terminal, for one fuzz input.
void fuzz_editor_fresh();
// Queues abort keys, so that a macro that never ends is stopped at the
// keyboard poll between its lines.
void fuzz_editor_queue_aborts(int count);
