#pragma once

// The writing side of a sequential file opened for appending. A line reaches the file in one
// write() to a descriptor opened with O_APPEND, so the system places it whole at the end of
// the file: a stop or another program appending at the same moment cannot cut it or mix it
// with another line. It is written only under the copies' exclusive lock (file_lock.h); when
// that cannot be had, the append fails with permission denied and writes nothing.
//
// What a write that fails part-way leaves: before a line is written its room at the end of
// the file is reserved (fallocate, keeping the size), or, on a file system that cannot
// reserve, the free blocks it reports are counted; a line that would pass the process's file
// size limit is refused before it is written. So on a full disk or at the limit the line
// fails whole and nothing of it is written. Should the system still take only part of a line
// (a block the file system needs for its own records, another program filling the disk
// meanwhile), the rest is retried, and when that fails too, the part is taken back while it
// is still the end of the file. On a file system without locks another program may be writing
// behind it, so the part then stays, and the next line ends it.
//
// The last line of the file is ended first when it has no line end, in the same write as the
// new line: with the caller's ending when it gives one, else CR LF. A tail that may be another
// program's line going in is ended only once that write has been waited for.

#include <optional>
#include <string_view>

#include "console/error_numbers.h"
#include "console/files/files.h"

namespace zelkor::console::detail {

// Appends the bytes to the end of the file. Returns nothing, or the runtime error to raise:
// permission denied when the system refuses access or the lock cannot be had, path/file access
// error for any other failure.
std::optional<ErrorNumber> append_line(int fd, std::string_view bytes, LineEnding ending_of);

}  // namespace zelkor::console::detail
