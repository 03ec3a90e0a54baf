// Stand-ins until the real definitions land; a real definition
// elsewhere replaces each weak one.
#include "edit/point_column.h"

[[gnu::weak]] int point_column(bool) { return 0; }
