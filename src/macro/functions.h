#pragma once

// The macro language's random generator (&rnd); 16-bit results.
int next_random();
