// Ca_Axis_: the abstract base of the axis widgets (Ca_X_Axis, Ca_Y_Axis).
//
// An axis stands beside a canvas and gives it its coordinate mapping in one
// direction. It holds a data range (range_min .. range_max), a scale mode
// (linear or logarithmic, optionally reversed) and the mapping derived from
// the range and from the pixel extent of the canvas's plot area (the inside
// of the canvas's frame less its margin). Plot objects map their data with
// to_pixel(). The axis widget draws its own scale (ticks, labels, axis line)
// in its rectangle, and paints grid lines across the canvas when the canvas
// asks it to.
//
// An axis attaches to the current canvas when it is constructed: it is
// pushed at the front of the canvas's axis list, and the first axis of each
// direction becomes the canvas's current axis of that direction (a
// Ca_CurrentCanvas guard names the canvas; attach() moves the axis later).
// It does not own the canvas, but deletes the plot objects bound to it when
// it is destroyed. Created while no canvas exists, or left behind by a
// destroyed canvas, an axis has a null canvas(), maps every value to pixel
// 0, draws only its background and paints no grid; a debug build of the
// library (without NDEBUG) says so on the standard error when it is made
// without a canvas.
//
// Strings: the widget label (the axis title) and label_format() are
// borrowed, as they always were: the caller keeps them alive; the
// library's other labels and titles are copied.
//
// Setters store the value and ask the widget that shows it for a repaint
// (the axis for the scale, the canvas for the grid); none paints.
//
// A range that cannot be mapped to pixels maps nothing: an end that is not
// finite (NaN, infinite, or made so by scroll_range() to an infinite x), an
// end 0 or below on a logarithmic axis, or ends so far apart that their
// difference overflows. to_pixel() then gives NaN for every value, so the
// plot objects bound to the axis are not drawn (as missing data), and the
// axis draws no ticks, labels or grid lines, until a usable range is set.
// Equal finite ends are a range too: every value maps to the middle.
#ifndef CA_AXIS_BASE_H
#define CA_AXIS_BASE_H

#include <caplot/Ca_Export.h>
#include <caplot/Ca_Extent.h>

#include <FL/Fl_Box.H>
#include <cmath>

class Ca_Canvas;

// Scale mode (scale_mode).
enum {
  CA_LINEAR = 0,   // linear, range_min at the left (horizontal) or bottom (vertical)
  CA_LOG = 0x1,    // logarithmic; the range must be positive
  CA_REVERSED = 0x2  // range_min at the right or top; combines with either scale
};

// Tick layout (tick_layout). The low two bits place ticks and labels.
enum {
  CA_TICKS_RIGHT_TOP = 0,    // ticks on the right edge of a vertical axis (labels left
                             // of them) or the top edge of a horizontal one (labels below)
  CA_TICKS_LEFT_BOTTOM = 1,  // ticks on the left / bottom edge, labels right / above
  CA_TICKS_CENTERED = 3,     // ticks centred across the axis, labels on plates on the axis
  CA_FIT_LABELS = 0x10,      // automatic ticks leave room for their labels: see tick_layout()
  CA_NO_LABELS = 0x20,       // no numeric labels
  CA_NO_TICKS = 0x40,        // no tick marks
  CA_AXIS_LINE = 0x80        // draw the axis line
};

// Grid mode (grid_mode): three groups of four bits, one per tick kind. Left/top
// is the canvas's left edge for a vertical axis (horizontal grid lines) and its
// top edge for a horizontal axis; right/bottom the opposite edge. A full line
// needs all four bits of a group.
enum {
  CA_MINOR_LEFT_TOP = 0x001,      // minor ticks: stub of half the tick length at left/top
  CA_MINOR_RIGHT_BOTTOM = 0x002,  // minor ticks: stub reaching the right/bottom edge
  CA_MINOR_GRID = 0x00F,          // minor ticks: line across the canvas
  CA_MAJOR_LEFT_TOP = 0x010,      // major ticks: stub of the tick length at left/top
  CA_MAJOR_RIGHT_BOTTOM = 0x020,  // major ticks: stub reaching the right/bottom edge
  CA_MAJOR_GRID = 0x0F0,          // major ticks: line across the canvas
  CA_LABEL_LEFT_TOP = 0x100,      // labelled ticks: stub at left/top
  CA_LABEL_RIGHT_BOTTOM = 0x200,  // labelled ticks: stub reaching the right/bottom edge
  CA_LABEL_GRID = 0xF00,          // labelled ticks: line across the canvas
  CA_GRID_VISIBLE = 0x1000,       // paint the grid even while the axis widget is hidden
  CA_GRID_FRONT = 0x2000          // paint the grid in front of the plot objects
};

// The most ticks a tick sequence delivers (next_tick()).
enum {
  CA_MAX_TICKS = 1000000  // a longer sequence is refused: it delivers no tick at all
};

// Range ends for extend_range() and scroll_range().
enum {
  CA_LOWER_END = 0x1,  // range_min may move
  CA_UPPER_END = 0x2   // range_max may move
};

class Ca_Axis_;

// What a label formatter (Ca_Axis_::label_formatter) is told about the
// tick it labels.
struct Ca_TickLabel {
  double value;      // the tick value; on a linear axis the tick within half a step of zero is 0
  double step;       // the step of the sequence: between ticks (linear), within the decade (logarithmic)
  int exponent;      // decimal exponent of the tick spacing; the automatic labels show max(0, -exponent) decimals
                     // (with CA_FIT_LABELS on automatic linear ticks, only those the labelled ticks' spacing needs)
  int index;         // the tick index (labelled ticks are multiples of label_step)
  bool logarithmic;  // the axis has CA_LOG
  const char* text;  // the label without a formatter: label_format's, or the automatic decimals' (C locale)
  const Ca_Axis_* axis;  // the axis being labelled (its range, scale mode, ...)
};

// A label formatter writes the label of `tick` into `out`, a buffer of
// `size` bytes (CA_LABEL_BYTES) that holds tick.text on entry, as a text
// ending in a zero byte (what lies beyond size - 1 bytes is cut). `data` is
// the pointer given with the formatter. It is called while the axis draws
// and while it lays out its ticks (CA_FIT_LABELS), not only for ticks
// that end up drawn, and must not change the axis.
typedef void (*Ca_LabelFormatter)(const Ca_TickLabel& tick, char* out, int size, void* data);

// A tick sequence of one's own (the time axes' natural steps, ca_time.h):
// called by next_tick() in place of the axis's automatic or explicit
// sequence, with next_tick()'s variables and contract (step 0 starts the
// sequence, each true return delivers a tick, the first false ends it),
// and the pointer given with it. Every tick it delivers is major and
// labelled. It must end, deliver ascending values, and not change the
// axis.
typedef bool (*Ca_TickSource)(const Ca_Axis_& axis, int& index, double& value, int& exponent, double& step,
                              void* data);

// Sizes of label texts.
enum {
  CA_LABEL_BYTES = 64  // a label formatter's buffer, its zero byte included
};

class CA_EXPORT Ca_Axis_ : public Fl_Box {
public:
  ~Ca_Axis_() override;

  // --- Range -------------------------------------------------------------
  // Set one end. The first end ever set is copied to the other end too.
  // Returns whether the mapping changed (it is recomputed here).
  bool range_min(double v);
  bool range_max(double v);
  double range_min() const { return range_min_; }
  double range_max() const { return range_max_; }
  // True once a range end has been set; until then nothing is drawn.
  bool range_set() const { return range_set_; }
  // Grows the range so that x lies inside it, moving only the allowed ends.
  // A range never set becomes x..x whatever `ends` says.
  void extend_range(int ends, double x);
  // Shifts the range so that x becomes its allowed end, keeping its width
  // (linear) or ratio (logarithmic).
  void scroll_range(int ends, double x);
  // Fits the range to the data of the plot objects bound to this axis
  // (Ca_Object_::data_extent): from the smallest to the largest value,
  // widened outwards to the nearest ticks of the axis's own tick step, so
  // that both ends carry a tick and the data lies between them. A
  // logarithmic axis takes the positive values only. A single value v is
  // given v - |v|/10 .. v + |v|/10 (-1 .. 1 for 0), or on a logarithmic
  // axis the decade v / 3.16 .. v * 3.16, before the widening to ticks.
  // Returns false, and keeps the range, when no bound object has data that
  // can be drawn. Repaints the axis and the canvas only when the range
  // changes, so it may be called before every paint.
  bool fit_range();

  // --- Mapping -----------------------------------------------------------
  // Recomputes min_pixel, max_pixel and the scale and offset from the
  // canvas's geometry; returns whether the scale or offset changed (a
  // range that maps nothing before and after has not changed).
  bool update_mapping();
  // Pixel (column or row) of a data value, in the last computed mapping.
  // Linear results are not rounded; logarithmic ones are truncated toward
  // zero. NaN for every value while the range maps nothing (see above).
  double to_pixel(double v) const {
    if (pixel_scale_ == 0) return (min_pixel_ + max_pixel_) / 2;
    if (scale_mode_ & CA_LOG) return std::trunc(pixel_offset_ + pixel_scale_ * std::log(v));
    return pixel_scale_ * (v - range_min_) + min_pixel_;
  }
  // Data value of a pixel: the inverse of to_pixel().
  double to_value(double p) const;
  // Pixels at which range_min and range_max lie, from the canvas's current
  // geometry and the scale mode; 0 without a canvas.
  virtual int first_pixel() const = 0;
  virtual int last_pixel() const = 0;
  // The mapping as update_mapping() last computed it: the pixels of
  // range_min and range_max, pixels per data unit (per unit of natural
  // logarithm on a log scale; 0 for a degenerate range) and the offset;
  // scale and offset are NaN while the range maps nothing.
  int min_pixel() const { return min_pixel_; }
  int max_pixel() const { return max_pixel_; }
  double pixel_scale() const { return pixel_scale_; }
  double pixel_offset() const { return pixel_offset_; }

  // Makes this axis the one new plot objects bind to in its direction.
  virtual void make_current() = 0;
  // Paints the grid lines across the canvas; called by the canvas.
  virtual void paint_grid() = 0;

  // Tick sequence: call with step 0 (and index -1) to start; each call that
  // returns true delivers the next tick value with its index and exponent.
  // A sequence of up to CA_MAX_TICKS ticks is delivered in full, however
  // many ticks fall on one pixel; the start refuses a longer one, which
  // then delivers no tick (the count is made from the range and the step,
  // so rounding of the running sum can add a tick or two: never more than
  // CA_MAX_TICKS + 2). Also refused: NaN or infinite ends, no usable step
  // (equal ends or no pixel extent under automatic ticks, tick_spacing 0,
  // a NaN or infinite interval), a logarithmic end that is not positive,
  // and a step so small beside the values that the running sum could not
  // carry it to within a quarter step. A value that would overflow to
  // infinity is not delivered: the sequence ends before it.
  // On a linear axis the index is the number of steps from zero; when that
  // does not fit an int (values far from zero, as Unix times in seconds),
  // it is a smaller number with the same remainders modulo major_step and
  // label_step, so the same ticks are major and labelled (steps whose least
  // common multiple exceeds 2^28 then leave no ticks).
  bool next_tick(int& index, double& value, int& exponent, double& step);

  // The canvas the axis belongs to; null once that canvas is destroyed, or
  // when it was made while no canvas existed.
  Ca_Canvas* canvas() const { return canvas_; }
  // Moves the axis to `canvas` (null: to none). It leaves its canvas as it
  // would by its destruction (the plot objects bound to it there are
  // deleted, and the newest other axis of its direction becomes current
  // there if it was), then joins the new one as a new axis does: at the
  // front of its axis list, its current axis of the direction when it had
  // none. Both canvases and the axis repaint.
  void attach(Ca_Canvas* canvas);
  // The next older axis in the canvas's axis list; null for the oldest.
  Ca_Axis_* next_axis() const { return next_axis_; }

  // --- Configuration -----------------------------------------------------
  // Scale mode: CA_LINEAR, CA_LOG, CA_REVERSED. Redraws axis and canvas.
  int scale_mode() const { return scale_mode_; }
  void scale_mode(int mode);
  // printf format of the numeric labels; null: automatic decimals. Borrowed.
  // It is text around one conversion of a double (%f, %e, %g or %a, with
  // flags, width and precision); "%%" is a percent sign. A label holds at
  // most 31 characters and never shows a number cut short: text after the
  // number is cut to fit; a number that does not fit after the text before
  // it is written in printf's %g form instead ("1e+39", "1e-300"); if even
  // that does not fit, the number stands alone. A format without such a
  // conversion is shown as plain text.
  const char* label_format() const { return label_format_; }
  void label_format(const char* f);
  // A function that writes the labels, with a pointer it is given back
  // (borrowed); null: label_format or the automatic decimals. It gets the
  // label those would give (numbers in the C locale, whatever the
  // process's locale) and may keep, change or replace it: decimal commas,
  // units, times of day, dates. Setting it repaints the axis.
  //
  //   void decimal_comma(const Ca_TickLabel&, char* out, int, void*) {
  //     for (char* c = out; *c; ++c) if (*c == '.') *c = ',';
  //   }
  //   axis->label_formatter(decimal_comma);
  Ca_LabelFormatter label_formatter() const { return label_formatter_; }
  void label_formatter(Ca_LabelFormatter f, void* data = nullptr);
  // The pointer given with the label formatter.
  void* label_formatter_data() const { return label_formatter_data_; }
  // A function that gives the tick sequence (with a pointer it is given
  // back, borrowed); null: the axis's own. The scale, the grid and
  // fit_range() (which then widens the data to the source's ticks) all use
  // it. Setting it repaints the axis and the canvas.
  Ca_TickSource tick_source() const { return tick_source_; }
  void tick_source(Ca_TickSource f, void* data = nullptr);
  // The pointer given with the tick source.
  void* tick_source_data() const { return tick_source_data_; }
  // The label the axis draws at a tick of its sequence (index, value,
  // exponent and step as next_tick() delivers them): the formatter's text,
  // else label_format's or the automatic decimals'. Writes at most
  // size - 1 bytes and a zero byte into `out`. The scale and its layout
  // use it; a program may too, to measure its labels.
  void format_tick_label(char* out, int size, int index, double value, int exponent, double step) const;
  // Colour, line style and width of the grid lines of each tick kind; a
  // width below 0 draws as 0, the toolkit's thin line.
  Fl_Color minor_grid_color() const { return minor_grid_color_; }
  void minor_grid_color(Fl_Color c);
  Fl_Color major_grid_color() const { return major_grid_color_; }
  void major_grid_color(Fl_Color c);
  Fl_Color label_grid_color() const { return label_grid_color_; }
  void label_grid_color(Fl_Color c);
  int minor_grid_style() const { return minor_grid_style_; }
  void minor_grid_style(int s);
  int major_grid_style() const { return major_grid_style_; }
  void major_grid_style(int s);
  int label_grid_style() const { return label_grid_style_; }
  void label_grid_style(int s);
  int minor_grid_width() const { return minor_grid_width_; }
  void minor_grid_width(int w);
  int major_grid_width() const { return major_grid_width_; }
  void major_grid_width(int w);
  int label_grid_width() const { return label_grid_width_; }
  void label_grid_width(int w);
  // Which grid lines are painted, when and where (CA_*_GRID and friends).
  int grid_mode() const { return grid_mode_; }
  void grid_mode(int mode);
  // 0: automatic ticks; > 0: that many times the automatic power of ten
  // (linear) or of the decade's unit (logarithmic); < 0: an absolute step.
  double tick_interval() const { return tick_interval_; }
  void tick_interval(double t);
  // Nominal pixel spacing of automatic ticks.
  int tick_spacing() const { return tick_spacing_; }
  void tick_spacing(int s);
  // Length of major ticks; 0: tick_label_size is used.
  int tick_length() const { return tick_length_; }
  void tick_length(int l);
  // Pen width of the axis line and the ticks; below 0 draws as 0.
  int line_width() const { return line_width_; }
  void line_width(int w);
  // Ticks whose index is a multiple of major_step are major; of label_step,
  // labelled. Automatic ticks overwrite both.
  int major_step() const { return major_step_; }
  void major_step(int s);
  int label_step() const { return label_step_; }
  void label_step(int s);
  // Placement of ticks and labels (CA_TICKS_*, CA_NO_*, CA_AXIS_LINE,
  // CA_FIT_LABELS). With CA_FIT_LABELS, recommended for every axis whose
  // labels vary in width (large or small numbers, times, formatted
  // labels), automatic ticks (tick_interval 0) are spaced so that no two
  // labels overlap: the spacing grows from tick_spacing, and every label
  // or only every 2nd or 5th is kept, until the labels as they will be
  // drawn, measured in the label font, stand apart by a quarter of their
  // height; where even the widest tick spacing leaves them too close (a
  // logarithmic axis over many decades), only every 10th, 20th, 50th, ...
  // label of it is kept. On a linear axis the automatic labels show only
  // the decimals the labelled ticks' spacing needs. And a label that would reach
  // past an end of the axis's box is moved inwards to lie inside it. The
  // spacing is found when the axis draws its scale or its grid, and the
  // tick sequence keeps it until the next of them (fit_range() and
  // next_tick() of the program use it too).
  uchar tick_layout() const { return tick_layout_; }
  void tick_layout(uchar layout);
  Fl_Font tick_label_font() const { return tick_label_font_; }
  void tick_label_font(Fl_Font f);
  // Font size of the labels; also the tick length while tick_length is 0.
  int tick_label_size() const { return tick_label_size_; }
  void tick_label_size(int s);
  // Pixels by which the tick area is inset from both sides of the axis box.
  int inset() const { return inset_; }
  void inset(int i);
  // Colour of the axis line, the ticks and the labels.
  Fl_Color tick_color() const { return tick_color_; }
  void tick_color(Fl_Color c);

protected:
  // Sets the defaults and attaches the axis to the current canvas.
  Ca_Axis_(int x, int y, int w, int h, const char* label);

  // The drawing both axis classes share; `vertical` for a Ca_Y_Axis.
  void draw_axis(bool vertical);
  // Asks the axis, and its canvas if it has one, for a full repaint.
  void repaint_axis_and_canvas();
  void repaint_canvas();
  // Deletes every plot object of the canvas bound to this axis as its x
  // (horizontal) or y axis.
  void delete_bound_objects(bool horizontal);
  // The canvas's current axis of one direction (horizontal: the x axis),
  // which the derived classes keep; the canvas must exist.
  Ca_Axis_* current_axis(bool horizontal) const;
  void current_axis(bool horizontal, Ca_Axis_* a);  // sets it
  // Geometry of the canvas's plot area (inside the frame, less the margin).
  bool plot_area(int& left, int& right, int& top, int& bottom) const;

  // The fields to_pixel() reads come first, together, so that mapping a
  // value touches one cache line of the axis.
  int scale_mode_;
  int min_pixel_;
  int max_pixel_;
  double pixel_scale_;
  double pixel_offset_;
  double range_min_;
  double range_max_;
  bool range_set_;
  Ca_Axis_* next_axis_;
  const char* label_format_;
  Fl_Color minor_grid_color_;
  Fl_Color major_grid_color_;
  Fl_Color label_grid_color_;
  int minor_grid_style_;
  int major_grid_style_;
  int label_grid_style_;
  int minor_grid_width_;
  int major_grid_width_;
  int label_grid_width_;
  int grid_mode_;
  double tick_interval_;
  int tick_spacing_;
  int tick_length_;
  int line_width_;
  int major_step_;
  int label_step_;
  Ca_Canvas* canvas_;
  uchar tick_layout_;
  Fl_Font tick_label_font_;
  int tick_label_size_;
  int inset_;
  Fl_Color tick_color_;
  Ca_LabelFormatter label_formatter_;
  void* label_formatter_data_;
  // What CA_FIT_LABELS found at the last drawing of the scale or the grid:
  // the tick spacing the automatic ticks use (0: tick_spacing), and the
  // factor of their label step.
  int fitted_spacing_;
  int fitted_label_factor_;
  Ca_TickSource tick_source_ = nullptr;
  void* tick_source_data_ = nullptr;
  // The direction, set by the derived class's constructor.
  bool horizontal_ = false;

  // Finds fitted_spacing_ and fitted_label_factor_ for the current
  // mapping, label font and formats (label_fit.cpp); clears them without
  // CA_FIT_LABELS. Called in a drawing, which can measure texts.
  void fit_tick_labels(bool vertical);

private:
  friend class Ca_Canvas;
  // A plot fits the labels while it lays itself out, before it paints.
  friend class Ca_Plot;

  // Joins canvas_ (at the front of its list), and leaves it.
  void join_canvas();
  void leave_canvas();

  // Runs the tick sequence of the range a..b, as the axis would draw it,
  // and leaves the axis as it was. Gives the sequence's first step, and the
  // last tick at or below lo and the first at or above hi; false when the
  // range has no ticks. Used by fit_range() (fit.cpp).
  bool trial_ticks(double a, double b, double lo, double hi, double& step, double& below, double& above);
  // fit_range()'s parts (fit.cpp). A generation other than 0 reads the
  // extents the objects keep (Ca_Object_::kept_data_extent), as a plot's
  // fit before every paint does.
  bool fit_range(unsigned long generation);
  Ca_Extent bound_data(unsigned long generation) const;
  void widen_to_step(double lo, double hi, double& a, double& b);
  void widen_to_sequence(double lo, double hi, double& a, double& b);

  // The tick sequence's four cases (tick_sequence.cpp): the start and the
  // continuation of a linear and of a logarithmic sequence, and the
  // automatic choices of the two starts.
  bool start_linear_ticks(int& index, double& value, int& exponent, double& step);
  bool next_linear_tick(int& index, double& value, double step) const;
  double automatic_linear_step(double unit, double g);
  bool start_log_ticks(int& index, double& value, int& exponent, double& step);
  bool next_log_tick(int& index, double& value, int& exponent, double& step) const;
  void automatic_log_ticks(int& E, double& factor, double& ticks_a_decade);
  // tick_spacing, or the spacing CA_FIT_LABELS found.
  int automatic_spacing() const;
  // Whether the labels of the sequence, as they would be drawn, keep apart;
  // `count` is how many there are.
  bool labels_apart(bool vertical, int& count);
};

#endif
