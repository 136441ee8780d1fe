// Ca_PlotWindow: a window that is one Ca_Plot, for programs whose window
// shows a single figure.
//
//   Ca_PlotWindow window(640, 400, "Charges");
//   new Ca_Line(n, x, y);                 // on the window's plot
//   window.show();
//   return Fl::run();
//
// The window holds a Ca_Plot that fills it and follows its size (the plot
// is the window's resizable widget), titled with the window's title. The
// construction ends the window's group, so widgets made afterwards go
// elsewhere, and leaves the plot's canvas current, so plot objects made
// afterwards go on the plot. Strings: the title is copied.
#ifndef CA_PLOTWINDOW_H
#define CA_PLOTWINDOW_H

#include <caplot/Ca_Export.h>
#include <caplot/Ca_Plot.h>

#include <FL/Fl_Double_Window.H>

class CA_EXPORT Ca_PlotWindow : public Fl_Double_Window {
public:
  // A window w x h with the title (copied) over its plot too.
  Ca_PlotWindow(int w, int h, const char* title = nullptr);
  // The plot that fills the window.
  Ca_Plot* plot() const { return plot_; }
  // Lays the plot out (Ca_Plot::lay_out()), then paints what is damaged,
  // the parts that the layout moved or relabelled included.
  void flush() override;

private:
  Ca_Plot* plot_;
};

#endif
