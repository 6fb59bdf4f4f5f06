// The counted wait that paces the game, side by side with an empty counted loop of the same
// length: each iteration times the empty loop and then wait_play_delay over the same number of
// passes, so both see the same state of the machine. Then one whole credits pause. At the end
// one row per figure for the table of scripts/bench.sh.
//
//   counted_wait_bench [--smoke] [benchmark options]
// --smoke: a few short passes, to show that the program runs; its figures mean nothing.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench_rows.h"
#include "console/backend.h"
#include "console/headless_backend.h"
#include "game/pacing.h"
#include "state/program_state.h"

namespace zelkor::bench {
namespace {

std::uint64_t passes_per_wait = kDefaultPlaySpeed;

// The reference: one increment and one compare a pass, kept from being folded away.
[[gnu::noinline]] void empty_counted_loop(std::uint64_t passes) {
  for (std::uint64_t i = 0; i < passes; ++i) asm volatile("" : "+r"(i));
}

double seconds_of(void (*run)(std::uint64_t), std::uint64_t passes) {
  const auto start = std::chrono::steady_clock::now();
  run(passes);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void play_delay(std::uint64_t passes) {
  state.play_speed = static_cast<Int64>(passes);
  wait_play_delay();
}

std::vector<double> wait_ns;
std::vector<double> bare_ns;

void BM_CountedWait(benchmark::State& bench) {
  double wait_total = 0;
  double bare_total = 0;
  for (auto _ : bench) {
    const double bare = seconds_of(empty_counted_loop, passes_per_wait);
    const double wait = seconds_of(play_delay, passes_per_wait);
    bench.SetIterationTime(wait);
    wait_total += wait;
    bare_total += bare;
  }
  const double passes =
      static_cast<double>(passes_per_wait) * static_cast<double>(bench.iterations());
  wait_ns.push_back(wait_total * 1e9 / passes);
  bare_ns.push_back(bare_total * 1e9 / passes);
  bench.counters["wait_ns_per_pass"] = wait_ns.back();
  bench.counters["bare_ns_per_pass"] = bare_ns.back();
  if (state.delay_counter != state.play_speed + 1) bench.SkipWithError("the wait missed passes");
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

}  // namespace
}  // namespace zelkor::bench

int main(int argc, char** argv) {
  using namespace zelkor::bench;
  bool smoke = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--smoke") == 0) {
      smoke = true;
      std::copy(argv + i + 1, argv + argc + 1, argv + i);
      --argc;
      break;
    }
  }
  if (smoke) passes_per_wait = 1000;
  static zelkor::console::HeadlessBackend backend;
  zelkor::console::set_backend(backend);
  benchmark::Initialize(&argc, argv);
  benchmark::RegisterBenchmark("BM_CountedWait/123456789_passes", BM_CountedWait)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(smoke ? 1 : 2)
      ->Repetitions(smoke ? 1 : 9)
      ->ReportAggregatesOnly(!smoke);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  // One whole credits pause, and its empty loop beside it.
  const std::uint64_t credits = smoke ? 1000 : zelkor::kCreditsPause;
  const double credits_bare = seconds_of(empty_counted_loop, credits);
  const double credits_wait = seconds_of(play_delay, credits);

  const double wait = median(wait_ns);
  const double bare = median(bare_ns);
  print_row("counted wait, ns per pass (median)", wait, bare, "<= 1.0 ns, ratio <= 1.2");
  print_row("credits pause 1,234,567,890 passes, s", credits_wait, credits_bare, "<= 1.3 s");
  return 0;
}
