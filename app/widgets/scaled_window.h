// A window whose contents scale with it.
//
// The program builds the window once, at its natural layout: every widget
// at the position, size, label size and text size it has at 100 %, as for
// any Fl_Double_Window. Whenever the window's size changes (the user drags
// its edge, the window manager maximises it, the program calls scale_to()),
// every widget in it is given its natural geometry times the window's
// scale across and down, and its sizes times the smaller of the two. Each
// size is computed from the natural one, so nothing drifts however often
// the window is resized, and at 100 % every widget is exactly as built.
//
// What scales, with no extra work from the code that builds the window:
//  - every descendant's position and size, label size and text size (the
//    toolkit's inputs, value widgets, browsers, menus, text displays), and
//    a browser's column widths and scrollbar;
//  - the plotting library's widgets: a canvas's margin; an axis's tick
//    label size, tick length, tick spacing, line width and inset.
// Text follows the smaller of the two scales, at the largest font size
// whose text is no wider than that scale allows (glyph widths do not grow
// exactly with the size), and geometry its own scale, so text that fits at
// 100 % fits at any size.
// Groups that lay out their own parts (browsers, scrolls, text displays,
// spinners, trees, tables) are scaled as one widget: their own resize()
// places the parts.
//
// How to use it:
//  - Derive the window from Scaled_Window, or create one, and build it as
//    usual, at 100 %. Set sizes (label, text, columns) while building: the
//    natural layout is recorded when the window is first shown or resized.
//  - A widget added after that is given in natural coordinates as well, as
//    is a widget that the program moves: call layout_changed() after
//    adding or moving it (otherwise it is scaled at the next change of
//    scale). A widget keeps the label and text sizes it was first seen with.
//  - Things drawn in pixels that are not widgets (marker sizes, pen widths)
//    take scale_of() when they are made; rescale_callback() tells when they
//    need making again.
//  - A window shown from hidden opens at zoom(), the program's zoom, unless
//    the program has sized it itself since it was hidden: a dialog derived
//    from Scaled_Window is as large as the program's other windows.
//
// The window is resizable by the user between SMALLEST and LARGEST times
// its natural size, without a resizable() widget: the scaling replaces the
// toolkit's stretching of one widget.
#ifndef APP_WIDGETS_SCALED_WINDOW_H
#define APP_WIDGETS_SCALED_WINDOW_H

#include <FL/Fl_Double_Window.H>
#include <memory>
#include <unordered_map>
#include <vector>

class Scaled_Window : public Fl_Double_Window {
public:
  // The range of scales the user can give a window by resizing it, and the
  // range of the zoom.
  static constexpr double SMALLEST = 0.7;
  static constexpr double LARGEST = 2.5;

  // As Fl_Double_Window's constructors; the size given is the natural one.
  Scaled_Window(int x, int y, int w, int h, const char* title = 0);
  Scaled_Window(int w, int h, const char* title = 0);
  ~Scaled_Window();

  // Records the natural layout the first time; a window shown from hidden
  // first takes zoom() (see above).
  void show() override;
  void hide() override;
  // Moves and resizes the window; a new size scales its contents.
  void resize(int x, int y, int w, int h) override;

  // The size of the natural layout.
  int natural_w() const { return natural_w_; }
  int natural_h() const { return natural_h_; }
  // The scale of the contents: the smaller of w() / natural_w() and
  // h() / natural_h(). Sizes of text and of drawings scale by it.
  double scale() const;
  // Resizes the window to `s` times its natural size, where it stands.
  void scale_to(double s);
  // Scales, at the window's present size, the widgets added or moved since
  // the last layout (see above).
  void layout_changed();
  // Where the window, with the window manager's frame round it, does not
  // fit the work area of its screen: shrinks it (not below SMALLEST) and
  // moves it inside, title bar included.
  void fit_work_area();
  // The window manager's frame round the window: as the toolkit reports it
  // once the window is on view, else (hidden, or none reported) a frame
  // of FRAME_TOP above and FRAME_SIDE on the other sides, as large as
  // usual desktops draw.
  void frame(int& left, int& top, int& right, int& bottom) const;
  static constexpr int FRAME_TOP = 30, FRAME_SIDE = 8;

  // Called after each change of scale, once every widget has its new size.
  void rescale_callback(void (*cb)(Scaled_Window*, void*), void* data = 0);

  // The scale of the Scaled_Window that holds `w` (1 when none does).
  static double scale_of(const Fl_Widget* w);

  // The program's zoom: the scale windows are shown at (1 until set). The
  // zoom keys set it; setting it resizes no window.
  static double zoom() { return zoom_; }
  static void zoom(double z) { zoom_ = z; }

private:
  struct Natural;
  // Records the natural layout, once.
  void take_natural_layout();
  // Records the widgets not seen before, and the natural geometry of those
  // the program has moved; returns every widget to scale, parents first.
  std::vector<Fl_Widget*> adopt_new_widgets();
  void collect(Fl_Group* g, std::vector<Fl_Widget*>& out) const;
  // Gives every widget its natural sizes times the window's scale.
  void apply_scale();

  int natural_w_, natural_h_;
  bool recorded_;             // the natural layout has been recorded
  bool chosen_while_hidden_;  // the program set the size since the window was last hidden
  std::unordered_map<const Fl_Widget*, std::unique_ptr<Natural>> naturals_;
  void (*rescaled_)(Scaled_Window*, void*);
  void* rescaled_data_;
  static double zoom_;
};

#endif
