// Recording a row in a large notebook: the measurement notebook's window
// with a notebook of 1 000 rows and one of 248 000 (16 MiB, the largest
// file it opens), each row recorded as the "Registrar" button does it and
// the window repainted. Needs an X server (bench/run starts Xvfb). The
// notebooks are written to a scratch folder, removed at the end.
//
// Prints, per notebook size, the time to open it (once), the median time of
// one record with its repaint, and of the notebook's own part of it (the
// row checked, appended and flushed to the disk, measured on the same
// notebook without a window), the rest being the window's (tables,
// analysis, histogram, repaint), and the slowest record; then the ratio of
// a record in the large notebook to one in the small.
//
//   bench_notebook [records]    (default 200 records per notebook)
#include "app/app_state.h"
#include "app/notebook/csv.h"
#include "app/model/measurement.h"
#include "app/notebook/notebook_window.h"
#include "app/notebook/stopwatch.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

const double OFF_TIMES[] = {20, 25, 16}, ON_TIMES[] = {10, 8, 12.5};  // s, over 1 mm

// A notebook as a class fills it over many lessons: per drop two timings
// with the field off and two with it on, a new session every 200 rows.
// Times whose velocities have few digits keep 248 000 rows under 16 MiB.
std::string notebook_of(int rows) {
  std::vector<Measurement> all;
  all.reserve(size_t(rows));
  for (int i = 0; i < rows; i++) {
    const int lesson = i / 200, in_lesson = i % 200;
    char session[32];
    std::snprintf(session, sizeof session, "20%02d-%02d-%02d %02d:%02d:00", 26 + lesson / 8000, 1 + lesson / 400 % 12,
                  1 + lesson / 14 % 28, 8 + lesson % 14, lesson % 60);
    const int drop = in_lesson / 4, kind = in_lesson % 4;
    Measurement m{session, 1 + drop / 10, 1 + drop % 10, kind < 2 ? 0 : -1, 1.065, 299.5, 1.0,
                  kind < 2 ? MOVES_DOWN : MOVES_UP, kind < 2 ? OFF_TIMES[drop % 3] : ON_TIMES[drop % 3], ""};
    all.push_back(m);
  }
  return csv_document(all);
}

// The stopwatch as a student leaves it after timing the i-th row of the
// records: drop 1 + i / 4 of spray 1 selected, falling 1 mm, the field off
// for a drop's first two rows and down for the next two.
void time_drop(int i) {
  const bool off = i % 4 < 2;
  const int steps = (off ? 2000 : 1000) + i % 4;
  Drop_Sighting drop{1, 1 + i / 4, 4.5};
  stopwatch.reset();
  stopwatch.see(drop);
  stopwatch.start();
  for (int s = 0; s < steps; s++) {
    drop.y -= 1.0 / steps;
    stopwatch.step(off ? 0 : +1, 1.065, 299.5, 1, drop);
  }
  stopwatch.stop();
}

// One notebook size: the window with the notebook, and the same notebook
// without a window (in a folder of its own: each folder takes one copy).
struct Subject {
  int rows;
  std::unique_ptr<Notebook_Window> window;
  Notebook notebook;
  double open = 0;
  std::vector<double> whole, notebook_part;
};

std::string file_in(const std::string& folder, const std::string& contents) {
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/medidas.csv";
  std::ofstream(path, std::ios::binary) << contents;
  // On the disk already, as a notebook of earlier lessons is: else the
  // first record's flush would write the whole file.
  ::sync();
  return path;
}

void open_subject(Subject& s, const std::string& folder) {
  const std::string contents = notebook_of(s.rows);
  const std::string window_path = file_in(folder + "/janela", contents);
  s.notebook.open(file_in(folder + "/caderno", contents));
  const Clock::time_point t = Clock::now();
  s.window.reset(new Notebook_Window(window_path));
  s.window->show();
  while (!s.window->visible()) Fl::wait(0.01);
  Fl::flush();
  XSync(fl_display, False);
  s.open = seconds_since(t);
  if (int(s.window->notebook().rows().size()) != s.rows || int(s.notebook.rows().size()) != s.rows) {
    std::fprintf(stderr, "bench_notebook: the notebook of %d rows opened with %zu\n", s.rows,
                 s.window->notebook().rows().size());
    std::exit(1);
  }
}

// The i-th record, as the "Registrar" button does it, with the repaint;
// then the same row recorded without a window.
void record(Subject& s, int i) {
  time_drop(i);
  selected_drop = i / 4;
  Clock::time_point t = Clock::now();
  s.window->record();
  Fl::flush();
  XSync(fl_display, False);
  s.whole.push_back(seconds_since(t));

  time_drop(i);
  t = Clock::now();
  const Notebook::Outcome o = s.notebook.record({1, 1 + i / 4, "1,0", MOVES_DOWN, session_start}, stopwatch);
  s.notebook_part.push_back(seconds_since(t));
  if (!o.done || !s.notebook.saving()) {
    std::fprintf(stderr, "bench_notebook: %s\n", o.message.c_str());
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int records = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  fl_open_display();

  std::string folder = (std::filesystem::temp_directory_path() / "tolvane-bench-XXXXXX").string();
  if (!mkdtemp(&folder[0])) {
    std::perror("bench_notebook: scratch folder");
    return 1;
  }
  Subject subjects[2];
  subjects[0].rows = 1000;
  subjects[1].rows = 248000;
  for (Subject& s : subjects) open_subject(s, folder + "/" + std::to_string(s.rows));

  // As a student records: two timings of a drop with the field off, two
  // with it on, then the next drop; the drop's charge joins the histogram
  // at its third row and may move at its fourth. The two sizes take turns,
  // so that a busy moment of the machine falls on both.
  spray_number = 1;
  for (int i = 0; i < records; i++)
    for (Subject& s : subjects) record(s, i);

  std::printf("%d records per notebook, medians (ms)\n", records);
  std::printf("%8s %10s %10s %10s %10s %12s\n", "rows", "open (s)", "record", "notebook", "window", "worst record");
  for (const Subject& s : subjects) {
    const double whole = median(s.whole), part = median(s.notebook_part);
    std::printf("%8d %10.3f %10.3f %10.3f %10.3f %12.3f\n", s.rows, s.open, whole * 1e3, part * 1e3,
                (whole - part) * 1e3, *std::max_element(s.whole.begin(), s.whole.end()) * 1e3);
  }
  const double small = median(subjects[0].whole), large = median(subjects[1].whole);
  std::printf("one record with its repaint, %d rows / %d rows: %.2f\n", subjects[1].rows, subjects[0].rows,
              large / small);
  for (Subject& s : subjects) s.window.reset();
  std::filesystem::remove_all(folder);
  return 0;
}
