// Internal to the library (not installed): used by its sources only.
// Drawing a long line at a cost that follows the pixels, not the points.
//
// A canvas a few hundred pixels wide cannot show more than a handful of
// vertices per pixel column. When a line's x values run one way (every
// column is met once, in order), the toolkit's thin line through every
// vertex touches, in each column, the pixels from the lowest vertex to the
// highest, plus the segments that leave the column's last vertex for the
// next column's first. The first, lowest, highest and last vertex of each
// column, kept in data order, draw exactly those pixels: the reducer
// finds them in one pass over the data and draws them.
//
// "Column" means the x the toolkit itself gives the X server (fl_vertex
// with the identity matrix; vertex_pixel.h; the X11 driver then keeps 16
// bits). While the toolkit's drawing is scaled, a unit is more than one
// pixel column, and the reducer declines. The pixel marker drawn at
// every vertex sits at the rounded position instead (Ca_Point), so the
// markers are gathered apart: each distinct pixel once, and only inside
// the clip box, since the others are not seen.
//
// Columns outside the clip box draw nothing that can be seen: before the
// first visible column only the vertex that leads into it counts, after
// the last only the one the line leaves it for. Those two, and any vertex
// far above or below the view, may lie beyond the coordinates the X server
// carries: the kept vertices are drawn as a band line (band.h), which cuts
// each segment where it leaves them.
#ifndef CAPLOT_DETAIL_COLUMN_REDUCER_H
#define CAPLOT_DETAIL_COLUMN_REDUCER_H

#include <cstddef>
#include <cstdint>
#include <vector>

class Ca_Axis_;
class Ca_BandLine;

// Whether a line style and width give the toolkit's thin solid line, the
// only line whose pixels a column's four vertices draw exactly: a dash
// pattern runs along the whole path, and a line of width 1 or more is a
// wide line to the X server, whose joins change with each vertex's
// neighbours.
inline bool ca_thin_solid(int line_style, int line_width) { return (line_style & 0xff) == 0 && line_width == 0; }

class Ca_ColumnReducer {
public:
  // The data: point i is (x[i * stride], y[i * stride]): two arrays
  // (stride 1), or one interleaved array (y = x + 1, stride 2). Indices are
  // ptrdiff_t: 2^30 interleaved points hold more values than an int counts.
  struct Data {
    const double* x;
    const double* y;
    ptrdiff_t stride;
    void point(ptrdiff_t i, double& px, double& py) const {
      px = x[i * stride];
      py = y[i * stride];
    }
  };

  // The pass over the points [line_from, to) of the line, whose markers
  // are drawn for [marker_from, to) when `pixel_markers`. Keeps at most
  // four vertices per column of every piece of the line (pieces end at
  // missing points, as Ca_Line draws them). False when the reduction does
  // not apply: the x values do not run one way, an axis's mapping is
  // degenerate, or the toolkit's drawing is scaled; the caller then draws
  // every vertex.
  bool reduce(const Ca_Axis_* xa, const Ca_Axis_* ya, const Data& d, ptrdiff_t line_from, ptrdiff_t marker_from,
              ptrdiff_t to, bool pixel_markers);
  // The pass over the pixel markers of the points [from, to) alone, for a
  // scatter of points in any order: each pixel inside the clip box is kept
  // once, however many points round to it. Always applies.
  void reduce_markers(const Ca_Axis_* xa, const Ca_Axis_* ya, const Data& d, ptrdiff_t from, ptrdiff_t to);
  // Draws the vertices kept, in the current colour and line style: one
  // toolkit line per piece.
  void draw_line() const;
  // Draws the marker pixels kept (fl_point), in the current colour.
  void draw_markers() const;

private:
  template <class XMap, ptrdiff_t Stride>
  bool line_pass(const XMap& xm, bool reversed, const Ca_Axis_* ya, const Data& d, ptrdiff_t from, ptrdiff_t to);
  template <class XMap>
  bool line_pass_stride(const XMap& xm, bool reversed, const Ca_Axis_* ya, const Data& d, ptrdiff_t from,
                        ptrdiff_t to);
  void marker_pass(const Ca_Axis_* xa, const Ca_Axis_* ya, const Data& d, ptrdiff_t from, ptrdiff_t to);
  void flush_marker_column(int column);

  // Clip box, in pixels.
  int left_, top_, right_, bottom_;
  // The y values strictly between these map to a finite pixel for sure.
  double y_above_, y_below_;
  // The vertices kept, x and y in turn; a NaN pair separates two pieces.
  std::vector<double> out_;
  // Marker pixels kept, x and y in turn.
  std::vector<int> pixels_;
  // Rows of the current marker column inside the clip box, one bit each;
  // for reduce_markers(), every pixel of the box around the markers.
  std::vector<uint64_t> rows_;
  // reduce_markers(): the pixel of every marker in the clip box, x and y in turn.
  std::vector<int> candidates_;
  bool rows_used_;
};

// The same reduction for vertices that come one at a time (a chain of
// linked points, walked point by point): of each run of consecutive
// vertices in one pixel column, the first, lowest, highest and last are
// passed on to a band line, in their order; the others, which a thin solid
// line draws over pixels those four already cover, are left out. Runs are
// reduced wherever they are and in any order of columns, so the picture
// never changes; only a line whose vertices gather in columns gets shorter.
class Ca_ColumnStream {
public:
  // The vertices kept go to `line`, which must outlive the stream; while
  // the drawing in progress is scaled, every vertex goes to it.
  explicit Ca_ColumnStream(Ca_BandLine& line);
  // Adds a vertex (mapped pixel coordinates) to the current line.
  void vertex(double px, double py);
  // Passes on what the current run kept; call before the line's end().
  void flush();

private:
  Ca_BandLine& line_;
  bool unscaled_;
  bool have_ = false;
  int column_ = 0;
  ptrdiff_t count_ = 0;
  // The kept vertices and their places in the run.
  double first_x_ = 0, first_y_ = 0, low_x_ = 0, low_y_ = 0, high_x_ = 0, high_y_ = 0, last_x_ = 0, last_y_ = 0;
  ptrdiff_t low_at_ = 0, high_at_ = 0;
};

#endif
