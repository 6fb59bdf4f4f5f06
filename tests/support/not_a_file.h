#pragma once

// Entries that are not regular files, made in a learning file's place: each could block an
// open or a read, or never let a reading end.

#include <ostream>
#include <string>
#include <vector>

namespace zelkor::testing {

struct NotAFile {
  const char* name;
  // Makes the entry under that name in the current folder; false when this system does not
  // allow it here.
  bool (*make)(const std::string& name);
};

inline void PrintTo(const NotAFile& kind, std::ostream* out) {
  *out << kind.name;
}

const std::vector<NotAFile>& not_a_file_kinds();

// True when the entry is still of the kind that was made (nothing replaced it).
bool is_still_not_a_file(const std::string& name);

}  // namespace zelkor::testing
