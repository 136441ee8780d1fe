#include <caplot/Ca_LinePoint.h>

#include <caplot/Ca_Canvas.h>
#include <caplot/axes/Ca_Axis_.h>
#include <caplot/detail/band.h>
#include <caplot/detail/ca_map.h>
#include <caplot/detail/column_reducer.h>
#include <caplot/detail/pen.h>

#include <FL/fl_draw.H>

namespace {

// The pixel position of a point, mapped through that point's own axes.
// False for a missing point (ca_map), and for a point made while no canvas
// existed, which has no axes.
inline bool position(const Ca_Point* p, double& px, double& py) {
  return p->x_axis() && p->y_axis() && ca_map(p->x_axis(), p->y_axis(), p->x(), p->y(), px, py);
}

void repaint_full(const Ca_Object_* o) {
  if (o && o->canvas()) o->canvas()->damage(CA_REPAINT_FULL);
}

}  // namespace

// --- Linked point ----------------------------------------------------------

Ca_LinePoint::Ca_LinePoint(Ca_LinePoint* previous, double x, double y, int line_width, Fl_Color color, int style,
                           int size, Fl_Color border_color, int border_width)
    : Ca_Point(x, y, color, style, size, border_color, border_width),
      previous_point_(0),
      line_width_(line_width),
      first_follower_(0),
      next_sibling_(0),
      prev_sibling_(0) {
  join(previous);
}

// With no previous point there is nothing to copy: the point gets the
// defaults of a point made with only a position.
Ca_LinePoint::Ca_LinePoint(Ca_LinePoint* previous, double x, double y)
    : Ca_LinePoint(previous, x, y, previous ? previous->line_width_ : 0, previous ? previous->color_ : FL_BLACK,
                   previous ? previous->style_ : CA_MARK_DISC, previous ? previous->size_ : 4,
                   previous ? previous->border_color_ : FL_BLACK, previous ? previous->border_width_ : 0) {}

Ca_LinePoint::~Ca_LinePoint() { unlink(); }

// Newest first: a follower joins at the head of its previous point's list.
void Ca_LinePoint::join(Ca_LinePoint* previous) {
  previous_point_ = previous;
  if (!previous) return;
  prev_sibling_ = 0;
  next_sibling_ = previous->first_follower_;
  if (next_sibling_) next_sibling_->prev_sibling_ = this;
  previous->first_follower_ = this;
}

void Ca_LinePoint::unlink() {
  Ca_LinePoint* previous = previous_point_;
  if (previous) {
    if (prev_sibling_)
      prev_sibling_->next_sibling_ = next_sibling_;
    else
      previous->first_follower_ = next_sibling_;
    if (next_sibling_) next_sibling_->prev_sibling_ = prev_sibling_;
    previous_point_ = next_sibling_ = prev_sibling_ = 0;
  }
  if (!first_follower_) return;

  // The followers now lead back to `previous`. Their list is spliced whole
  // onto the head of its list, so their newest-first order is kept and each
  // follower is visited once.
  Ca_LinePoint* last = 0;
  for (Ca_LinePoint* f = first_follower_; f; f = f->next_sibling_) {
    f->previous_point_ = previous;
    repaint_full(f);  // its segment now ends elsewhere, maybe on another canvas
    last = f;
  }
  if (previous) {
    last->next_sibling_ = previous->first_follower_;
    if (last->next_sibling_) last->next_sibling_->prev_sibling_ = last;
    previous->first_follower_ = first_follower_;
  } else {
    // They start lines of their own and are no longer siblings.
    for (Ca_LinePoint *f = first_follower_, *next; f; f = next) {
      next = f->next_sibling_;
      f->next_sibling_ = f->prev_sibling_ = 0;
    }
  }
  first_follower_ = 0;
}

// A missing point at either end leaves the segment out: the line breaks.
void Ca_LinePoint::draw() {
  Ca_Point::draw();
  if (!previous_point_) return;
  double px, py, qx, qy;
  if (!position(previous_point_, px, py) || !position(this, qx, qy)) return;
  fl_color(color_);
  fl_line_style(FL_SOLID, ca_pen_width(line_width_), 0);
  Ca_BandLine line;  // cut where it leaves what the toolkit carries (band.h)
  line.begin();
  line.vertex(px, py);
  line.vertex(qx, qy);
  line.end();
  fl_line_style(0, 0, 0);
}

// --- Polyline point --------------------------------------------------------

Ca_PolyLine::Ca_PolyLine(Ca_PolyLine* previous, double x, double y, int line_style, int line_width, Fl_Color color,
                         int style, int size, Fl_Color border_color, int border_width)
    : Ca_LinePoint(previous, x, y, line_width, color, style, size, border_color, border_width),
      line_style_(line_style),
      next_point_(0) {
  if (previous) {
    previous->next_point_ = this;
    repaint_full(previous);  // it stops drawing the chain, maybe on another canvas
  }
  // The old last point drew the chain; only a full repaint removes it.
  repaint_full(this);
}

Ca_PolyLine::Ca_PolyLine(Ca_PolyLine* previous, double x, double y, const Ca_LineStyle& k)
    : Ca_PolyLine(previous, x, y, k.line_style(), k.line_width(), k.color(), k.style(), k.size(), k.border_color(),
                  k.border_width()) {}

Ca_PolyLine::Ca_PolyLine(Ca_PolyLine* previous, double x, double y)
    : Ca_PolyLine(previous, x, y, previous ? previous->line_style_ : FL_SOLID, previous ? previous->line_width_ : 0,
                  previous ? previous->color_ : FL_BLACK, previous ? previous->style_ : CA_MARK_DISC,
                  previous ? previous->size_ : 4, previous ? previous->border_color_ : FL_BLACK,
                  previous ? previous->border_width_ : 0) {}

Ca_PolyLine::Ca_PolyLine(Ca_PolyLine* previous)
    : Ca_PolyLine(previous, previous ? previous->x_ : 0.0, previous ? previous->y_ : 0.0) {}

Ca_PolyLine::~Ca_PolyLine() {
  Ca_PolyLine* previous = previous_point();
  Ca_PolyLine* heir = next_point_;
  unlink();
  // When this point was the previous point's continuation, the one that
  // continued this point takes over (it is the newer); without one, the
  // previous point's other branches decide, and with none left it is the
  // last point again and draws the chain.
  if (previous && previous->next_point_ == this) {
    previous->next_point_ = heir ? heir : previous->newest_follower();
    repaint_full(previous);
  }
}

Ca_PolyLine* Ca_PolyLine::newest_follower() const {
  for (Ca_LinePoint* f = first_follower_; f; f = f->next_sibling_)
    if (Ca_PolyLine* p = dynamic_cast<Ca_PolyLine*>(f)) return p;
  return 0;
}

void Ca_PolyLine::draw() {
  Ca_Point::draw();
  if (next_point_) return;  // a later point draws the chain

  // The run's attributes; a point whose attributes differ ends the run at
  // its vertex and starts the next one there, so the runs join up. A missing
  // point breaks the chain: both its segments are left out, and the next
  // point that is there starts a new run in its own attributes, which are
  // those of the segment that leaves it.
  //
  // A run of the toolkit's thin solid line goes through a column stream
  // (column_reducer.h): where many points share a pixel column, it keeps
  // four of them, which colour the same pixels. Dashed and wide runs depend
  // on every vertex and get them all. Either way the run is a band line,
  // cut where it leaves what the toolkit carries (band.h).
  int run_style = line_style_, run_width = ca_pen_width(line_width_);
  Fl_Color run_color = color_;
  Ca_BandLine line;
  Ca_ColumnStream stream(line);
  bool thin = ca_thin_solid(run_style, run_width);
  auto add = [&](double x, double y) {
    if (thin)
      stream.vertex(x, y);
    else
      line.vertex(x, y);
  };
  auto end = [&] {
    stream.flush();
    line.end();
  };
  fl_color(run_color);
  fl_line_style(run_style, run_width, 0);
  line.begin();
  double px, py;
  bool piece = position(this, px, py);  // the current run has a vertex
  bool gap = !piece;                    // a point is missing since its last one
  if (piece) add(px, py);
  for (Ca_PolyLine* p = previous_point(); p; p = p->previous_point()) {
    if (!position(p, px, py)) {
      gap = true;
      continue;
    }
    const int width = ca_pen_width(p->line_width_);
    const bool differs = p->line_style_ != run_style || p->color_ != run_color || width != run_width;
    if (!gap) add(px, py);
    if (differs || (gap && piece)) {
      end();
      if (differs) {
        run_style = p->line_style_;
        run_color = p->color_;
        run_width = width;
        thin = ca_thin_solid(run_style, run_width);
        fl_color(run_color);
        fl_line_style(run_style, run_width, 0);
      }
      line.begin();
    }
    if (differs || gap) add(px, py);
    gap = false;
    piece = true;
  }
  end();
  fl_line_style(0, 0, 0);
}
