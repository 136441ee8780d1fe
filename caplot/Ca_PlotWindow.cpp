#include <caplot/Ca_PlotWindow.h>

Ca_PlotWindow::Ca_PlotWindow(int w, int h, const char* title) : Fl_Double_Window(w, h) {
  copy_label(title);
  plot_ = new Ca_Plot(0, 0, w, h, title);
  end();
  resizable(plot_);
}
