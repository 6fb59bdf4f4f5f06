#pragma once

// A fresh current folder and a headless backend that answers every error box with Yes, for
// tests that call the file services directly.

#include <gtest/gtest.h>

#include "console/files/files.h"
#include "console/headless_backend.h"
#include "console/lifetime.h"
#include "file_services/temp_folder.h"

namespace zelkor::testing {

class FileServicesTest : public ::testing::Test {
 protected:
  FileServicesTest() { console::set_backend(backend); }
  ~FileServicesTest() override {
    console::close_all_files();
    take_error();
    static console::HeadlessBackend idle;
    console::set_backend(idle);
  }

  // The pending error number (0 for none); its box is shown and answered Yes.
  int take_error() {
    const int number = console::pending_error();
    if (number != 0) {
      backend.box_answers.resize(backend.boxes_shown.size() + 1, true);
      console::checkpoint();
    }
    return number;
  }

  TempFolder folder;
  console::HeadlessBackend backend;
};

}  // namespace zelkor::testing
