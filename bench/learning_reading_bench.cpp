// Reading a learning file of 1,000,000 records (page cache warm), side by side with wc -l on
// the same file: tally_x_file and count_o_file on the files as the writers write them and on
// a copy with every tenth line hand-edited (blanks after the commas), which the field reader
// takes over from the record-line fast path. Then each reading and wc -l on its file are timed
// in turns, round after round, so that a change in the machine's load weighs on both alike;
// the table gives the median reading over the median wc -l, and the peak memory of the
// process before and after the readings, as rows of the table of scripts/bench.sh.
//
//   learning_reading_bench [--smoke] [benchmark options]
// --smoke: files of a few thousand records and short runs, to show that the program runs; its
// figures mean nothing.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_rows.h"
#include "learning/learning_store.h"
#include "learning_files.h"
#include "state/program_state.h"

extern char** environ;

namespace zelkor::bench {

namespace {

LearningFolders folders;

// Runs `wc -l file` with its output thrown away, as a shell would.
void run_wc(const std::string& file) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::string wc = "wc";
  std::string lines = "-l";
  std::string path = file;
  char* argv[] = {wc.data(), lines.data(), path.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, "wc", &actions, nullptr, argv, environ) != 0) std::abort();
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  ::waitpid(child, &status, 0);
}

const std::string& folder_of(bool edited) {
  return edited ? folders.edited : folders.plain;
}

void wc_l(benchmark::State& bench, bool edited, const char* name) {
  const std::string file = (std::filesystem::path(folder_of(edited)) / name).string();
  for (auto _ : bench) run_wc(file);
}

void tally_x_once();

void tally_x(benchmark::State& bench, bool edited) {
  std::filesystem::current_path(folder_of(edited));
  for (auto _ : bench) {
    tally_x_once();
    benchmark::DoNotOptimize(state.x_tally);
  }
  bench.counters["records"] = static_cast<double>(folders.records);
}

void count_o(benchmark::State& bench, bool edited) {
  std::filesystem::current_path(folder_of(edited));
  for (auto _ : bench) {
    count_o_file();
    benchmark::DoNotOptimize(state.learning_data_total);
  }
  bench.counters["records"] = static_cast<double>(state.learning_data_total);
}

void BM_WcL_XFile(benchmark::State& s) {
  wc_l(s, false, kXLearningFileName);
}
void BM_TallyXFile(benchmark::State& s) {
  tally_x(s, false);
}
void BM_WcL_OFile(benchmark::State& s) {
  wc_l(s, false, kOLearningFileName);
}
void BM_CountOFile(benchmark::State& s) {
  count_o(s, false);
}
void BM_WcL_EditedXFile(benchmark::State& s) {
  wc_l(s, true, kXLearningFileName);
}
void BM_TallyXFile_Edited(benchmark::State& s) {
  tally_x(s, true);
}
void BM_WcL_EditedOFile(benchmark::State& s) {
  wc_l(s, true, kOLearningFileName);
}
void BM_CountOFile_Edited(benchmark::State& s) {
  count_o(s, true);
}
// What starting wc costs by itself, for reading the ratios.
void BM_WcL_EmptyFile(benchmark::State& s) {
  for (auto _ : s) run_wc("/dev/null");
}

BENCHMARK(BM_WcL_XFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TallyXFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WcL_OFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CountOFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WcL_EditedXFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TallyXFile_Edited)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WcL_EditedOFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CountOFile_Edited)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WcL_EmptyFile)->Unit(benchmark::kMillisecond)->UseRealTime();

double elapsed_ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
      .count();
}

double median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times.empty() ? 0 : times[times.size() / 2];
}

struct PairedTimes {
  double reading_ms;
  double wc_ms;
  double wc_start_ms;  // wc -l of an empty file, in the same turns
};

// Runs wc -l on an empty file, wc -l on the file and then the reading, `rounds` times over;
// the median of each.
PairedTimes time_in_turns(bool edited, const char* name, void (*reading)(), int rounds) {
  const std::string file = (std::filesystem::path(folder_of(edited)) / name).string();
  std::filesystem::current_path(folder_of(edited));
  std::vector<double> readings;
  std::vector<double> wcs;
  std::vector<double> starts;
  for (int round = 0; round < rounds; ++round) {
    auto start = std::chrono::steady_clock::now();
    run_wc("/dev/null");
    starts.push_back(elapsed_ms(start));
    start = std::chrono::steady_clock::now();
    run_wc(file);
    wcs.push_back(elapsed_ms(start));
    start = std::chrono::steady_clock::now();
    reading();
    readings.push_back(elapsed_ms(start));
  }
  return {median(readings), median(wcs), median(starts)};
}

// The reading before ZELKOR's opening move as X: the empty game, which about one record in
// fifty of these files matches, so the scores are added as in play and not just compared.
void tally_x_once() {
  reset_game();
  state.game_so_far = "##################";
  tally_x_file();
}

long peak_kib() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

}  // namespace zelkor::bench

int main(int argc, char** argv) {
  using namespace zelkor::bench;
  std::vector<char*> args(argv, argv + argc);
  bool smoke = false;
  std::erase_if(args, [&](char* arg) { return std::string(arg) == "--smoke" && (smoke = true); });
  std::string short_runs = "--benchmark_min_time=0.01";
  if (smoke) args.push_back(short_runs.data());
  int arg_count = static_cast<int>(args.size());
  benchmark::Initialize(&arg_count, args.data());

  const std::filesystem::path previous = std::filesystem::current_path();
  folders = make_learning_folders(smoke ? 5'000 : 1'000'000);
  std::printf("learning files of %lld records in %s\n", static_cast<long long>(folders.records),
              folders.root.c_str());

  // Written back to the disk first, so that no write-back runs while the readings are timed.
  ::sync();

  // Memory: a reading of 1,000 records, then of the whole files; the peak must not grow.
  std::filesystem::current_path(folders.small);
  zelkor::tally_x_file();
  const long after_small = peak_kib();
  std::filesystem::current_path(folders.plain);
  zelkor::tally_x_file();
  zelkor::count_o_file();
  const long after_large = peak_kib();

  benchmark::RunSpecifiedBenchmarks();

  const int rounds = smoke ? 3 : 101;
  const struct {
    const char* figure;
    bool edited;
    const char* file;
    void (*reading)();
    const char* target;
  } rows[] = {
      {"learning file: tally_x_file, ms; ref: wc -l on the file", false, zelkor::kXLearningFileName,
       tally_x_once, "<= 1.0"},
      {"learning file: count_o_file, ms; ref: wc -l on the file", false, zelkor::kOLearningFileName,
       zelkor::count_o_file, "<= 1.0"},
      {"  every 10th line hand-edited: tally_x_file, ms; ref: wc -l", true,
       zelkor::kXLearningFileName, tally_x_once, "<= 2.5"},
      {"  every 10th line hand-edited: count_o_file, ms; ref: wc -l", true,
       zelkor::kOLearningFileName, zelkor::count_o_file, "<= 2.5"},
  };
  std::printf("\n%lld records a file; medians of %d rounds, each wc -l then the reading\n",
              static_cast<long long>(folders.records), rounds);
  std::vector<double> starts;
  for (const auto& row : rows) {
    const PairedTimes times = time_in_turns(row.edited, row.file, row.reading, rounds);
    print_row(row.figure, times.reading_ms, times.wc_ms, row.target);
    starts.push_back(times.wc_start_ms);
  }
  std::filesystem::current_path(previous);
  remove_learning_folders(folders);

  print_row("  wc -l of an empty file (starting wc), in the same turns, ms", median(starts), 0,
            "-");
  print_row("learning file reading: peak RSS after 1,000,000 records; ref: 1,000, MB",
            static_cast<double>(after_large) / 1024, static_cast<double>(after_small) / 1024,
            "ratio 1.0");
  benchmark::Shutdown();
  return 0;
}
