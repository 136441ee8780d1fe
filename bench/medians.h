// The benchmark programs' reporter: prints the usual table and keeps each
// benchmark's time in nanoseconds (with repetitions, the median), so that a
// program can print ratios of runs measured in the same process.
#ifndef BENCH_MEDIANS_H
#define BENCH_MEDIANS_H

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class Medians : public benchmark::ConsoleReporter {
public:
  // With `per_item`, a benchmark that reports items_per_second is kept as
  // its time per item instead of per iteration.
  explicit Medians(bool per_item = false) : ConsoleReporter(OO_Tabular), per_item_(per_item) {}

  // Nanoseconds of the named run (per iteration or per item), or 0 when it
  // did not run.
  double ns(const std::string& name) const {
    auto it = ns_.find(name);
    return it == ns_.end() ? 0 : it->second;
  }
  bool has(const std::string& name) const { return ns_.count(name) != 0; }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
      double t = r.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(r.time_unit);
      auto it = r.counters.find("items_per_second");
      if (per_item_ && it != r.counters.end() && it->second.value > 0) t = 1e9 / it->second.value;
      ns_[r.run_name.str()] = t;
    }
    ConsoleReporter::ReportRuns(runs);
  }

private:
  bool per_item_;
  std::map<std::string, double> ns_;
};

#endif
