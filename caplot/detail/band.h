// Internal to the library (not installed): used by its sources only.
// The band of window coordinates that every line, marker and bar the
// library draws stays in.
//
// The toolkit's X11 back end hands each coordinate to the X server in 16
// bits: a vertex some ten thousand pixels off the canvas wraps round, and a
// segment to it is drawn the wrong way, from the canvas's centre to its left
// edge, say, instead of off to the right. Such vertices are common: a view
// zoomed into a long series, a value far outside the range. So the plot
// objects' lines, markers and bars, and the axes' ticks, axis lines and grid
// lines, are cut to the square of coordinates within +-CA_BAND before they
// reach the toolkit. CA_BAND is half the 16-bit range: what the cut leaves
// stays representable after the toolkit adds a window's offset or scales
// for a high-density screen, and the half width of any sensible pen.
//
//   - A segment keeps the part that lies in the band, on the same line, in
//     the same direction: what shows on the canvas is what the data says.
//   - A coordinate that is not finite is missing data: nothing is drawn to
//     or from it.
//   - Whatever lies in the band reaches the toolkit unchanged, call for
//     call, so the cut costs nothing on an ordinary picture.
//
// Every part of the band lies far outside any window, so the ends that a
// cut creates on its edge, and the pieces of outline it adds there, are
// never seen.
#ifndef CAPLOT_DETAIL_BAND_H
#define CAPLOT_DETAIL_BAND_H

#include <FL/fl_draw.H>

#include <cmath>
#include <vector>

// Half the side of the square of window coordinates drawn.
const double CA_BAND = 16384;

// Whether (x, y) lies in the band; false when a coordinate is NaN.
inline bool ca_in_band(double x, double y) { return std::fabs(x) <= CA_BAND && std::fabs(y) <= CA_BAND; }

// Cuts the segment a-b to the band. False when no part of it lies in the
// band, or an end is not finite. Otherwise a and b are the ends of the part
// inside, in the same order: an end in the band is left exactly as it was,
// an end outside moves along the segment to the band's edge.
bool ca_clip_segment(double& ax, double& ay, double& bx, double& by);

// Cuts the rectangle left..right x top..bottom (left <= right, top <=
// bottom) to the band. False when no part of it lies in the band or a side
// is not finite; a rectangle in the band is left exactly as it was.
bool ca_clip_rect(double& left, double& top, double& right, double& bottom);

// Cuts the polygon `xy` (x and y of each vertex in turn, in order round
// it) to the band, in place: the vertices in the band stay, and where an
// edge crosses the band's edge a vertex is put there. Empty when no part
// of the polygon lies in the band.
void ca_clip_polygon(std::vector<double>& xy);

// Draws the segment a-b as the toolkit's two-point loop (fl_begin_loop,
// two vertices, fl_end_loop), as the ticks and grid lines are drawn: cut to
// the band, and not at all when no part of it lies there.
void ca_draw_segment_loop(double ax, double ay, double bx, double by);

// A toolkit line (fl_begin_line .. fl_end_line) whose vertices are given one
// at a time and whose every segment is cut to the band. Where the path
// leaves the band, the toolkit line ends at the edge, and where it comes
// back, a new one starts at the edge. A vertex that is not finite breaks
// the line there. While every vertex lies in the band, the calls are
// exactly fl_begin_line, fl_vertex for each vertex, fl_end_line.
class Ca_BandLine {
public:
  // Starts a line joined to nothing before: fl_begin_line().
  void begin() {
    fl_begin_line();
    have_last_ = last_in_ = cut_ = drawn_ = false;
  }
  // The next vertex, in window coordinates. A vertex in the band that
  // follows one in the band is passed on at once: on a plot in view, that
  // is every vertex but the first, and it costs two comparisons.
  void vertex(double x, double y) {
    if (last_in_ && ca_in_band(x, y)) {
      last_x_ = x;
      last_y_ = y;
      fl_vertex(x, y);
      return;
    }
    vertex_cut(x, y);
  }
  // Ends the line: fl_end_line().
  void end() { fl_end_line(); }

private:
  // Every other vertex: the first, one after a gap, one where the path
  // leaves or enters the band or runs outside it.
  void vertex_cut(double x, double y);
  // Passes a vertex to the toolkit, in a new toolkit line when the path
  // left the band since the last one.
  void emit(double x, double y);

  double last_x_ = 0, last_y_ = 0;  // the last vertex given, drawn or not
  bool have_last_ = false;          // a finite vertex was given since begin()
  bool last_in_ = false;            // ... and it lies in the band: it was drawn last
  bool cut_ = false;                // the next vertex drawn starts a new toolkit line
  bool drawn_ = false;              // the current toolkit line has a vertex
};

#endif
