// zelkor_selfplay: plays one series of ZELKOR(O) v ZELKOR(X) or RANDOM(O) v ZELKOR(X) games
// with the real program flow and the real learning files of the current folder, without a
// window. It types the answers to the program's questions as a user would, one key at each
// wait for a key, answers the error boxes from its script, and counts every pause in full but
// the credits pause. The benchmarks and the tests that time, stop or kill a series run it in
// its pace mode; the reliability tests of a full disk, a file size limit, injected I/O errors,
// another user's rights and two copies in one folder run it in its faults mode.
//
//   zelkor_selfplay --type 2|3 --games N [--speed S] [--learn y|n] [--yes K|all]
//                   [--mode pace|faults] [--report-every K]
//
// --speed is the play speed typed at its question (default 1; 0 = the default pause). --yes:
// the first K error boxes are answered Yes, the rest No (default 0: every box No; all: every
// box Yes). --report-every K prints a progress line every K games (0 = never, default 1000;
// pace mode only).
//
// Pace mode (the default) keeps the system's clock and writes as it goes, one line each,
// fields as name=value:
//   progress games=... interval_games_per_s=... overall_games_per_s=... x_bytes=... o_bytes=...
//   done games=... seconds=... games_per_s=... x_wins=... o_wins=... draws=... x_bytes=...
//        x_lines=... o_bytes=... o_lines=... learning_data_total=... reading_seconds=...
//        readings=... writing_seconds=... writings=... other_seconds=... peak_rss_kb=...
// reading_seconds and writing_seconds are the time inside the store's readers and writers;
// other_seconds is the rest of the series: the flow, the screen, the pauses. Every error box
// is told on standard error as it is shown:
//   zelkor_selfplay: error box "<caption>": <text>
//
// Faults mode keeps a clock set by hand (a sleep passes at once) that starts at a time of day
// taken from the time and the process id, so that copies started together still play games
// of their own, and writes nothing until the program has ended, so that every write() before
// it is a learning-file line. Then, one line each:
//   box <caption>|<message>             for every error box, in order
//   end why=quit|no games_played=N x_wins=N o_wins=N draws=N learning_data_total=N
// why=quit: the program ended at the final prompt; why=no: it ended earlier (a box answered
// No, or exhausted memory).
//
// Exit status: 0 when the program has ended, in pace mode only if it showed no error box;
// 1 on bad arguments; 2 when the program asks for a key the script does not hold, or for the
// last one away from its final prompt (the page is then written to standard error, and no
// done or end line follows); 3 in pace mode when it showed an error box, whatever its answer
// (on No the program ends there).

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/backend.h"
#include "console/headless_backend.h"
#include "console/key_buffer.h"
#include "console/lifetime.h"
#include "console/screen.h"
#include "game/flow.h"
#include "game/pacing.h"
#include "learning/learning_store.h"
#include "state/program_state.h"
#include "store_timing.h"

namespace zelkor {
namespace {

constexpr const char* kXFile = kXLearningFileName;
constexpr const char* kOFile = kOLearningFileName;
constexpr std::int64_t kEveryBox = -1;

enum class Mode { Pace, Faults };

struct Options {
  int type = 3;
  std::int64_t games = 0;
  std::string speed = "1";
  char learn = 'y';
  std::int64_t yes = 0;  // the boxes answered Yes before the rest are answered No
  Mode mode = Mode::Pace;
  std::int64_t report_every = 1000;
  bool report_every_given = false;
};

[[noreturn]] void usage(const char* why) {
  std::fprintf(stderr,
               "zelkor_selfplay: %s\nusage: zelkor_selfplay --type 2|3 --games N [--speed S] "
               "[--learn y|n] [--yes K|all] [--mode pace|faults] [--report-every K]\n",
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
    } else if (arg == "--yes") {
      o.yes = std::strcmp(value, "all") == 0
                  ? kEveryBox
                  : positive_number(value, "--yes is a number of boxes or all");
    } else if (arg == "--mode") {
      if (std::strcmp(value, "pace") != 0 && std::strcmp(value, "faults") != 0) {
        usage("--mode is pace or faults");
      }
      o.mode = value[0] == 'p' ? Mode::Pace : Mode::Faults;
    } else if (arg == "--report-every") {
      o.report_every = positive_number(value, "--report-every is a number (0 = never)");
      o.report_every_given = true;
    } else {
      usage("unknown option");
    }
  }
  if (o.games < 1) usage("--games is a number of at least 1");
  if (o.mode == Mode::Faults) {
    if (o.report_every_given && o.report_every > 0) usage("faults mode writes no progress line");
    o.report_every = 0;
  }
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

using Seconds = std::chrono::duration<double>;

// What a mode makes of the series as it goes.
class Watcher {
 public:
  virtual ~Watcher() = default;
  // The credits pause is over: the series starts.
  virtual void series_started() {}
  // A counted wait, at least one a game.
  virtual void counted_wait() {}
  // The program asks for the final "Q".
  virtual void series_over() {}
  virtual void box_shown(std::string_view caption, std::string_view text) = 0;
};

struct ProgramEnded {};

// The user at the keyboard: one key of the script per wait for a key, so nothing is typed
// ahead of the prompt that wants it, and the scripted answers to the error boxes.
class ScriptedUser final : public console::Backend {
 public:
  ScriptedUser(const Options& o, console::Clock& clock, Watcher& watcher)
      : keys_(script(o)), yes_(o.yes), clock_(clock), watcher_(watcher) {}

  void hide_window() override {}
  void show_window() override {}
  void centre_window() override {}

  void wait_for_key() override {
    if (next_key_ == keys_.size()) script_short("the program asks for more than the script holds");
    if (next_key_ == series_keys_end() && !series_over_) {
      series_over_ = true;
      watcher_.series_over();
    }
    if (next_key_ + 1 == keys_.size() && !at_final_prompt()) {
      script_short("the program asks for the script's last key away from its final prompt");
    }
    console::press_key(console::Key{static_cast<std::uint8_t>(keys_[next_key_++]), false});
  }

  bool runtime_error_box(std::string_view caption, std::string_view text) override {
    watcher_.box_shown(caption, text);
    return yes_ == kEveryBox || boxes_answered_++ < yes_;
  }
  void critical_error_box(std::string_view caption, std::string_view text) override {
    watcher_.box_shown(caption, text);
  }
  [[noreturn]] void park_program_thread() override { throw ProgramEnded{}; }
  console::Clock& clock() override { return clock_; }

  std::uint64_t counted_wait_passes(std::uint64_t passes) override {
    // The credits pause is the only one before the menu has been answered.
    if (passes == static_cast<std::uint64_t>(kCreditsPause) && state.game_type == 0) {
      watcher_.series_started();
      return 0;
    }
    watcher_.counted_wait();
    return passes;
  }

  // The program ended at its final prompt, on the key of the end message.
  bool quit() const { return next_key_ == keys_.size(); }

 private:
  // Enter at the title, the games, the play speed, the game type and its learning answer;
  // then "Q" at the final prompt and a key for the end message.
  static std::string script(const Options& o) {
    return "\r" + std::to_string(o.games) + "\r" + o.speed + "\r" + std::to_string(o.type) + "\r" +
           o.learn + "\r" + "Q\r ";
  }

  // The keys before "Q": the series is over once the program asks for the "Q".
  std::size_t series_keys_end() const { return keys_.size() - 3; }

  static bool at_final_prompt() {
    const console::TextPage page = console::snapshot_page().page;
    return page.row_text(page.rows()).find("Press any key to continue") == 0;
  }

  [[noreturn]] static void script_short(const char* why) {
    std::fprintf(stderr, "zelkor_selfplay: %s:\n", why);
    const console::PageSnapshot snapshot = console::snapshot_page();
    for (int r = 1; r <= snapshot.page.rows(); ++r) {
      std::fprintf(stderr, "|%s\n", snapshot.page.row_text(r).c_str());
    }
    std::exit(2);
  }

  std::string keys_;
  std::size_t next_key_ = 0;
  bool series_over_ = false;
  std::int64_t yes_;
  std::int64_t boxes_answered_ = 0;
  console::Clock& clock_;
  Watcher& watcher_;
};

// Plays the series to the program's end.
void play(ScriptedUser& user) {
  console::set_backend(user);
  console::reset_console();
  clear_program_state();
  try {
    run_program();
  } catch (const ProgramEnded&) {
  }
}

// Pace mode: the pace as it goes, the figures of the series at its end.
class PaceWatcher final : public Watcher {
 public:
  explicit PaceWatcher(std::int64_t report_every) : report_every_(report_every) {}

  void series_started() override {
    start_ = std::chrono::steady_clock::now();
    interval_start_ = start_;
  }
  void counted_wait() override {
    if (report_every_ > 0 && state.games_played >= reported_ + report_every_) report();
  }
  void series_over() override {
    end_ = std::chrono::steady_clock::now();
    over_ = true;
    if (report_every_ > 0 && state.games_played > reported_) report();
  }
  void box_shown(std::string_view caption, std::string_view text) override {
    std::fprintf(stderr, "zelkor_selfplay: error box \"%.*s\": %.*s\n",
                 static_cast<int>(caption.size()), caption.data(), static_cast<int>(text.size()),
                 text.data());
    box_shown_ = true;
  }

  int finish() const {
    const FileFigures x = file_figures(kXFile, true);
    const FileFigures o = file_figures(kOFile, true);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // A series that a box answered No ended before its end: it lasted until now.
    const auto end = over_ ? end_ : std::chrono::steady_clock::now();
    const double seconds = Seconds(end - start_).count();
    const selfplay::StoreTiming& store = selfplay::store_timing();
    std::printf(
        "done games=%lld seconds=%.3f games_per_s=%.1f x_wins=%lld o_wins=%lld draws=%lld "
        "x_bytes=%ju x_lines=%ju o_bytes=%ju o_lines=%ju learning_data_total=%lld "
        "reading_seconds=%.3f readings=%lld writing_seconds=%.3f writings=%lld "
        "other_seconds=%.3f peak_rss_kb=%ld\n",
        static_cast<long long>(state.games_played), seconds,
        static_cast<double>(state.games_played) / seconds, static_cast<long long>(state.x_wins),
        static_cast<long long>(state.o_wins), static_cast<long long>(state.draws), x.bytes, x.lines,
        o.bytes, o.lines, static_cast<long long>(state.learning_data_total), store.reading_seconds,
        static_cast<long long>(store.readings), store.writing_seconds,
        static_cast<long long>(store.writings),
        seconds - store.reading_seconds - store.writing_seconds, usage.ru_maxrss);
    return box_shown_ ? 3 : 0;
  }

 private:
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

  std::int64_t report_every_;
  std::int64_t reported_ = 0;
  bool box_shown_ = false;
  bool over_ = false;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point interval_start_ = start_;
  std::chrono::steady_clock::time_point end_ = start_;
};

// Faults mode: the boxes kept for the end.
class FaultsWatcher final : public Watcher {
 public:
  void box_shown(std::string_view caption, std::string_view text) override {
    out_ += "box " + std::string(caption) + "|" + std::string(message_of(text)) + "\n";
  }

  int finish(bool quit) {
    out_ += std::string("end why=") + (quit ? "quit" : "no") +
            " games_played=" + std::to_string(state.games_played) +
            " x_wins=" + std::to_string(state.x_wins) + " o_wins=" + std::to_string(state.o_wins) +
            " draws=" + std::to_string(state.draws) +
            " learning_data_total=" + std::to_string(state.learning_data_total) + "\n";
    std::fwrite(out_.data(), 1, out_.size(), stdout);
    return 0;
  }

 private:
  // The message of a box: the middle line of its text.
  static std::string_view message_of(std::string_view text) {
    const auto first = text.find('\n');
    const auto last = text.rfind('\n');
    if (first == std::string_view::npos || last == first) return text;
    return text.substr(first + 1, last - first - 1);
  }

  std::string out_;
};

int run(const Options& o) {
  if (o.mode == Mode::Pace) {
    PaceWatcher watcher(o.report_every);
    ScriptedUser user(o, console::system_clock(), watcher);
    play(user);
    return watcher.finish();
  }
  console::ManualClock clock;
  clock.start_seconds = static_cast<double>((std::time(nullptr) + ::getpid()) % 86400);
  FaultsWatcher watcher;
  ScriptedUser user(o, clock, watcher);
  play(user);
  return watcher.finish(user.quit());
}

}  // namespace
}  // namespace zelkor

int main(int argc, char** argv) {
  return zelkor::run(zelkor::parse(argc, argv));
}
