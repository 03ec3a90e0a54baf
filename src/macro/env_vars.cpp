/*
 * Finds environment variables by bisecting env_table, reads and assigns them through the function
 * pointers of the row found, and lists them all with their current values, followed by the user
 * variables.
 */
#include "macro/env_vars.h"

#include <cstring>

#include "macro/macro_state.h"
#include "macro/listing.h"

int find_environment_variable(const char* name)
{
    int low = 0;
    int high = ENV_VARIABLE_COUNT - 1;
    while (low <= high) {
        int middle = (low + high) / 2;
        int order = std::strcmp(name, env_table[middle].name);
        if (order == 0) {
            return middle;
        }
        if (order < 0) {
            high = middle - 1;
        } else {
            low = middle + 1;
        }
    }
    return -1;
}

const char* read_environment_variable(const char* name)
{
    int row = find_environment_variable(name);
    return row >= 0 ? env_table[row].read() : "ERROR";
}

Status assign_environment_variable(int row, const char* value)
{
    // The -1 that find_environment_variable gives for an unknown name ends here too: the value is
    // dropped and TRUE returned.
    if (row < 0 || row >= ENV_VARIABLE_COUNT) {
        return TRUE;
    }
    return env_table[row].assign(value);
}

Status describe_variables(int, int)
{
    if (open_listing(Msg::VariablesBufferName) != TRUE) {
        return FALSE;
    }
    for (const EnvVariable& row : env_table) {
        if (listing_line('$', row.name, row.read()) != TRUE) {
            return FALSE;
        }
    }
    if (listing_break() != TRUE || listing_break() != TRUE) {
        return FALSE;
    }
    // The first slot with an empty name ends the list, so slots in use must stand together at the
    // front of the array.
    for (const UserVariable& slot : g_macro.user_variables) {
        if (slot.name[0] == '\0') {
            break;
        }
        if (listing_line('%', slot.name, slot.value != nullptr ? slot.value : "") != TRUE) {
            return FALSE;
        }
    }
    close_listing();
    return TRUE;
}
