// Processor time of the experiment while a run animates and while it is
// idle, against a plain toolkit window that repaints the same scene 100 times
// a second. Needs an X server; bench/cpu_usage starts one and runs each mode
// in a process of its own.
//
//   bench_cpu_usage MODE SECONDS [XSERVER-PID]
//     MODE: run            the experiment's window, 19 drops sprayed and moving
//           idle           the experiment's window, nothing sprayed
//           notebook       as run, with the measurement notebook open, a drop
//                          picked (its ring drawn at every step) and the
//                          stopwatch counting (its reading redrawn at every step)
//           notebook-idle  as idle, with the notebook open
//           plain          a plain toolkit window: the same widgets, and a canvas
//                          drawn by hand (box, grid, 19 discs) from a 10 ms timer
//           run-large, notebook-large
//                          as run and notebook, with the windows enlarged to
//                          150 % (their contents scaled with them)
//           run-options    as run, with every one of the teacher's options on
//                          (Brownian motion, buoyancy, the slip correction,
//                          Sutherland's viscosity, ...; the same 19 drops)
//
// The notebook keeps its autosave file in XDG_DATA_HOME: bench/cpu_usage
// points it to a scratch folder.
//
// Prints one line: the mode, then per second of wall time the milliseconds of
// processor time this process used, those the X server used (when its pid is
// given; 0 otherwise) and the number of canvas repaints.
#include "app/app_state.h"
#include "app/experiment/callbacks.h"
#include "app/model/model_options.h"
#include "app/notebook/drop_picking.h"
#include "app/notebook/notebook_window.h"
#include "app/window_layout.h"
#include "app/notebook/stopwatch.h"
#include "app/widgets/scaled_window.h"
#include "app/window.h"
#include <caplot/Ca_Canvas.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Value_Input.H>
#include <FL/fl_draw.H>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

const int DROPS = 19;

// Spread over the region like a spray, all of the smallest size, so that
// none reaches a boundary (and ends the run) within a few minutes.
double drop_x(int i) { return 0.13 + 0.25 * i; }
double drop_y(int i) { return 0.2 + 0.24 * ((i * 7) % 19); }

// The spray's draws for that population: the count, then k, n, x, y per drop.
int scripted_draw() {
  static int next = 0;
  const int i = next++;
  if (i == 0) return 32767;  // 19 drops
  const int field = (i - 1) % 4, drop = (i - 1) / 4;
  if (field < 2) return 0;  // radius 3e-7 m, one elementary charge
  return int((field == 2 ? drop_x(drop) : drop_y(drop)) * 32768 / 5);
}

double cpu_seconds() {
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_utime.tv_usec * 1e-6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec * 1e-6;
}

// Processor time of another process, from /proc; 0 when unknown.
double process_seconds(long pid) {
  if (pid <= 0) return 0;
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(f, line);
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return 0;
  char state;
  long skip, utime, stime;
  // Fields after the command: state, then ten numbers, then utime and stime.
  if (std::sscanf(line.c_str() + close + 1, " %c %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld %ld", &state, &skip,
                  &skip, &skip, &skip, &skip, &skip, &skip, &skip, &skip, &skip, &utime, &stime) != 13)
    return 0;
  return double(utime + stime) / sysconf(_SC_CLK_TCK);
}

long repaints = 0;

// The plain window's canvas: what the experiment's canvas shows, drawn with
// toolkit calls alone.
class PlainCanvas : public Fl_Widget {
public:
  double y[DROPS];
  PlainCanvas() : Fl_Widget(50, 120, 710, 540) {
    for (int i = 0; i < DROPS; i++) y[i] = drop_y(i);
  }
  void draw() override {
    repaints++;
    draw_box(FL_DOWN_BOX, FL_WHITE);
    fl_color(FL_BLACK);
    for (int mm = 0; mm <= 5; mm++) fl_line(52, int(643 - 102 * mm), 757, int(643 - 102 * mm));
    fl_push_clip(52, 137, 706, 536);
    fl_color(FL_BLUE);
    for (int i = 0; i < DROPS; i++) {
      fl_begin_polygon();
      fl_circle(67 + 135.2 * drop_x(i), 643 - 102 * y[i], 4);
      fl_end_polygon();
    }
    fl_pop_clip();
  }
};

PlainCanvas* plain_canvas;

void plain_tick(void*) {
  for (double& y : plain_canvas->y) y -= 0.0112 * 0.01;  // as fast as the smallest drops fall
  plain_canvas->redraw();
  Fl::repeat_timeout(0.01, plain_tick);
}

Fl_Double_Window* plain_window() {
  Fl_Double_Window* w = new Fl_Double_Window(250, 50, 775, 675, "Plain");
  (new Fl_Value_Input(200, 15, 80, 25, "Densidade \xC3\xB3leo(g/cm^3): "))->value(1.065);
  (new Fl_Value_Input(440, 15, 80, 25, "Valor do campo (V): "))->value(299.5);
  new Fl_Button(20, 60, 100, 25, "Borrifar \xC3\xB3leo");
  new Fl_Button(130, 60, 160, 25, "Ligar campo para cima");
  new Fl_Button(300, 60, 160, 25, "Ligar campo para baixo");
  new Fl_Button(470, 60, 120, 25, "Desligar campo");
  new Fl_Button(600, 60, 100, 25, "Reiniciar");
  (new Fl_Box(5, 100, 765, 570))->box(FL_DOWN_BOX);
  plain_canvas = new PlainCanvas;
  w->end();
  return w;
}

// Counts the experiment's canvas repaints: checks run just before the
// toolkit flushes, so a damaged canvas now is painted next.
void count_canvas_repaint(void*) {
  if (canvas && canvas->damage()) repaints++;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s run|idle|notebook|notebook-idle|plain|run-large|notebook-large|run-options SECONDS [XSERVER-PID]\n", argv[0]);
    return 2;
  }
  const std::string name = argv[1];
  std::string mode = name;
  // The teacher's options on, in a run as the clean model's.
  const bool options = mode == "run-options";
  if (options) mode = "run";
  // The enlarged modes are the others at 150 %.
  const std::string suffix = "-large";
  const bool large = mode.size() > suffix.size() && mode.compare(mode.size() - suffix.size(), suffix.size(), suffix) == 0;
  if (large) mode.resize(mode.size() - suffix.size());
  const double scale = large ? 1.5 : 1;
  const double seconds = std::atof(argv[2]);
  const long xserver = argc > 3 ? std::atol(argv[3]) : 0;

  Fl_Double_Window* w = mode == "plain" ? plain_window() : build_window();
  if (Scaled_Window* s = dynamic_cast<Scaled_Window*>(w)) s->scale_to(scale);
  w->show();
  w->wait_for_expose();
  // Let start-up (fonts, first paint) finish before measuring.
  for (auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
       std::chrono::steady_clock::now() < end;)
    Fl::wait(0.05);

  const bool notebook = mode == "notebook" || mode == "notebook-idle";
  if (notebook) {
    open_notebook_cb(0, 0);
    // As large as asked, wherever it overlaps the experiment's window.
    notebook_window->scale_to(scale);
    if (Scaled_Window* s = dynamic_cast<Scaled_Window*>(w)) s->scale_to(scale);
    for (auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
         std::chrono::steady_clock::now() < end;)
      Fl::wait(0.05);
  }
  if (mode == "run" || mode == "notebook") {
    random_draw = scripted_draw;
    spray_cb(0, 0);
    if (options) {
      // After the spray, so that the drops are the clean run's: the options
      // then cost what they cost at every step, and nothing else differs.
      model_options.brownian = model_options.continuous = model_options.buoyancy = model_options.slip =
          model_options.sutherland = model_options.neutral_drops = model_options.hide_e = true;
      model_options.seed = 2026;
    }
    Fl::add_check(count_canvas_repaint);
    if (notebook) {
      select_drop(0);
      notebook_window->selection_changed();
      notebook_window->toggle_stopwatch();
    }
  } else if (mode == "plain") {
    Fl::add_timeout(0.01, plain_tick);
  } else if (mode == "idle" || mode == "notebook-idle") {
    Fl::add_check(count_canvas_repaint);
  } else {
    std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
    return 2;
  }

  repaints = 0;
  const double cpu0 = cpu_seconds(), x0 = process_seconds(xserver);
  const auto start = std::chrono::steady_clock::now();
  const auto end = start + std::chrono::duration<double>(seconds);
  for (auto now = start; now < end; now = std::chrono::steady_clock::now())
    Fl::wait(std::chrono::duration<double>(end - now).count());
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpu = cpu_seconds() - cpu0, x = process_seconds(xserver) - x0;

  if ((mode == "run" || mode == "notebook") && motion_idle)
    std::fprintf(stderr, "the run ended during the measurement\n");
  if (mode == "notebook" && stopwatch.steps() < 50 * seconds)
    std::fprintf(stderr, "the stopwatch counted only %d steps\n", stopwatch.steps());
  std::printf("%s %.2f %.2f %.1f\n", name.c_str(), 1000 * cpu / wall, 1000 * x / wall, repaints / wall);
  return 0;
}
