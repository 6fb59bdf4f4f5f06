// Fuzz target: any bytes as a learning file, read record by record until the data ends, as
// the tally readers and record counters do (an error is answered Yes and the reading goes
// on). The same bytes are read twice: once through the record reader that the store uses
// (the fast path for lines in the writers' form, the field reader for everything else), once
// through the four field reads alone. Both must give the same records and the same errors,
// and every reading must make progress.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/file_fields.h"
#include "console/file_input.h"
#include "console/file_record_line.h"
#include "console/lifetime.h"

namespace {

using zelkor::console::detail::InputBuffer;

struct Record {
  std::string game;
  std::string square;
  std::int64_t score = 0;
  std::int64_t count = 0;
  int error = 0;
  bool operator==(const Record&) const = default;
};

// The error the read raised, cleared as a Yes in the error box clears it.
int take_error() {
  const int error = zelkor::console::pending_error();
  zelkor::console::detail::forget_requests();
  return error;
}

void four_field_reads(InputBuffer& in, Record& r) {
  using namespace zelkor::console::detail;
  if (!read_text_field(in, r.game)) return;
  if (!read_text_field(in, r.square)) return;
  if (!read_int64_field(in, r.score)) return;
  read_int64_field(in, r.count);
}

void store_read(InputBuffer& in, Record& r) {
  if (zelkor::console::detail::take_record_line(in, r.game, r.square, r.score, r.count)) return;
  four_field_reads(in, r);
}

[[noreturn]] void fail(const char* what, std::size_t record) {
  std::fprintf(stderr, "field reader: %s at record %zu\n", what, record);
  std::abort();
}

int memory_file(const std::uint8_t* data, std::size_t size) {
  const int fd = memfd_create("learning-file", MFD_CLOEXEC);
  if (fd < 0) std::abort();
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = write(fd, data + done, size - done);
    if (n <= 0) std::abort();
    done += static_cast<std::size_t>(n);
  }
  return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Each reading has a file of its own, read from the first byte.
  const int fd_store = memory_file(data, size);
  const int fd_fields = memory_file(data, size);
  lseek(fd_store, 0, SEEK_SET);
  lseek(fd_fields, 0, SEEK_SET);
  // Kept from input to input, as the store keeps its buffer from reading to reading.
  static InputBuffer store;
  static InputBuffer fields;
  store.attach(fd_store);
  fields.attach(fd_fields);

  Record a;
  Record b;
  std::size_t records = 0;
  // Every record read consumes at least one byte, so a reading of n bytes ends within n
  // records.
  while (store.peek() != InputBuffer::kEnd) {
    if (records > size) fail("no progress", records);
    if (fields.peek() == InputBuffer::kEnd) fail("the field reader ended first", records);
    store_read(store, a);
    a.error = take_error();
    four_field_reads(fields, b);
    b.error = take_error();
    if (!(a == b)) fail("record reader and field reader differ", records);
    ++records;
  }
  if (fields.peek() != InputBuffer::kEnd) fail("the record reader ended first", records);
  if (take_error() != 0) fail("the end test raised an error", records);

  store.detach();
  fields.detach();
  close(fd_store);
  close(fd_fields);
  return 0;
}
