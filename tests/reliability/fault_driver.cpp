// zelkor_fault_driver: one series of a self-playing game type with the real program flow and
// the real learning files of the current folder, on the headless backend, with the error
// boxes answered as a user would. The reliability tests run it under a full disk, a file
// size limit, injected I/O errors and another user's rights.
//
//   zelkor_fault_driver --type 2|3 --games N [--learn y|n] [--yes K]
//
// The first K error boxes (default: all) are answered Yes, the rest No. Nothing is written
// until the program has ended, so that every write() before it is a learning-file line.
// Output, one line each:
//   box <caption>|<message>             for every error box, in order
//   end why=quit|no games_played=N x_wins=N o_wins=N draws=N learning_data_total=N
// Exit status: 0 when the program ended (at the final prompt or by No, both status 0 in the
// game), 1 on bad arguments, 2 when the program asked for a key the script does not hold.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

#include "console/headless_backend.h"
#include "console/lifetime.h"
#include "console/screen.h"
#include "game/flow.h"
#include "state/program_state.h"

namespace {

using zelkor::state;

struct Options {
  std::string type = "3";
  std::string games = "10";
  std::string learn = "y";
  long yes = -1;  // all
};

[[noreturn]] void usage() {
  std::fprintf(stderr, "usage: zelkor_fault_driver --type 2|3 --games N [--learn y|n] [--yes K]\n");
  std::exit(1);
}

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view name = argv[i];
    const char* value = argv[i + 1];
    if (name == "--type") {
      o.type = value;
    } else if (name == "--games") {
      o.games = value;
    } else if (name == "--learn") {
      o.learn = value;
    } else if (name == "--yes") {
      o.yes = std::strtol(value, nullptr, 10);
    } else {
      usage();
    }
  }
  if (argc % 2 == 0 || (o.type != "2" && o.type != "3")) usage();
  return o;
}

// The message of a box: the middle line of its text.
std::string message_of(const std::string& text) {
  const auto first = text.find('\n');
  const auto last = text.rfind('\n');
  if (first == std::string::npos || last == first) return text;
  return text.substr(first + 1, last - first - 1);
}

bool ended_at_final_prompt() {
  const zelkor::console::TextPage page = zelkor::console::snapshot_page().page;
  return page.row_text(page.rows()).find("Press any key to continue") == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = parse(argc, argv);
  static zelkor::console::HeadlessBackend backend;
  // The pace does not matter here; every wait is asked for but cut to one pass.
  backend.wait_pass_cap = 1;
  // The clock seeds the random draws: copies started together still play games of their own.
  backend.manual_clock.start_seconds =
      static_cast<double>((std::time(nullptr) + ::getpid()) % 86400);
  backend.box_answers.assign(o.yes < 0 ? 10'000'000 : static_cast<std::size_t>(o.yes), true);
  // Enter at the title, the games, play speed 1, the game type and its learning answer, then
  // "Q" at the final prompt.
  backend.type("\r" + o.games + "\r1\r" + o.type + "\r" + o.learn + "\rQ\r");
  zelkor::console::set_backend(backend);
  zelkor::console::reset_console();
  zelkor::clear_program_state();

  const char* why = "no";
  try {
    zelkor::run_program();
  } catch (const zelkor::console::HeadlessRunEnded& ended) {
    if (ended.why == zelkor::console::HeadlessRunEnded::Why::ScriptEnded) {
      if (!ended_at_final_prompt()) {
        std::fprintf(stderr, "zelkor_fault_driver: the program asks for more than the script\n");
        return 2;
      }
      why = "quit";
    }
  }

  std::string out;
  for (const auto& box : backend.boxes_shown) {
    out += "box " + box.caption + "|" + message_of(box.text) + "\n";
  }
  out += std::string("end why=") + why + " games_played=" + std::to_string(state.games_played) +
         " x_wins=" + std::to_string(state.x_wins) + " o_wins=" + std::to_string(state.o_wins) +
         " draws=" + std::to_string(state.draws) +
         " learning_data_total=" + std::to_string(state.learning_data_total) + "\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
