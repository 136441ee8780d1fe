#include <caplot/detail/band.h>

#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>

namespace {

const double B = CA_BAND;

// A computed edge point may lie a rounding error outside the band; one that
// lies further out means the segment passes by a corner of the band.
const double SLACK = 0.5;

double clamp(double v) { return v < -B ? -B : v > B ? B : v; }

// The larger of an end's distances from the axes: how many digits its
// coordinates carry before the point.
double reach(double x, double y) { return std::max(std::fabs(x), std::fabs(y)); }

// Moves p, which lies outside the band, along the segment toward q, to the
// point where the segment, coming from q, leaves the band for p. The point
// is computed from q's side: q + s (p - q), with s the fraction of the way
// to p. When p is far and q near, s is nearly 0 and keeps every digit of
// the small distance from q; computed from p's side, that distance would
// be lost in p's own large coordinates. False when the segment does not
// reach the band.
bool cut(double& px, double& py, double qx, double qy) {
  double s = 1;
  int side = -1;  // 0: an x side of the band bounds s, 1: a y side
  double edge = 0;
  // Each side of the band that p lies beyond bounds s from above.
  auto bound = [&](double pv, double qv, int which) {
    const double limit = pv > B ? B : pv < -B ? -B : 0;
    if (limit == 0) return;
    const double t = (limit - qv) / (pv - qv);
    if (t < s) {
      s = t;
      side = which;
      edge = limit;
    }
  };
  bound(px, qx, 0);
  bound(py, qy, 1);
  // A negative (or NaN) s: q lies beyond the same side as p.
  if (side < 0 || !(s >= 0)) return false;
  double x = qx + s * (px - qx), y = qy + s * (py - qy);
  if (side == 0)
    x = edge;
  else
    y = edge;
  if (!(std::fabs(x) <= B + SLACK && std::fabs(y) <= B + SLACK)) return false;
  px = clamp(x);
  py = clamp(y);
  return true;
}

}  // namespace

bool ca_clip_segment(double& ax, double& ay, double& bx, double& by) {
  if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by)) return false;
  const bool a_in = ca_in_band(ax, ay), b_in = ca_in_band(bx, by);
  if (a_in && b_in) return true;
  if (a_in) return cut(bx, by, ax, ay);
  if (b_in) return cut(ax, ay, bx, by);
  // Both ends outside. Beyond the same side, the segment misses the band.
  if ((ax > B && bx > B) || (ax < -B && bx < -B) || (ay > B && by > B) || (ay < -B && by < -B)) return false;
  // The farther end is cut first, from the nearer one, then the nearer end
  // from the cut one, which lies in the band.
  if (reach(ax, ay) >= reach(bx, by)) return cut(ax, ay, bx, by) && cut(bx, by, ax, ay);
  return cut(bx, by, ax, ay) && cut(ax, ay, bx, by);
}

bool ca_clip_rect(double& left, double& top, double& right, double& bottom) {
  if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom)) return false;
  if (right < -B || left > B || bottom < -B || top > B) return false;
  left = clamp(left);
  top = clamp(top);
  right = clamp(right);
  bottom = clamp(bottom);
  return true;
}

// Sutherland and Hodgman's cut of a polygon by one side after the other.
// Where an edge crosses a side, the new vertex is computed from the end
// inside, for the reason given at cut().
void ca_clip_polygon(std::vector<double>& xy) {
  for (double v : xy)
    if (!std::isfinite(v)) {
      xy.clear();
      return;
    }
  std::vector<double> out;
  for (int side = 0; side < 4 && !xy.empty(); ++side) {
    const int c = side & 1;                  // the coordinate this side bounds: 0 x, 1 y
    const double sign = side < 2 ? 1 : -1;   // keeps sign * v <= B
    const size_t n = xy.size() / 2;
    out.clear();
    for (size_t i = 0; i < n; ++i) {
      const double* p = &xy[2 * i];
      const double* q = &xy[2 * ((i + 1) % n)];
      const bool p_in = sign * p[c] <= B, q_in = sign * q[c] <= B;
      if (p_in) out.insert(out.end(), {p[0], p[1]});
      if (p_in == q_in) continue;
      const double* in = p_in ? p : q;
      const double* away = p_in ? q : p;
      const double t = (sign * B - in[c]) / (away[c] - in[c]);
      double v[2];
      v[c] = sign * B;
      v[1 - c] = in[1 - c] + t * (away[1 - c] - in[1 - c]);
      out.insert(out.end(), {v[0], v[1]});
    }
    xy.swap(out);
  }
  // Rounding can leave a cut vertex a hair outside.
  for (double& v : xy) v = clamp(v);
}

void ca_draw_segment_loop(double ax, double ay, double bx, double by) {
  if (!ca_clip_segment(ax, ay, bx, by)) return;
  fl_begin_loop();
  fl_vertex(ax, ay);
  fl_vertex(bx, by);
  fl_end_loop();
}

// --- Ca_BandLine ---------------------------------------------------------------

void Ca_BandLine::emit(double x, double y) {
  if (cut_) {
    if (drawn_) {
      fl_end_line();
      fl_begin_line();
    }
    cut_ = drawn_ = false;
  }
  fl_vertex(x, y);
  drawn_ = true;
}

void Ca_BandLine::vertex_cut(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) {
    // Missing: the line goes on from the next vertex, as a new line.
    have_last_ = last_in_ = false;
    cut_ = true;
    return;
  }
  const bool in = ca_in_band(x, y);
  const bool last_in = last_in_;
  last_in_ = in;
  if (!have_last_) {
    have_last_ = true;
    last_x_ = x;
    last_y_ = y;
    if (in) emit(x, y);
    return;
  }
  double ax = last_x_, ay = last_y_, bx = x, by = y;
  last_x_ = x;
  last_y_ = y;
  if (last_in && in) {
    emit(x, y);
    return;
  }
  if (!ca_clip_segment(ax, ay, bx, by)) return;
  // A segment that comes into the band starts where it enters (the last
  // vertex drawn, if any, is where the path left the band: not joined).
  if (!last_in) emit(ax, ay);
  emit(bx, by);
  // One that leaves it ends at the edge; the path goes on outside.
  if (!in) cut_ = true;
}
