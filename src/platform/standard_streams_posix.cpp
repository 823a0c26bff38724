/*
 * Does nothing, because POSIX streams have no separate text mode.
 */
#include "platform/standard_streams.h"

void use_binary_standard_streams() {}
