// Saving figures: a widget with its children, as the screen shows it, to a
// PNG file (its pixels) or an SVG file (vector drawing, through Ca_SvgDriver).
//
// What is saved:
//   - a window: the whole window, with every widget in it and its
//     subwindows (OpenGL windows excepted);
//   - a Ca_Canvas: the rectangle that holds the canvas and its visible axes
//     (the scales beside it), with whatever the window shows there;
//   - any other widget: its rectangle, with its children and whatever its
//     window shows there (a group with a title box and a canvas, say).
// Pending repaints are carried out first, so the file shows the state of
// the moment. The window need not be shown, but on X11 systems the X
// display must be available: the figure is drawn by the toolkit's own
// code, into an off-screen image (PNG, exactly the screen's pixels) or into
// SVG elements (texts measured with the screen's fonts, so they are laid
// out alike).
//
// The file is written whole or not at all: into a new file beside it, which
// is flushed to disk and then renamed over `path` (UTF-8 on every system).
// On failure nothing is left under `path` (an older file there is kept),
// the functions return false and, when `error` is not null, put an English
// message there naming the file and the cause; errno then holds the
// system's error code, when one caused it. The program goes on either way.
//
//   std::string error;
//   if (!ca_save_png(canvas, "histogram.png", &error)) fl_alert("%s", error.c_str());
//   ca_save_svg(window, "window.svg");
#ifndef CA_SAVE_H
#define CA_SAVE_H

#include <caplot/Ca_Export.h>

#include <string>

class Fl_Widget;

// Saves the widget's figure as a PNG image, 8-bit RGB, one pixel per
// screen pixel. True on success.
CA_EXPORT bool ca_save_png(Fl_Widget* widget, const char* path, std::string* error = nullptr);

// Saves the widget's figure as an SVG drawing, one SVG unit per screen
// pixel. True on success.
CA_EXPORT bool ca_save_svg(Fl_Widget* widget, const char* path, std::string* error = nullptr);

#endif
