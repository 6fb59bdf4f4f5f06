// zelkor_selfplay: plays a whole series of ZELKOR(O) v ZELKOR(X) or RANDOM(O) v ZELKOR(X)
// games with the real program flow and the real learning files of the current directory,
// without a window. It answers the questions as a user would, counts every pause in full
// (only the credits pause is skipped), and reports the pace as it goes.
//
//   zelkor_selfplay --type 3|2 --games N [--speed S] [--learn y|n] [--report-every K]
//                   [--boxes yes|no]
//
// --speed is the play speed typed at its question (0 = the default pause); --report-every K
// prints a progress line every K games (0 = never, default 1000); --boxes is the answer to
// every error box (default no).
//
// Output, one line each, fields as name=value:
//   progress games=... interval_games_per_s=... overall_games_per_s=... x_bytes=... o_bytes=...
//   done games=... seconds=... games_per_s=... x_wins=... o_wins=... draws=... x_bytes=...
//        x_lines=... o_bytes=... o_lines=... learning_data_total=... reading_seconds=...
//        readings=... writing_seconds=... writings=... other_seconds=... peak_rss_kb=...
// reading_seconds and writing_seconds are the time inside the store's readers and writers;
// other_seconds is the rest of the series: the flow, the screen, the pauses.
// Exit status: 0 after the series and the final "Q"; 1 on bad arguments; 2 when the program
// asks for a key the script does not hold; 3 when an error box was shown, whatever its answer
// (on No the program ends there).

#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>

#include "console/backend.h"
#include "console/headless_backend.h"
#include "console/key_buffer.h"
#include "console/lifetime.h"
#include "console/screen.h"
#include "game/flow.h"
#include "learning/learning_store.h"
#include "state/program_state.h"
#include "store_timing.h"

namespace zelkor {
namespace {

constexpr std::uint64_t kCreditsPause = 1234567890;
constexpr const char* kXFile = kXLearningFileName;
constexpr const char* kOFile = kOLearningFileName;

struct Options {
  int type = 3;
  std::int64_t games = 0;
  std::string speed = "1";
  char learn = 'y';
  std::int64_t report_every = 1000;
  bool boxes_yes = false;  // the answer to every error box
};

[[noreturn]] void usage(const char* why) {
  std::fprintf(stderr,
               "zelkor_selfplay: %s\nusage: zelkor_selfplay --type 3|2 --games N [--speed S] "
               "[--learn y|n] [--report-every K] [--boxes yes|no]\n",
               why);
  std::exit(1);
}

std::int64_t positive_number(const char* text, const char* name) {
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  if (*text == '\0' || *end != '\0' || value < 0) usage(name);
  return value;
}

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (i + 1 >= argc) usage("every option takes a value");
    const char* value = argv[++i];
    if (arg == "--type") {
      o.type = static_cast<int>(positive_number(value, "--type is 2 or 3"));
      if (o.type != 2 && o.type != 3) usage("--type is 2 or 3");
    } else if (arg == "--games") {
      o.games = positive_number(value, "--games is a number of at least 1");
    } else if (arg == "--speed") {
      positive_number(value, "--speed is a number (0 = the default pause)");
      o.speed = value;
    } else if (arg == "--learn") {
      if (std::strcmp(value, "y") != 0 && std::strcmp(value, "n") != 0) usage("--learn is y or n");
      o.learn = value[0];
    } else if (arg == "--boxes") {
      if (std::strcmp(value, "yes") != 0 && std::strcmp(value, "no") != 0) {
        usage("--boxes is yes or no");
      }
      o.boxes_yes = value[0] == 'y';
    } else if (arg == "--report-every") {
      o.report_every = positive_number(value, "--report-every is a number (0 = never)");
    } else {
      usage("unknown option");
    }
  }
  if (o.games < 1) usage("--games is a number of at least 1");
  return o;
}

struct FileFigures {
  std::uintmax_t bytes = 0;
  std::uintmax_t lines = 0;
};

FileFigures file_figures(const char* name, bool count_lines) {
  FileFigures f;
  std::error_code ec;
  f.bytes = std::filesystem::file_size(name, ec);
  if (ec) return {};
  if (count_lines) {
    std::ifstream in(name, std::ios::binary);
    static char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
      const char* end = buffer + in.gcount();
      for (const char* p = buffer; p != end; ++p) f.lines += (*p == '\n');
    }
  }
  return f;
}

struct SeriesEnded {};

using Seconds = std::chrono::duration<double>;

// The user at the keyboard and the pace-keeper: one key of the script per wait for a key, so
// nothing is typed ahead of the prompt that wants it, and a look at the games played at
// every counted wait, which comes at least once a game.
class SelfPlayBackend final : public console::Backend {
 public:
  SelfPlayBackend(std::string keys, std::int64_t report_every, bool boxes_yes)
      : keys_(std::move(keys)), report_every_(report_every), boxes_yes_(boxes_yes) {}

  void hide_window() override {}
  void show_window() override {}
  void centre_window() override {}

  void wait_for_key() override {
    if (next_key_ == keys_.size()) {
      std::fprintf(stderr, "zelkor_selfplay: the program asks for more than the script holds:\n");
      print_page();
      std::exit(2);
    }
    if (next_key_ == series_keys_end()) series_over();
    console::press_key(console::Key{static_cast<std::uint8_t>(keys_[next_key_++]), false});
  }

  bool runtime_error_box(std::string_view caption, std::string_view text) override {
    std::fprintf(stderr, "zelkor_selfplay: error box \"%.*s\": %.*s\n",
                 static_cast<int>(caption.size()), caption.data(), static_cast<int>(text.size()),
                 text.data());
    error_shown = true;
    return boxes_yes_;
  }
  void critical_error_box(std::string_view caption, std::string_view text) override {
    runtime_error_box(caption, text);
  }
  [[noreturn]] void park_program_thread() override { throw SeriesEnded{}; }
  console::Clock& clock() override { return console::system_clock(); }

  std::uint64_t counted_wait_passes(std::uint64_t passes) override {
    // The credits pause is the only one before the menu has been answered.
    if (passes == kCreditsPause && state.game_type == 0) {
      start_ = std::chrono::steady_clock::now();
      interval_start_ = start_;
      return 0;
    }
    if (report_every_ > 0 && state.games_played >= reported_ + report_every_) report();
    return passes;
  }

  bool error_shown = false;
  Seconds elapsed() const { return end_ - start_; }

 private:
  // The keys before "Q": the series is over once the program asks for the "Q".
  std::size_t series_keys_end() const { return keys_.size() - 3; }

  void series_over() {
    if (series_done_) return;
    series_done_ = true;
    end_ = std::chrono::steady_clock::now();
    if (report_every_ > 0 && state.games_played > reported_) report();
  }

  void report() {
    const auto now = std::chrono::steady_clock::now();
    const double interval = Seconds(now - interval_start_).count();
    const double overall = Seconds(now - start_).count();
    const auto games = state.games_played;
    std::printf(
        "progress games=%lld interval_games_per_s=%.1f overall_games_per_s=%.1f x_bytes=%ju "
        "o_bytes=%ju\n",
        static_cast<long long>(games), static_cast<double>(games - reported_) / interval,
        static_cast<double>(games) / overall, file_figures(kXFile, false).bytes,
        file_figures(kOFile, false).bytes);
    std::fflush(stdout);
    reported_ = games;
    interval_start_ = std::chrono::steady_clock::now();  // the report's own cost is left out
  }

  void print_page() const {
    const console::PageSnapshot snapshot = console::snapshot_page();
    for (int r = 1; r <= snapshot.page.rows(); ++r) {
      std::fprintf(stderr, "|%s\n", snapshot.page.row_text(r).c_str());
    }
  }

  std::string keys_;
  std::size_t next_key_ = 0;
  std::int64_t report_every_;
  bool boxes_yes_;
  std::int64_t reported_ = 0;
  bool series_done_ = false;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point interval_start_ = start_;
  std::chrono::steady_clock::time_point end_ = start_;
};

// Enter at the title, the games, the play speed, the game type and its learning answer; then
// "Q" at the final prompt and a key for the end message.
std::string script(const Options& o) {
  return "\r" + std::to_string(o.games) + "\r" + o.speed + "\r" + std::to_string(o.type) + "\r" +
         o.learn + "\r" + "Q\r ";
}

int run(const Options& o) {
  SelfPlayBackend backend(script(o), o.report_every, o.boxes_yes);
  console::set_backend(backend);
  console::reset_console();
  clear_program_state();
  try {
    run_program();
  } catch (const SeriesEnded&) {
  }
  const FileFigures x = file_figures(kXFile, true);
  const FileFigures o_file = file_figures(kOFile, true);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double seconds = backend.elapsed().count();
  const selfplay::StoreTiming& store = selfplay::store_timing();
  std::printf(
      "done games=%lld seconds=%.3f games_per_s=%.1f x_wins=%lld o_wins=%lld draws=%lld "
      "x_bytes=%ju x_lines=%ju o_bytes=%ju o_lines=%ju learning_data_total=%lld "
      "reading_seconds=%.3f readings=%lld writing_seconds=%.3f writings=%lld "
      "other_seconds=%.3f peak_rss_kb=%ld\n",
      static_cast<long long>(state.games_played), seconds,
      static_cast<double>(state.games_played) / seconds, static_cast<long long>(state.x_wins),
      static_cast<long long>(state.o_wins), static_cast<long long>(state.draws), x.bytes, x.lines,
      o_file.bytes, o_file.lines, static_cast<long long>(state.learning_data_total),
      store.reading_seconds, static_cast<long long>(store.readings), store.writing_seconds,
      static_cast<long long>(store.writings),
      seconds - store.reading_seconds - store.writing_seconds, usage.ru_maxrss);
  return backend.error_shown ? 3 : 0;
}

}  // namespace
}  // namespace zelkor

int main(int argc, char** argv) {
  return zelkor::run(zelkor::parse(argc, argv));
}
