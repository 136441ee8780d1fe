// A legend whose rows hide and show their series: click "fast" to leave
// the slow ones, whose scale the plot then fits; click again to bring it
// back. The callback writes what was clicked.
#include <caplot/Ca_Legend.h>
#include <caplot/Ca_PlotWindow.h>
#include <caplot/Ca_Series.h>

#include <FL/Fl.H>
#include <FL/fl_draw.H>  // FL_SOLID
#include <cmath>
#include <cstdio>

void clicked(Ca_Legend* legend, int entry, void*) {
  const Ca_Object_* o = legend->entry_object(entry);
  std::printf("%s: %s\n", legend->entry(entry).text.c_str(), !o ? "gone" : o->visible() ? "shown" : "hidden");
}

int main() {
  Ca_PlotWindow window(640, 400, "Click the legend");
  window.plot()->x_title("time (s)");
  Ca_Series* slow = new Ca_Series(FL_SOLID, 1, FL_BLUE);
  Ca_Series* slower = new Ca_Series(FL_SOLID, 1, FL_DARK_GREEN);
  Ca_Series* fast = new Ca_Series(FL_SOLID, 1, FL_RED);
  for (int i = 0; i <= 200; ++i) {
    const double t = i * 0.05;
    slow->add(t, std::sin(t));
    slower->add(t, 0.5 * std::cos(0.5 * t));
    fast->add(t, 20 * std::sin(7 * t));
  }
  Ca_Legend* legend = window.plot()->legend(FL_ALIGN_TOP_RIGHT);
  legend->add(slow, "slow");
  legend->add(slower, "slower");
  legend->add(fast, "fast");
  legend->click_hides(true);
  legend->callback(clicked);
  window.plot()->explore();  // zoom and pan too: the legend takes its own clicks
  window.show();
  return Fl::run();
}
