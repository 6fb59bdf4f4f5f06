#include "console/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "console/files/file_append.h"
#include "console/files/file_fields.h"
#include "console/files/file_input.h"
#include "console/interrupted_call.h"
#include "console/lifetime.h"

namespace zelkor::console {

namespace {

constexpr ErrorNumber kBadFileNameOrNumber = ErrorNumber::bad_file_name_or_number;
// As for a folder opened for appending.
constexpr ErrorNumber kNotAFile = ErrorNumber::permission_denied;

struct OpenFile {
  int fd = -1;
  FileMode mode = FileMode::Input;
  // The pieces of the line being written, until its line end.
  std::string line;
  // How an unended last line is ended before an append.
  LineEnding ending = nullptr;
  InputBuffer input;
};

// File numbers 1 and 2; index 0 is unused.
std::array<OpenFile, 3> open_files;

OpenFile* file_of(int number, FileMode mode) {
  if (number < 1 || number >= static_cast<int>(open_files.size())) return nullptr;
  OpenFile& file = open_files[number];
  return file.fd >= 0 && file.mode == mode ? &file : nullptr;
}

ErrorNumber open_error_number(int os_error) {
  switch (os_error) {
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
    // A FIFO without a reader or a socket, opened for writing; a file another program holds
    // a lease on.
    case ENXIO:
    case EWOULDBLOCK:
      return ErrorNumber::permission_denied;
    default:
      return ErrorNumber::file_not_found;
  }
}

}  // namespace

InputBuffer* input_of(int number) {
  OpenFile* file = file_of(number, FileMode::Input);
  return file == nullptr ? nullptr : &file->input;
}

// Only a regular file is a file to the store. A FIFO, a device or a socket in its place (or a
// symlink to one) could block a reading or never end it, so it counts as missing, as a folder
// does. stat() opens nothing, so the test itself cannot block.
bool file_exists(const std::string& name) {
  struct stat status;
  return !name.empty() && ::stat(name.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

void open_file(const std::string& name, FileMode mode, int number, LineEnding ending) {
  if (number < 1 || number >= static_cast<int>(open_files.size()) || open_files[number].fd >= 0) {
    raise_error(kBadFileNameOrNumber);
    return;
  }
  // An appending open is the first look at the entry: one that is there but is no regular file
  // is refused unopened, since opening some devices does something by itself.
  struct stat status;
  if (mode == FileMode::Append && ::stat(name.c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
      !S_ISDIR(status.st_mode)) {
    raise_error(kNotAFile);
    return;
  }
  // O_NONBLOCK: a FIFO opened for reading without a writer, or for writing without a reader,
  // would block the open itself. The fstat() below then refuses it, however it came there.
  const int flags = mode == FileMode::Append
                        ? O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK
                        : O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  const int fd = detail::retry_interrupted([&] { return ::open(name.c_str(), flags, 0666); });
  if (fd < 0) {
    raise_error(open_error_number(errno));
    return;
  }
  // Nothing but a regular file is kept open, however the entry came there; a folder opened
  // for reading is let through and fails at its first read, as it always has.
  if (::fstat(fd, &status) != 0 || !(S_ISREG(status.st_mode) || S_ISDIR(status.st_mode))) {
    ::close(fd);
    raise_error(kNotAFile);
    return;
  }
  // A regular file reads and writes as it always did, blocking.
  ::fcntl(fd, F_SETFL, mode == FileMode::Append ? O_APPEND : 0);
  OpenFile& file = open_files[number];
  file.fd = fd;
  file.mode = mode;
  file.line.clear();
  file.ending = ending;
  if (mode == FileMode::Input) file.input.attach(fd);
}

void print_to_file(int number, std::string_view text, bool line_end) {
  OpenFile* file = file_of(number, FileMode::Append);
  if (file == nullptr) {
    raise_error(kBadFileNameOrNumber);
    return;
  }
  file->line.append(text);
  if (!line_end) return;
  file->line.append("\r\n");
  const auto error = detail::append_line(file->fd, file->line, file->ending);
  file->line.clear();
  if (error) raise_error(*error);
}

bool input_text_field(int number, std::string& variable) {
  OpenFile* file = file_of(number, FileMode::Input);
  if (file == nullptr) {
    raise_error(kBadFileNameOrNumber);
    return false;
  }
  return detail::read_text_field(file->input, variable);
}

bool input_int64_field(int number, std::int64_t& value) {
  OpenFile* file = file_of(number, FileMode::Input);
  if (file == nullptr) {
    raise_error(kBadFileNameOrNumber);
    value = 0;
    return false;
  }
  return detail::read_int64_field(file->input, value);
}

bool end_of_file(int number) {
  OpenFile* file = file_of(number, FileMode::Input);
  if (file == nullptr) {
    raise_error(kBadFileNameOrNumber);
    return true;
  }
  return file->input.peek() == InputBuffer::kEnd;
}

void close_file(int number) {
  if (number < 1 || number >= static_cast<int>(open_files.size())) return;
  OpenFile& file = open_files[number];
  if (file.fd < 0) return;
  // A line left without its line end still reaches the file, in one write.
  if (file.mode == FileMode::Append && !file.line.empty()) {
    const auto error = detail::append_line(file.fd, file.line, file.ending);
    file.line.clear();
    if (error) raise_error(*error);
  }
  if (file.mode == FileMode::Input) {
    file.input.detach();
    detail::release_field_room();
  }
  ::close(file.fd);
  file.fd = -1;
}

void close_all_files() {
  for (int number = 1; number < static_cast<int>(open_files.size()); ++number) {
    close_file(number);
  }
}

}  // namespace zelkor::console
