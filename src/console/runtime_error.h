#pragma once

// The runtime error a failing service raises, and its box at the next checkpoint.

#include "console/error_numbers.h"

namespace zelkor::console {

namespace detail {
// Program thread, at a checkpoint: the "Unhandled Error" box naming the statement's line; No
// stops the program.
void report_error(unsigned statement_line);
// The pending error dropped (part of forget_requests).
void forget_error();
}  // namespace detail

// Program thread: records the error unless one is pending. The caller skips the rest of its
// statement; the box comes at the next checkpoint.
void raise_error(ErrorNumber number);
bool error_pending();
int pending_error();

}  // namespace zelkor::console
