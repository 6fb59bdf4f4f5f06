// Fuzz target: any bytes as a learning file, read record by record until the data ends, as
// the tally readers and record counters do (an error is answered Yes and the reading goes
// on). The same bytes are read three ways, each from a file of its own:
//   - the batch reader: record lines in the writers' form taken in place, the record reader
//     for the first line in any other form, and so on;
//   - the record reader alone (its fast path for a line in the writers' form, else the four
//     field reads);
//   - the four field reads alone, the plain rules with no fast path.
// All three must give the same records and the same errors, each reading must make
// progress, and none may raise an error at its end test.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/files/file_fields.h"
#include "console/files/file_input.h"
#include "console/files/files.h"
#include "console/lifetime.h"
#include "learning/record_line.h"

namespace {

namespace console = zelkor::console;
namespace learning = zelkor::learning;
using console::InputBuffer;

struct Record {
  std::string game;
  std::string square;
  std::int64_t score = 0;
  std::int64_t count = 0;
  int error = 0;
  bool operator==(const Record&) const = default;
};

[[noreturn]] void fail(const char* what, std::size_t record) {
  std::fprintf(stderr, "field reader: %s at record %zu\n", what, record);
  std::abort();
}

// The error the last read raised, cleared as a Yes in the error box clears it.
int take_error() {
  const int error = console::pending_error();
  console::detail::forget_requests();
  return error;
}

// A file holding the bytes, named so that open_file opens it like any other.
struct MemoryFile {
  MemoryFile(const std::uint8_t* data, std::size_t size) {
    fd = memfd_create("learning-file", MFD_CLOEXEC);
    if (fd < 0) std::abort();
    for (std::size_t done = 0; done < size;) {
      const ssize_t n = write(fd, data + done, size - done);
      if (n <= 0) std::abort();
      done += static_cast<std::size_t>(n);
    }
    lseek(fd, 0, SEEK_SET);
    name = "/proc/self/fd/" + std::to_string(fd);
  }
  ~MemoryFile() { close(fd); }
  int fd;
  std::string name;
};

// Variables that live from record to record, as the record variables of a reader do.
struct Reading {
  std::vector<Record> records;
  Record last;
  void add(int error) {
    last.error = error;
    records.push_back(last);
  }
};

void batch_reading(int number, std::size_t size, Reading& r) {
  while (!console::end_of_file(number)) {
    if (r.records.size() > size) fail("the batch reading makes no progress", r.records.size());
    learning::read_record_lines(number, [&](const learning::RecordLine& line) {
      r.last.game.assign(line.game, learning::detail::kGameLength);
      r.last.square.assign(1, line.square);
      r.last.score = line.score;
      r.last.count = line.count;
      r.add(0);
    });
    if (console::end_of_file(number)) break;
    learning::input_record(number, r.last.game, r.last.square, r.last.score, r.last.count);
    r.add(take_error());
  }
}

void record_reading(int number, std::size_t size, Reading& r) {
  while (!console::end_of_file(number)) {
    if (r.records.size() > size) fail("the record reading makes no progress", r.records.size());
    learning::input_record(number, r.last.game, r.last.square, r.last.score, r.last.count);
    r.add(take_error());
  }
}

void field_reading(InputBuffer& in, std::size_t size, Reading& r) {
  using namespace console::detail;
  while (in.peek() != InputBuffer::kEnd) {
    if (r.records.size() > size) fail("the field reading makes no progress", r.records.size());
    Record& x = r.last;
    if (read_text_field(in, x.game) && read_text_field(in, x.square) &&
        read_int64_field(in, x.score)) {
      read_int64_field(in, x.count);
    }
    r.add(take_error());
  }
}

void compare(const Reading& a, const Reading& b, const char* what) {
  const std::size_t n = std::min(a.records.size(), b.records.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (!(a.records[i] == b.records[i])) fail(what, i);
  }
  if (a.records.size() != b.records.size()) fail(what, n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const MemoryFile for_batch(data, size);
  const MemoryFile for_records(data, size);
  const MemoryFile for_fields(data, size);

  Reading batch;
  console::open_file(for_batch.name, console::FileMode::Input, 2);
  if (take_error() != 0) fail("the open failed", 0);
  batch_reading(2, size, batch);
  if (take_error() != 0) fail("the end test raised an error", batch.records.size());
  console::close_file(2);

  Reading records;
  console::open_file(for_records.name, console::FileMode::Input, 1);
  record_reading(1, size, records);
  if (take_error() != 0) fail("the end test raised an error", records.records.size());
  console::close_file(1);

  // Kept from input to input, as the store keeps its buffers from reading to reading.
  static InputBuffer fields_in;
  fields_in.attach(for_fields.fd);
  Reading fields;
  field_reading(fields_in, size, fields);
  fields_in.detach();

  compare(records, fields, "the record reader and the field reads differ");
  compare(batch, fields, "the batch reader and the field reads differ");
  return 0;
}
