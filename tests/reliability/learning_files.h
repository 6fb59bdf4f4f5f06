#pragma once

// The learning files' names, as the reliability tests make paths and messages of them: each
// test runs in a folder of its own that holds the two files.

#include <string>

#include "learning/learning_store.h"

namespace zelkor::reliability {

inline const std::string kXFile = kXLearningFileName;
inline const std::string kOFile = kOLearningFileName;

}  // namespace zelkor::reliability
