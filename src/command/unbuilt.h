#pragma once
#include "status.h"

// Reports that a command is not available yet and returns FALSE.
Status unbuilt_command(const char* name);
