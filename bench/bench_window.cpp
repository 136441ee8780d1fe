// The real thing: one full repaint of the experiment's window with 19 drops
// into an offscreen image on an X server, against the same scene drawn with
// plain toolkit calls. Needs a display (bench/run starts Xvfb). Prints the
// time per repaint of each and their ratio; the two are interleaved in
// rounds and the median round counts, since the machine is shared.
#include "app/app_state.h"
#include "app/window.h"
#include "offscreen_timing.h"
#include <caplot/Ca_Canvas.h>
#include <caplot/Ca_Point.h>
#include <caplot/axes/Ca_Axis.h>

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Value_Input.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// 19 drops spread over the region, as a spray leaves them.
double drop_x(int i) { return 0.13 + 0.25 * i; }
double drop_y(int i) { return 0.2 + 0.24 * ((i * 7) % 19); }

// Everything the experiment's window shows, by hand: the window's and the
// widgets' boxes and texts, the millimetre scale, the grid and the drops.
void draw_plain_scene() {
  fl_color(FL_BACKGROUND_COLOR);
  fl_rectf(0, 0, 775, 675);
  fl_font(FL_HELVETICA, 14);
  fl_draw_box(FL_DOWN_BOX, 200, 15, 80, 25, FL_BACKGROUND2_COLOR);
  fl_color(FL_FOREGROUND_COLOR);
  fl_draw("1.065", 203, 15, 74, 25, FL_ALIGN_LEFT);
  fl_draw("Densidade \xC3\xB3leo(g/cm^3): ", 0, 15, 200, 25, FL_ALIGN_RIGHT);
  fl_draw_box(FL_DOWN_BOX, 440, 15, 80, 25, FL_BACKGROUND2_COLOR);
  fl_color(FL_FOREGROUND_COLOR);
  fl_draw("299.5", 443, 15, 74, 25, FL_ALIGN_LEFT);
  fl_draw("Valor do campo (V): ", 240, 15, 200, 25, FL_ALIGN_RIGHT);
  struct {
    int x, w;
    const char* label;
  } buttons[] = {{20, 100, "Borrifar \xC3\xB3leo"},
                 {130, 160, "Ligar campo para cima"},
                 {300, 160, "Ligar campo para baixo"},
                 {470, 120, "Desligar campo"},
                 {600, 100, "Reiniciar"}};
  for (const auto& b : buttons) {
    fl_draw_box(FL_UP_BOX, b.x, 60, b.w, 25, FL_BACKGROUND_COLOR);
    fl_color(FL_FOREGROUND_COLOR);
    fl_draw(b.label, b.x, 60, b.w, 25, FL_ALIGN_CENTER);
  }
  fl_draw_box(FL_DOWN_BOX, 5, 100, 765, 570, FL_BACKGROUND_COLOR);
  // The canvas: box, grid lines at every millimetre, the drops.
  fl_draw_box(FL_DOWN_BOX, 50, 120, 710, 540, FL_WHITE);
  fl_color(FL_BLACK);
  fl_line_style(0, 0);
  for (int mm = 0; mm <= 5; ++mm) {
    fl_begin_loop();
    fl_vertex(52, 643 - 101.2 * mm);
    fl_vertex(758, 643 - 101.2 * mm);
    fl_end_loop();
  }
  fl_line_style(0);
  fl_push_clip(52, 122, 706, 536);
  for (int i = 0; i < 19; ++i) {
    fl_color(FL_BLUE);
    fl_begin_polygon();
    fl_circle(135.2 * drop_x(i) + 67, 643 - 101.2 * drop_y(i), 4);
    fl_end_polygon();
  }
  fl_pop_clip();
  // The scale: its background, 51 ticks, 6 labels, then the title.
  fl_color(FL_BACKGROUND_COLOR);
  fl_rectf(10, 120, 40, 540);
  fl_font(FL_HELVETICA, 12);
  fl_push_clip(10, 120, 40, 540);
  fl_color(FL_BLACK);
  fl_line_style(FL_CAP_FLAT, 0);
  char text[8];
  for (int i = 0; i <= 51; ++i) {
    const double m = 643 - 10.12 * i;
    fl_begin_loop();
    fl_vertex(i % 5 ? 43 : 37, m);
    fl_vertex(49, m);
    fl_end_loop();
    if (i % 10 == 0) {
      std::snprintf(text, sizeof text, "%.1f", i / 10.0);
      int tw = 0, th = 0;
      fl_measure(text, tw, th);
      fl_draw(text, int(37 - tw - th / 3 + 0.5), int(m + th / 3 + 0.5));
    }
  }
  fl_line_style(0);
  fl_pop_clip();
  fl_draw("mm  ", 10, 100, 40, 20, FL_ALIGN_RIGHT | FL_ALIGN_BOTTOM);
}

// Writes the offscreen image as a binary PPM, to compare the two scenes.
void dump(Fl_Offscreen image, int w, int h, const char* path) {
  fl_begin_offscreen(image);
  uchar* rgb = fl_read_image(0, 0, 0, w, h);
  fl_end_offscreen();
  if (FILE* f = std::fopen(path, "wb")) {
    std::fprintf(f, "P6\n%d %d\n255\n", w, h);
    std::fwrite(rgb, 3, size_t(w) * h, f);
    std::fclose(f);
  }
  delete[] rgb;
}

}  // namespace

// With --dump, also writes library.ppm and plain.ppm: the two pictures timed.
int main(int argc, char** argv) {
  const bool dump_images = argc > 1 && std::string(argv[1]) == "--dump";
  Fl_Double_Window* w = build_window();
  w->show();
  w->wait_for_expose();
  canvas->clear_objects();
  for (int i = 0; i < 19; ++i) new Ca_Point(drop_x(i), drop_y(i), FL_BLUE, CA_MARK_DISC, 4, FL_BLACK, 0);
  Fl::check();

  Fl_Offscreen image = fl_create_offscreen(w->w(), w->h());
  const int rounds = 15, per_round = 200;
  std::vector<double> library, plain;
  for (int r = 0; r < rounds; ++r) {
    library.push_back(time_repaint(
        image,
        [w] {
          w->damage(FL_DAMAGE_ALL);
          static_cast<Fl_Widget*>(w)->draw();
        },
        per_round));
    plain.push_back(time_repaint(image, draw_plain_scene, per_round));
  }
  if (dump_images) {
    {
      fl_begin_offscreen(image);
      static_cast<Fl_Widget*>(w)->draw();
      fl_end_offscreen();
    }
    dump(image, w->w(), w->h(), "library.ppm");
    {
      fl_begin_offscreen(image);
      draw_plain_scene();
      fl_end_offscreen();
    }
    dump(image, w->w(), w->h(), "plain.ppm");
  }
  fl_delete_offscreen(image);

  const double a = median(library), b = median(plain);
  std::printf("window repaint, 19 drops: library %.1f us, plain toolkit calls %.1f us\n", a * 1e6, b * 1e6);
  std::printf("%-46s %8.2f   %s\n", "window repaint: program / plain calls", a / b, "<= 1.2");
  return 0;
}
