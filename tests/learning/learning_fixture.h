#pragma once

// A fresh program and platform state in a fresh current folder, for tests of the learning
// store. Error boxes are answered Yes unless a test scripts other answers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_services/temp_folder.h"
#include "learning/learning_store.h"
#include "state/program_state.h"
#include "support/headless_console.h"

namespace zelkor::testing {

class LearningStoreTest : public ::testing::Test {
 protected:
  LearningStoreTest() { run.backend.box_answers.assign(100, true); }

  std::vector<std::string> box_captions() const {
    std::vector<std::string> captions;
    for (const auto& box : run.backend.boxes_shown) captions.push_back(box.caption);
    return captions;
  }

  TempFolder folder;
  HeadlessConsole run;
};

// The lines of a file, each without its CR LF.
std::vector<std::string> lines_of(const std::string& content);

}  // namespace zelkor::testing
