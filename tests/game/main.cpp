// The game tests' main: every test runs in a fresh empty current folder of its own, so the
// learning files a test writes or reads are its own, also when tests run in parallel.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

class FreshFolderPerTest : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo& test) override {
    previous_ = std::filesystem::current_path();
    std::string name = "zelkor-game-" + std::to_string(::getpid()) + "-" + test.test_suite_name() +
                       "-" + test.name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    folder_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path folder_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshFolderPerTest);
  return RUN_ALL_TESTS();
}
