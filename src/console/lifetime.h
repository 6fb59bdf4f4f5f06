#pragma once

// The program's lifetime rules, one header for callers that use several: the statement
// checkpoint, stop and pause requests, runtime errors, exhausted memory, the end of the
// program and its restart, and the wait for a key.

#include "console/checkpoint.h"
#include "console/out_of_memory.h"
#include "console/program_end.h"
#include "console/read_key.h"
#include "console/requests.h"
#include "console/runtime_error.h"
