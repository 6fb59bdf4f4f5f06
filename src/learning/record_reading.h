#pragma once

// The statements the tally readers and the record counters share: opening a learning file
// for reading, the loop test and the record read, each followed by the checkpoint, and the
// same loop run over the lines in the writers' form straight from the read buffer.

#include "console/lifetime.h"
#include "learning/learning_side.h"
#include "learning/record_line.h"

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

// Sets the side's four record variables to a record line's fields.
template <class Line>
void take_record(const LearningSide& side, const Line& line) {
  assign_record(line, side.record_game, side.record_square, side.record_score, side.record_count);
}

// The records in the writers' form that come next, each through `use_record` and then the
// checkpoint, as the record-by-record loop would take them. The trap: the four record
// variables are set only when a checkpoint has something to handle and from the last record
// at the end, so that they read as that loop leaves them. True when it read any record.
template <class UseRecord>
bool read_written_records(const LearningSide& side, UseRecord&& use_record) {
  const LastRecordLine last = read_record_lines(kInputFile, [&](const RecordLine& line) {
    use_record(line);
    if (console::events_waiting()) [[unlikely]] {
      take_record(side, line);
      console::checkpoint();
    }
  });
  if (!last.any) return false;
  take_record(side, last);
  return true;
}

// The whole reading of a file that exists: the open, then while the file holds data, the
// records in the writers' form through `use_written` (given the line) and any other record
// through the field reads and then `use_read` (on the record variables), each statement with
// its checkpoint; then the close.
template <class UseWritten, class UseRead>
void read_every_record(const LearningSide& side, UseWritten&& use_written, UseRead&& use_read) {
  if (open_for_reading(side)) {
    while (records_left()) {
      if (read_written_records(side, use_written)) continue;
      read_record(side);
      use_read();
      console::checkpoint();
    }
  }
  close_reading();
}

}  // namespace zelkor::learning
