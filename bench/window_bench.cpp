// The window under Xvfb, measured on the real program built with its frame log on
// (zelkor_frame_log: key events and new frames on stderr with their CLOCK_MONOTONIC times):
// - start-up: from starting the process to the frame that shows the title prompt (the median
//   of seven starts), beside the start of a trivial X client (xdotool). The 0.05 s wait of
//   the start-up runs while the window is being made, so it is not taken off;
// - the CPU the program uses while it waits at the title prompt, beside the X server's;
// - from a key event to the frame that shows its echo, both times taken inside the process,
//   beside the 60 Hz frame interval;
// - the peak resident memory of the windowed program at that point, beside the part of it
//   that is mapped libraries (the software OpenGL of Xvfb, mostly).
//
//   window_bench [--smoke]
// --smoke: a short wait and three keys, to show that it runs; its figures mean nothing.

#include <X11/Xlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench_rows.h"
#include "support/child_process.h"
#include "support/whole_file.h"
#include "x_server.h"

namespace zelkor::bench {
namespace {

using e2e::XServer;
using testing::ChildProcess;
using namespace std::chrono_literals;

constexpr const char* kTitlePrompt = "PRESS (ENTER) TO START PROGRAM!";
constexpr double kFrameIntervalMs = 1000.0 / 60;
constexpr auto kDeadline = 120s;  // only a hang reaches it

double monotonic_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct LogLine {
  bool key = false;
  double ms = 0;
  std::string text;  // of a frame: its cursor row
};

std::vector<LogLine> read_log(const std::string& file) {
  std::vector<LogLine> lines;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string tag, kind;
    long long ns = 0;
    if (!(fields >> tag >> kind >> ns) || tag != "zelkor-frame-log") continue;
    LogLine l;
    l.key = kind == "key";
    l.ms = static_cast<double>(ns) / 1e6;
    std::getline(fields, l.text);
    lines.push_back(l);
  }
  return lines;
}

// CPU time of a process so far (user and system), in seconds.
double cpu_seconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Fields 14 and 15, counted after the command name in parentheses.
  std::istringstream rest(all.substr(all.rfind(')') + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A memory figure of /proc/PID/status ("VmHWM:", "RssFile:"), in MB.
double status_mb(pid_t pid, const std::string& field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(field.size())) / 1024;
  }
  return 0;
}

// The parent's pid (field 4 of /proc/PID/stat), or 0.
pid_t parent_of(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (all.rfind(')') == std::string::npos) return 0;
  std::istringstream rest(all.substr(all.rfind(')') + 2));
  std::string state;
  pid_t parent = 0;
  rest >> state >> parent;
  return parent;
}

// Our own child of that name (the X server of this run, not another one on the machine).
pid_t child_named(const char* name) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string file = entry.path().filename().string();
    if (file.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream comm(entry.path() / "comm");
    std::string c;
    const auto pid = static_cast<pid_t>(std::stol(file));
    if (std::getline(comm, c) && c == name && parent_of(pid) == getpid()) return pid;
  }
  return 0;
}

Window find_window(Display* d) {
  const auto deadline = std::chrono::steady_clock::now() + kDeadline;
  while (std::chrono::steady_clock::now() < deadline) {
    Window root = 0, parent = 0, found = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) != 0) {
      for (unsigned i = 0; i < count; ++i) {
        char* name = nullptr;
        XWindowAttributes a;
        if (XFetchName(d, children[i], &name) != 0 && name != nullptr) {
          if (std::strcmp(name, "ZELKOR") == 0 && XGetWindowAttributes(d, children[i], &a) &&
              a.map_state == IsViewable) {
            found = children[i];
          }
          XFree(name);
        }
      }
      if (children != nullptr) XFree(children);
    }
    if (found != 0) return found;
    std::this_thread::sleep_for(10ms);
  }
  throw std::runtime_error("no ZELKOR window");
}

// For each key in the log, the time to the first frame after it, ms.
std::vector<double> echo_latencies(const std::vector<LogLine>& lines) {
  std::vector<double> latencies;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].key) continue;
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
      if (!lines[j].key && lines[j].ms >= lines[i].ms) {
        latencies.push_back(lines[j].ms - lines[i].ms);
        break;
      }
    }
  }
  return latencies;
}

// The time of the frame that first shows the title prompt, from the log of a program just
// started.
double title_frame_ms(ChildProcess& zelkor, const std::string& log) {
  for (const auto deadline = std::chrono::steady_clock::now() + kDeadline;;) {
    for (const LogLine& l : read_log(log)) {
      if (!l.key && l.text.find(kTitlePrompt) != std::string::npos) return l.ms;
    }
    if (std::chrono::steady_clock::now() > deadline || !zelkor.running()) {
      throw std::runtime_error("no title frame; the program said:\n" + testing::read_file(log));
    }
    std::this_thread::sleep_for(2ms);
  }
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t mid = v.size() / 2;
  return v.size() % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

int run(bool smoke) {
  XServer x;
  const std::string display = "DISPLAY=" + x.name();
  const std::string folder =
      (std::filesystem::temp_directory_path() / ("zelkor-window-bench-" + std::to_string(getpid())))
          .string();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string program = folder + "/zelkor";
  std::filesystem::copy_file(ZELKOR_BINARY, program);
  const std::string log = folder + "/stderr.txt";

  // A trivial X client's start, the reference of the program's own.
  const double client_start = monotonic_ms();
  testing::run_command({"xdotool", "getdisplaygeometry"}, kDeadline, {display});
  const double client_ms = monotonic_ms() - client_start;

  // One start-up says little on a busy machine: the median of several, each a new process.
  // The last one goes on to the figures below.
  const int start_ups = smoke ? 1 : 7;
  std::vector<double> start_up_times;
  for (int i = 1; i < start_ups; ++i) {
    const std::string start_log = folder + "/start-up-" + std::to_string(i) + ".txt";
    const double started = monotonic_ms();
    ChildProcess start({program}, "/", {display}, start_log);
    start_up_times.push_back(title_frame_ms(start, start_log) - started);
    start.kill_now();
  }
  const double started = monotonic_ms();
  ChildProcess zelkor({program}, "/", {display}, log);
  start_up_times.push_back(title_frame_ms(zelkor, log) - started);
  const double start_up_ms = median(start_up_times);
  const auto [fastest, slowest] = std::minmax_element(start_up_times.begin(), start_up_times.end());
  const Window window = find_window(x.display());

  // Waiting at the prompt.
  std::this_thread::sleep_for(500ms);  // the window settles after its first frames
  const pid_t xvfb = child_named("Xvfb");
  const auto wait = smoke ? 500ms : 10s;
  const double cpu_before = cpu_seconds(zelkor.pid());
  const double x_before = xvfb ? cpu_seconds(xvfb) : 0;
  std::this_thread::sleep_for(wait);
  const double seconds = std::chrono::duration<double>(wait).count();
  const double cpu_percent = (cpu_seconds(zelkor.pid()) - cpu_before) / seconds * 100;
  const double x_percent = xvfb ? (cpu_seconds(xvfb) - x_before) / seconds * 100 : 0;

  // Keys typed at the prompt, far enough apart that each echo gets a frame of its own.
  const int keys = smoke ? 3 : 40;
  for (int i = 0; i < keys; ++i) {
    testing::run_command({"xdotool", "key", "--window", std::to_string(window), "a"}, kDeadline,
                         {display});
    std::this_thread::sleep_for(100ms);
  }
  // The last echoes may still be on their way on a busy machine: wait for them, not a time.
  std::vector<double> latencies = echo_latencies(read_log(log));
  for (const auto deadline = std::chrono::steady_clock::now() + kDeadline;
       latencies.size() < static_cast<std::size_t>(keys) &&
       std::chrono::steady_clock::now() < deadline && zelkor.running();) {
    std::this_thread::sleep_for(2ms);
    latencies = echo_latencies(read_log(log));
  }
  const double peak_mb = status_mb(zelkor.pid(), "VmHWM:");
  const double library_mb = status_mb(zelkor.pid(), "RssFile:");
  zelkor.kill_now();
  std::filesystem::remove_all(folder);

  std::printf(
      "start-up %.1f ms (%.1f-%.1f), CPU at the prompt %.2f %% (Xvfb %.2f %%), %zu key echoes\n",
      start_up_ms, *fastest, *slowest, cpu_percent, x_percent, latencies.size());
  if (latencies.size() != static_cast<std::size_t>(keys)) {
    std::fprintf(stderr, "window_bench: %zu keys typed, %zu echoes seen\n",
                 static_cast<std::size_t>(keys), latencies.size());
    return 1;
  }
  print_row("window: start-up to the title frame, ms (median)", start_up_ms, client_ms,
            "<= 150 ms");
  print_row("window: CPU waiting at a prompt 10 s, % of a core", cpu_percent, x_percent, "<= 1 %");
  print_row("window: key to echo frame, ms (median)", median(latencies), kFrameIntervalMs,
            "<= 17 ms");
  print_row("window: peak memory; reference: mapped libraries, MB", peak_mb, library_mb,
            "(no target)");
  return 0;
}

}  // namespace
}  // namespace zelkor::bench

int main(int argc, char** argv) {
  const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
  try {
    return zelkor::bench::run(smoke);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "window_bench: %s\n", e.what());
    return 1;
  }
}
