// Times the paint that follows each append, for the benchmarks of append
// repaints. Before every timed paint `grow()` appends one piece (an object,
// a vertex); every `restart_every` appends, untimed, `restart()` takes the
// canvas back to the size the benchmark names and it is painted whole, so
// that a run of 200 000 appends measures that size and not ever larger ones.
#ifndef BENCH_APPEND_PAINTS_H
#define BENCH_APPEND_PAINTS_H

#include <caplot/Ca_Canvas.h>

#include <benchmark/benchmark.h>

#include <chrono>

template <class Grow, class Restart>
void time_append_paints(benchmark::State& state, Ca_Canvas* canvas, Grow grow, Restart restart,
                        int restart_every = 1000) {
  auto paint_whole = [canvas] {
    canvas->damage(CA_REPAINT_FULL);
    canvas->draw();
    canvas->clear_damage();
  };
  paint_whole();
  int appended = 0;
  for (auto _ : state) {
    if (appended == restart_every) {
      restart();
      paint_whole();
      appended = 0;
    }
    grow();
    appended++;
    const auto start = std::chrono::steady_clock::now();
    canvas->draw();
    const auto end = std::chrono::steady_clock::now();
    canvas->clear_damage();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}

#endif
