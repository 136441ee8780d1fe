#include <caplot/Ca_PlotWindow.h>

Ca_PlotWindow::Ca_PlotWindow(int w, int h, const char* title) : Fl_Double_Window(w, h) {
  copy_label(title);
  plot_ = new Ca_Plot(0, 0, w, h, title);
  end();
  resizable(plot_);
}

// The toolkit's loop lays the plot out before it flushes; a program that
// paints right after handling events (Fl::check()) flushes without that
// step, so the window does it here, before the region to repaint is taken.
void Ca_PlotWindow::flush() {
  if (plot_->visible_r()) plot_->lay_out();
  Fl_Double_Window::flush();
}
