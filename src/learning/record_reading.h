#pragma once

// The statements the tally readers and the record counters share: opening a learning file
// for reading, the loop test and the record read, each followed by the checkpoint.

#include "learning/learning_side.h"

namespace zelkor::learning {

inline constexpr int kInputFile = 2;

// Opens the side's file as file number 2. False when the open failed: such a reading takes no
// records and goes on to its close, so an unreadable file costs one error box, not an
// endless chain of them.
bool open_for_reading(const LearningSide& side);
// The loop test: true while the file holds more data.
bool records_left();
// One record into the side's four record variables.
void read_record(const LearningSide& side);
void close_reading();

}  // namespace zelkor::learning
