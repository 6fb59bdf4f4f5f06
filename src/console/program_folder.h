#pragma once

// The folder that holds the program file becomes the current directory at start-up, so that
// the learning files, opened by their bare names, are the two beside the program wherever
// it was started from. Paths of any length are handled: the folder is entered one name at a
// time, never through a whole path that the system might refuse as too long.

#include <string>

namespace zelkor::console {

// Enters the folder that holds the file `program` names: a link the system follows at any
// length, such as /proc/self/exe. The link's text gives the folder; where it cannot be read
// (past 4,095 bytes the system gives none) `started_as`, the path the program was started by
// relative to the current directory, gives a candidate that counts only when it names the
// same file (device and inode, after its symbolic links). False, with the reason in `why`,
// when no folder was entered; the current directory is then unchanged.
bool enter_folder_holding(const char* program, const char* started_as, std::string& why);

// The same for this process: /proc/self/exe, and the path given to exec.
bool enter_program_folder(std::string& why);

}  // namespace zelkor::console
