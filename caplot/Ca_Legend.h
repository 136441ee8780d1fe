// Ca_Legend: a framed box that names the series of a plot.
//
// A legend lists entries, one per row: a sample of a plot object's look (its
// marker, its line with style, colour and width, or its bar's fill and
// outline) and a text beside it. The box sits at a corner of the canvas's
// plot area (the inside of the frame less the margin), or with one of its
// corners at a data point. Rows are as high as their text or their sample,
// whichever is higher; the samples share one column, the texts the next.
//
// A legend is a plot object: it attaches to the current canvas and binds
// its current axes when it is constructed, the canvas owns it, and
// clear_objects() deletes it with the data. It is an overlay
// (Ca_Object_::overlay): painted after everything else on every paint,
// append paints and grids in front included, and outside the object clip,
// so it always lies in front of the data and is never cut. A legend larger than its canvas spills over the
// widgets around it: keep it small.
//
// Strings: an entry's text is copied, as the library's labels and titles
// are. An entry copies the look of the object it is made from, and its
// text, at the moment it is added: the object may be deleted afterwards. Setters ask
// the canvas for a repaint, as every plot object does; none paints.
//
// A clickable legend (click_hides(true)) hides or shows an entry's object
// when the user clicks its row with the left button, and calls its
// callback; the row of a hidden object is drawn faded. A hidden object is
// not drawn and takes no part in fitting, so a plot that fits its axes
// fits the objects still shown. The legend remembers the object it copied
// a row from, and forgets it when it is deleted (a later object at the
// same address is not taken for it); the object must be on the legend's
// canvas.
//
//   Ca_Legend* legend = new Ca_Legend(FL_ALIGN_TOP_RIGHT);
//   legend->add(measured, "measured");   // a Ca_Line*
//   legend->add(model, "model");
#ifndef CA_LEGEND_H
#define CA_LEGEND_H

#include <caplot/Ca_Object_.h>
#include <caplot/Ca_Point.h>

#include <FL/Enumerations.H>
#include <string>
#include <vector>

class Ca_Band;
class Ca_Bar;
class Ca_ErrorBars;
class Ca_Line;
class Ca_Scatter;
class Ca_Series;
class Ca_LinePoint;
class Ca_PolyLine;

// The kind of sample a legend entry draws (Ca_LegendEntry::kind).
enum {
  CA_LEGEND_MARKER = 0,  // the marker alone, centred in the sample column
  CA_LEGEND_LINE = 1,    // a line across the sample column, the marker in its middle
  CA_LEGEND_BAR = 2,     // a filled swatch across the sample column, outlined
  CA_LEGEND_ERROR_BAR = 3  // an upright error bar in the middle of the sample column, caps `size` wide
};

// One row of a legend: what its sample looks like, and its text.
struct Ca_LegendEntry {
  std::string text;       // the row's text (a copy); may hold several lines
  int kind;               // CA_LEGEND_MARKER, CA_LEGEND_LINE or CA_LEGEND_BAR
  Fl_Color color;         // colour of the marker and the line; fill of a bar
  int line_style;         // toolkit line style of the line (fl_line_style)
  int line_width;         // pen width of the line in pixels (0: thin)
  int style;              // marker style (CA_MARK_*); a line's pixel marker is not drawn
  int size;               // marker size in pixels; an error bar's cap width
  Fl_Color border_color;  // outline of the marker (with CA_MARK_BORDER) or of the bar
  int border_width;       // its width; a bar's outline is drawn only when it is >= 0
};

class Ca_Legend;

// Called after a click on a row of a clickable legend (Ca_Legend::callback),
// with the row's index and the pointer given with the callback.
typedef void (*Ca_LegendCallback)(Ca_Legend* legend, int entry, void* data);

class CA_EXPORT Ca_Legend : public Ca_Object_ {
public:
  // An empty legend whose corner `corner` (FL_ALIGN_TOP_RIGHT, ...) sits at
  // the same corner of the plot area. Without a left or right bit it is
  // centred across the plot area; without a top or bottom bit, along it.
  explicit Ca_Legend(Fl_Align corner = FL_ALIGN_TOP_RIGHT);
  // An empty legend whose corner `corner` sits at the data point (x, y),
  // mapped through the axes the legend binds: FL_ALIGN_TOP_LEFT puts the
  // box right of and below the point. A point that maps to no pixel (not
  // finite, 0 or below on a logarithmic axis, an axis that maps nothing)
  // draws nothing.
  Ca_Legend(double x, double y, Fl_Align corner = FL_ALIGN_TOP_LEFT);
  ~Ca_Legend() override;  // leaves the canvas, which then repaints in full

  // Draws nothing: the canvas paints the legend as an overlay, after the
  // objects and outside their clip.
  void draw() override;
  // Paints the box and its entries; called by the canvas after everything
  // else. An empty legend paints nothing.
  void draw_overlay() override;

  // --- Entries ------------------------------------------------------------
  // The add() forms that copy an object's look add no row for a null
  // object.
  // Adds a row whose sample is the point's marker.
  void add(const Ca_Point* point, const char* text);
  // Adds a row whose sample is the line, in its style, width and colour,
  // with its vertex marker in the middle.
  void add(const Ca_Line* line, const char* text);
  // Adds a row whose sample is the linked point's solid segment and marker.
  void add(const Ca_LinePoint* point, const char* text);
  // Adds a row whose sample is the polyline point's segment (in its line
  // style) and marker.
  void add(const Ca_PolyLine* point, const char* text);
  // Adds a row whose sample is a swatch filled and outlined like the bar.
  void add(const Ca_Bar* bar, const char* text);
  // Adds a row whose sample is the scatter's marker.
  void add(const Ca_Scatter* scatter, const char* text);
  // Adds a row whose sample is the series's line, as for a Ca_Line.
  void add(const Ca_Series* series, const char* text);
  // Adds a row whose sample is an upright error bar in the colour, pen
  // width and cap width of the error bars.
  void add(const Ca_ErrorBars* bars, const char* text);
  // Adds a row whose sample is a swatch of the band's colour, without outline.
  void add(const Ca_Band* band, const char* text);
  // Adds a row with an error bar sample given explicitly (as Ca_ErrorBars
  // takes it).
  void add_error_bar(const char* text, int line_width, Fl_Color color, int cap = 6);
  // Adds a row with a marker sample given explicitly (as Ca_Point takes it).
  void add_marker(const char* text, Fl_Color color, int style = CA_MARK_DISC, int size = 4,
                  Fl_Color border_color = FL_BLACK, int border_width = 0);
  // Adds a row with a line sample given explicitly (as Ca_Line takes it);
  // a marker other than CA_MARK_PIXEL is drawn in its middle.
  void add_line(const char* text, int line_style, int line_width, Fl_Color color, int style = CA_MARK_PIXEL,
                int size = 0, Fl_Color border_color = FL_BLACK, int border_width = 0);
  // The same two with the look named part by part (Ca_Style.h).
  void add_marker(const char* text, const Ca_MarkerStyle& marker);
  void add_line(const char* text, const Ca_LineStyle& look);
  // Adds a row with a bar swatch given explicitly (as Ca_Bar takes it;
  // border_width < 0: no outline).
  void add_bar(const char* text, Fl_Color bar_color, Fl_Color border_color = FL_BLACK, int border_width = 0);
  // Adds a row as described by `entry`.
  void add(const Ca_LegendEntry& entry);
  // Removes every row; the legend then paints nothing.
  void clear();
  // Number of rows.
  int entries() const { return int(entries_.size()); }
  // Row i, 0 <= i < entries().
  const Ca_LegendEntry& entry(int i) const { return entries_[size_t(i)]; }
  // The object row i was made from, while it exists on the legend's
  // canvas; null for a row given explicitly or whose object was deleted.
  Ca_Object_* entry_object(int i) const;
  // The row at the window pixel (x, y), or -1: where the user clicked.
  int entry_at(int x, int y) const;

  // --- Clicks ----------------------------------------------------------------
  // Whether a left click on a row hides its object, or shows it again
  // (false by default: the legend takes no clicks). It takes the click
  // before the canvas's explorer, which then neither pans nor fits.
  bool click_hides() const { return click_hides_; }
  void click_hides(bool on);
  // Called after every click on a row of a clickable legend (the object,
  // if any, already hidden or shown; entry_object() tells which), with
  // `data`; null for none.
  void callback(Ca_LegendCallback cb, void* data = nullptr);
  Ca_LegendCallback callback() const { return callback_; }  // the callback, or null
  // Takes the clicks on its rows when clickable (see click_hides()).
  int handle(int event) override;

  // --- Placement -----------------------------------------------------------
  // Puts the legend's corner `c` at the same corner of the plot area.
  void corner(Fl_Align c);
  // The corner of the legend that is placed (at the plot area's or a data point).
  Fl_Align corner() const { return corner_; }
  // Puts the legend's corner `c` at the data point (x, y).
  void position(double x, double y, Fl_Align c);
  // True when the legend is placed at a data point rather than a corner.
  bool at_position() const { return at_position_; }
  // The data point of a legend placed at one: x, then y.
  double position_x() const { return x_; }
  double position_y() const { return y_; }  // see position_x()
  // The box in window pixels as the next paint places it, measured with the
  // current drawing surface's fonts; false (and nothing set) when it would
  // paint nothing.
  bool bounds(int& x, int& y, int& w, int& h) const;

  // --- Look ----------------------------------------------------------------
  // Box type of the frame and background (the toolkit's; FL_BORDER_BOX:
  // a thin black frame). FL_NO_BOX leaves the data visible behind the rows.
  Fl_Boxtype box() const { return box_; }
  void box(Fl_Boxtype b);  // sets it; the canvas repaints
  // Background colour inside the frame (FL_WHITE).
  Fl_Color color() const { return color_; }
  void color(Fl_Color c);  // sets it; the canvas repaints
  // Font, size and colour of the texts (FL_HELVETICA, 12, FL_BLACK). The
  // size also scales the padding, the gap before the texts and the
  // automatic sample width.
  Fl_Font text_font() const { return text_font_; }
  void text_font(Fl_Font f);                           // sets it; the canvas repaints
  int text_size() const { return text_size_; }         // the texts' size in pixels
  void text_size(int s);                               // sets it; the canvas repaints
  Fl_Color text_color() const { return text_color_; }  // the texts' colour
  void text_color(Fl_Color c);                         // sets it; the canvas repaints
  // Width of the sample column in pixels; 0 (the default): twice the text
  // size. Widened when a marker would not fit.
  int sample_width() const { return sample_width_; }
  void sample_width(int w);  // sets it; the canvas repaints

private:
  struct Layout;
  bool layout(Layout& l) const;
  void repaint(int damage);
  void draw_sample(const Ca_LegendEntry& e, int x, int y, int w, int h, int size) const;
  // Remembers `o` as the object of the newest row.
  void remember(const Ca_Object_* o);

  // The object a row was made from and its id (Ca_Object_::id), or null.
  struct Source {
    const Ca_Object_* object;
    unsigned long long id;
  };
  std::vector<Ca_LegendEntry> entries_;
  std::vector<Source> sources_;
  bool click_hides_ = false;
  Ca_LegendCallback callback_ = nullptr;
  void* callback_data_ = nullptr;
  Fl_Align corner_;
  bool at_position_;
  double x_;
  double y_;
  Fl_Boxtype box_;
  Fl_Color color_;
  Fl_Font text_font_;
  int text_size_;
  Fl_Color text_color_;
  int sample_width_;
};

#endif
