// Importing a large CSV into the notebook, without a window: a file of 10^5
// rows (by default) as another computer exports it, imported into an empty
// notebook whose autosave file is in a scratch folder (removed at the end).
//
// Prints the file's size, the import's time and processor time (reading, converting,
// checking every row against those held, appending and flushing them to
// the autosave file), and the peak resident memory the import added, in
// all and per row kept, beside the file's size: memory goes with the rows
// kept, not with a multiple of the file.
//
//   bench_import [rows]
#include "app/notebook/csv.h"
#include "app/notebook/notebook.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

double cpu_seconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + 1e-6 * double(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

long peak_kib() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;  // KiB on Linux
}

}  // namespace

int main(int argc, char** argv) {
  const long rows = argc > 1 ? std::atol(argv[1]) : 100000;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("bench_import-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "turma 3.csv").string();
  {
    // Written a line at a time, so that the file never sits in memory here.
    std::ofstream out(file, std::ios::binary);
    out << CSV_BOM << CSV_HEADER << '\n';
    Measurement m{"2026-12-17 14:30:05", 1, 1, 0, 1.065, 299.5, 1, MOVES_DOWN, 20, "", 0, {}};
    for (long i = 0; i < rows; i++) {
      m.spray = int(1 + i / 50);
      m.drop = int(1 + i % 50);
      m.field = int(i % 3) - 1;
      m.time = 5 + double(i % 997) / 37;
      out << csv_line(m);
    }
  }
  const double megabytes = double(std::filesystem::file_size(file)) / (1 << 20);

  Notebook n;
  n.open((folder / "dados/medidas.csv").string());
  const long before = peak_kib();
  const auto start = std::chrono::steady_clock::now();
  const double cpu_start = cpu_seconds();
  const Notebook::Outcome o = n.import_files({file});
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpu = cpu_seconds() - cpu_start;
  const long added = peak_kib() - before;

  std::printf("import of %ld rows, a file of %.1f MB: %s\n", rows, megabytes, o.done ? "done" : o.message.c_str());
  std::printf("  time                    %8.3f s (%.2f us per row)\n", seconds, 1e6 * seconds / double(rows));
  std::printf("  processor time          %8.3f s (the rest: waiting for the disk, or for a busy machine)\n", cpu);
  std::printf("  peak memory added       %8.1f MB (%.0f bytes per row kept; %.2f times the file)\n", added / 1024.0,
              1024.0 * double(added) / double(n.rows().size()), added / 1024.0 / megabytes);
  std::printf("  rows kept               %8zu, autosave file %.1f MB\n", n.rows().size(),
              double(std::filesystem::file_size(folder / "dados/medidas.csv")) / (1 << 20));
  std::filesystem::remove_all(folder);
  return o.done ? 0 : 1;
}
