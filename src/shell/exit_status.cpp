/*
 * Turns success into 0, and an error into its printed name and 1.
 */
#include "shell/exit_status.h"

#include "console/stderr_line.h"

int report_exit(const Result<void>& result) {
    if (result) return 0;
    write_error_line(error_name(result.error()));
    return 1;
}
