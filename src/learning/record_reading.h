#pragma once

// The statements the tally readers and the record counters share: opening a learning file
// for reading, the loop test and the record read, each followed by the checkpoint, and the
// same loop run over the lines in the writers' form straight from the read buffer.

#include <cstring>

#include "console/file_record_line.h"
#include "console/lifetime.h"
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

// The reading loop over the records in the writers' form that come next: for each the loop
// test (which finds data), the record read and then `use_record`, each statement followed by
// its checkpoint, as in the loop that reads record by record. The loop test before the first
// record is the caller's. True when it read any record.
template <class UseRecord>
bool read_written_records(const LearningSide& side, UseRecord&& use_record) {
  constexpr std::size_t kGame = console::detail::kGameLength;
  // Every record read overwrites the four record variables. Sized once at the first record,
  // the two texts then take each record as a plain copy into bytes that stay where they are.
  char* game = nullptr;
  char* square = nullptr;
  Int64& score = side.record_score;
  Int64& count = side.record_count;
  console::read_record_lines(kInputFile, [&](const console::RecordLine& line) {
    if (game == nullptr) {
      side.record_game.resize(kGame);
      side.record_square.resize(1);
      game = side.record_game.data();
      square = side.record_square.data();
    } else {
      console::check_events();
    }
    std::memcpy(game, line.game, kGame);
    *square = line.square;
    score = line.score;
    count = line.count;
    console::check_events();
    use_record(line);
    console::check_events();
  });
  return game != nullptr;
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
      console::check_events();
    }
  }
  close_reading();
}

}  // namespace zelkor::learning
