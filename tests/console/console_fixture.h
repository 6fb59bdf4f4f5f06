#pragma once

// A fresh console on the headless backend for each test, as at process start.

#include <gtest/gtest.h>

#include "console/backend.h"
#include "console/headless_backend.h"
#include "console/lifetime.h"
#include "console/screen.h"

namespace zelkor::console {

class ConsoleTest : public ::testing::Test {
 protected:
  ConsoleTest() {
    set_backend(backend_);
    reset_console();
  }
  ~ConsoleTest() override {
    reset_console();
    static HeadlessBackend idle;
    set_backend(idle);
  }

  static TextPage page() { return snapshot_page().page; }

  HeadlessBackend backend_;
};

}  // namespace zelkor::console
