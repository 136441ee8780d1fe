// Ca_LinePoint and Ca_PolyLine: lines built one point at a time.
//
// Every new point names the point before it (its previous point), or null
// to start a line. A Ca_LinePoint is a point marker that also draws a solid
// segment back to its previous point, in its own colour and line width. A
// Ca_PolyLine is a linked point whose whole chain is drawn by the chain's
// last point, from the last point to the first, as one toolkit line per run
// of points that share line style, colour and line width; the segment to a
// point's predecessor takes that point's attributes. Each point's position
// is mapped through its own axes, so a chain may join points made under
// different current axes.
//
// A long chain of the toolkit's thin solid line (FL_SOLID, width 0) is
// drawn with at most four vertices of each run of points that share a
// pixel column (the first, lowest, highest and last), which colour exactly
// the pixels of the line through every point; every point's marker is still
// drawn by the point itself.
//
// A point at a missing position (x or y NaN or infinite, or 0 or below on
// a logarithmic axis) breaks the line: it has no marker and no segment
// leads to or from it. A polyline goes on from the next point that is
// there, in that point's line style, colour and width.
//
// Links do not own: the canvas owns every point, as it owns every plot
// object. Deleting a point keeps the rest of its chain whole: the points
// that named it are joined to its own previous point instead, and the
// previous point draws the chain again when the deleted point was its last
// continuation. Deleting whole chains (clear_objects, the canvas's
// destruction) costs one step per point.
#ifndef CA_LINEPOINT_H
#define CA_LINEPOINT_H

#include <caplot/Ca_Export.h>
#include <caplot/Ca_Point.h>

class CA_EXPORT Ca_LinePoint : public Ca_Point {
public:
  // A point at (x, y) joined to `previous` (null: the first point of a
  // line). Nothing of `previous` is read. The arguments after the line
  // width are those of Ca_Point.
  Ca_LinePoint(Ca_LinePoint* previous, double x, double y, int line_width, Fl_Color color = FL_BLACK,
               int style = CA_MARK_DISC, int size = 4, Fl_Color border_color = FL_BLACK, int border_width = 0);
  // A point at (x, y) that looks like `previous`: same marker, colours,
  // border and line width. With a null `previous`, a Ca_Point's default
  // marker and line width 0.
  Ca_LinePoint(Ca_LinePoint* previous, double x, double y);
  ~Ca_LinePoint() override;

  void draw() override;

  // The point the segment leads back to; null for the first point.
  Ca_LinePoint* previous_point() const { return previous_point_; }
  // Pen width of the segment in pixels; 0 is the toolkit's thin line, and
  // a width below 0 draws as 0.
  int line_width() const { return line_width_; }

protected:
  // Detaches this point from its chain: it leaves its previous point, and
  // the points that named it are joined to that previous point.
  void unlink();

  Ca_LinePoint* previous_point_;
  int line_width_;

private:
  friend class Ca_PolyLine;
  void join(Ca_LinePoint* previous);

  // The points that name this one as previous, newest first, doubly linked
  // through their sibling pointers so that any of them leaves in one step.
  Ca_LinePoint* first_follower_;
  Ca_LinePoint* next_sibling_;
  Ca_LinePoint* prev_sibling_;
};

class CA_EXPORT Ca_PolyLine : public Ca_LinePoint {
public:
  // A point at (x, y) continuing the chain of `previous` (null: a new
  // chain). The line style is the toolkit's (fl_line_style: FL_SOLID,
  // FL_DASH, ... from <FL/fl_draw.H>). The arguments after the line
  // attributes are those of Ca_Point.
  Ca_PolyLine(Ca_PolyLine* previous, double x, double y, int line_style, int line_width = 0,
              Fl_Color color = FL_BLACK, int style = CA_MARK_DISC, int size = 4, Fl_Color border_color = FL_BLACK,
              int border_width = 0);
  // The same with the look named part by part: the segment to the
  // previous point in the style's line style, width and colour, the
  // marker in its marker settings.
  Ca_PolyLine(Ca_PolyLine* previous, double x, double y, const Ca_LineStyle& look);
  // A point at (x, y) with every attribute of `previous` (marker, colours,
  // border, line style and width). With a null `previous`, a Ca_Point's
  // default marker and a thin solid line.
  Ca_PolyLine(Ca_PolyLine* previous, double x, double y);
  // As above, at the position of `previous` (at 0, 0 when it is null).
  explicit Ca_PolyLine(Ca_PolyLine* previous);
  ~Ca_PolyLine() override;

  void draw() override;

  // The point the chain continues from; null for the first point.
  Ca_PolyLine* previous_point() const { return static_cast<Ca_PolyLine*>(previous_point_); }
  // The most recent point that continues the chain from this one; null for
  // a last point, which is the one that draws the chain.
  Ca_PolyLine* next_point() const { return next_point_; }
  // Toolkit line style of the segment to the previous point.
  int line_style() const { return line_style_; }

private:
  // The most recently joined polyline point among those that name this one.
  Ca_PolyLine* newest_follower() const;

  int line_style_;
  Ca_PolyLine* next_point_;
};

#endif
