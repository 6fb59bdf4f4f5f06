#pragma once

// The writing side of a sequential file opened for appending. A line reaches the file in one
// write() to a descriptor opened with O_APPEND, so the system places it whole at the end of
// the file: a stop or another program appending at the same moment cannot cut it or mix it
// with another line.
//
// What a write that fails part-way leaves: before a line is written its room at the end of
// the file is reserved (fallocate, keeping the size), and a line that would pass the
// process's file size limit is refused before it is written, so on a full disk or at the
// limit the line fails whole and nothing of it is written. Should the system still take only
// part of a line (a file system that reserves nothing, another program filling the disk
// between the reservation and the write), the rest is retried; when that fails too, the part
// written stays, since nothing may truncate a learning file, and the rest of the line is
// dropped.
//
// A kill can still cut a line where it spans a page boundary, since the system copies a
// write one page at a time (file_cut_line.h); the next line appended ends the cut one first.

#include <string_view>

namespace zelkor::console::detail {

// Appends the bytes to the end of the file. Returns 0, or the runtime error to raise: 70 when
// the system refuses access, 75 for any other failure.
int append_line(int fd, std::string_view bytes);

}  // namespace zelkor::console::detail
