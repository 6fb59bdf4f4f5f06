#pragma once

// A fresh program and platform state in a fresh current folder, for tests of the learning
// store. Error boxes are answered Yes unless a test scripts other answers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "learning/learning_store.h"
#include "state/program_state.h"
#include "support/headless_console.h"

namespace zelkor::testing {

class LearningStoreTest : public HeadlessConsoleTest {
 protected:
  LearningStoreTest() { backend.box_answers.assign(100, true); }

  std::vector<std::string> box_captions() const {
    std::vector<std::string> captions;
    for (const auto& box : backend.boxes_shown) captions.push_back(box.caption);
    return captions;
  }
};

// The lines of a file, each without its CR LF.
std::vector<std::string> lines_of(const std::string& content);

}  // namespace zelkor::testing
