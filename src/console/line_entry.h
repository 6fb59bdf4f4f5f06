#pragma once

// The rules of keyboard line entry, as pure data: which keys an entry takes, which it refuses
// because they would make it invalid, and the value it gives. The keyboard layer feeds it
// keys and echoes what it takes.

#include <cstdint>
#include <string>

#include "console/key_buffer.h"

namespace zelkor::console {

enum class EntryKind { Text, Int64, Int16 };

class LineEntry {
 public:
  static constexpr std::size_t kMaxLength = 255;

  enum class Outcome {
    Added,     // the key's character(s) joined the entry
    Refused,   // the key would make the entry invalid, or adds nothing
    Erased,    // Backspace took back one character
    Finished,  // Enter
  };

  explicit LineEntry(EntryKind kind) : kind_(kind) {}

  // How many characters the key added (Tab may add several) is the growth of typed().
  Outcome offer(Key key);

  // The characters as typed and echoed.
  const std::string& typed() const { return typed_; }
  // The value of a text entry: quotes of a quoted text dropped, blanks kept.
  std::string text_value() const;
  // The value of a number entry; the empty entry and a lone "-" give 0.
  std::int64_t number_value() const;

 private:
  bool accepts(const std::string& candidate) const;

  EntryKind kind_;
  std::string typed_;
};

// Whether a whole typed text is a valid (possibly unfinished) entry of that kind.
bool valid_entry(EntryKind kind, const std::string& typed);

}  // namespace zelkor::console
