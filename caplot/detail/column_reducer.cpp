#include <caplot/detail/column_reducer.h>

#include <caplot/axes/Ca_Axis_.h>
#include <caplot/detail/band.h>
#include <caplot/detail/ca_map.h>
#include <caplot/detail/ca_round.h>
#include <caplot/detail/vertex_pixel.h>

#include <FL/fl_draw.H>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

namespace {

// Beyond this, a pixel coordinate is not converted to an int (which could
// overflow): it only says on which side of the canvas the point lies.
const double FAR = 1 << 30;
// Columns kept beside the clip box: a pixel marker is drawn at the rounded
// position, up to a column to the side of the truncated one.
const int SLACK = 2;

// The x mapping of a linear axis, the very arithmetic of
// Ca_Axis_::to_pixel, kept in registers for the pass.
struct LinearX {
  double scale, range_min, min_pixel;
  double operator()(double v) const { return scale * (v - range_min) + min_pixel; }
};

// Any other x mapping (a logarithmic axis): the axis's own.
struct AxisX {
  const Ca_Axis_* axis;
  double operator()(double v) const { return axis->to_pixel(v); }
};

// The column the toolkit gives a finite pixel coordinate (vertex_pixel.h).
// Far ones only keep their side.
inline int column_of(double px) {
  if (px < -FAR) return INT_MIN / 2;
  if (px > FAR) return INT_MAX / 2;
  return ca_vertex_pixel(px);
}

// The four vertices of one column of one piece of the line.
struct Column {
  int key;
  ptrdiff_t first, last, low, high;
  double y_low, y_high;
};

inline bool is_finite(double v) { return v - v == 0; }

// Two doubles at a time (the compiler's vector extension: SSE2 on x86-64,
// the same arithmetic lane by lane, so a mapped x is the very value the
// axis computes).
typedef double V2 __attribute__((vector_size(16)));
typedef long long M2 __attribute__((vector_size(16)));

inline V2 pick(M2 m, V2 a, V2 b) { return V2((M2(a) & m) | (M2(b) & ~m)); }

// The inner loop of the pass, two points at a time, for separate arrays on
// a linear x axis: from point j on, as long as both points of a pair lie in
// the column (x mapped strictly between lo and hi) with a y that maps
// surely, keeps the lowest and highest y with the first index of each.
// Returns the first point not taken; the scalar loop goes on from there.
ptrdiff_t column_run(const LinearX& xm, double lo, double hi, double y_above, double y_below, const double* xs,
                     const double* ys, ptrdiff_t j, ptrdiff_t to, double& y_low, ptrdiff_t& low, double& y_high,
                     ptrdiff_t& high) {
  if (to - j < 8) return j;
  const V2 S = {xm.scale, xm.scale}, R = {xm.range_min, xm.range_min}, P = {xm.min_pixel, xm.min_pixel};
  const V2 LO = {lo, lo}, HI = {hi, hi}, YA = {y_above, y_above}, YB = {y_below, y_below}, TWO = {2, 2};
  V2 vlow = {y_low, y_low}, vhigh = {y_high, y_high};
  V2 ilow = {double(low), double(low)}, ihigh = {double(high), double(high)};
  V2 idx = {double(j), double(j + 1)};
  const ptrdiff_t start = j;
  for (; j + 2 <= to; j += 2) {
    // Fetched ahead: the loop is quick enough for the memory to be what it
    // waits for, and the hardware's own prefetch does not run far enough
    // ahead (measured: 3.6 ns a point without, 2.3 with).
    __builtin_prefetch(xs + j + 64);
    __builtin_prefetch(ys + j + 64);
    V2 x, y;
    std::memcpy(&x, xs + j, sizeof x);
    std::memcpy(&y, ys + j, sizeof y);
    const V2 px = S * (x - R) + P;
    const M2 in = (LO < px) & (px < HI) & (YA < y) & (y < YB);
    if (!(in[0] & in[1])) break;
    const M2 below = y < vlow, above = y > vhigh;
    vlow = pick(below, y, vlow);
    ilow = pick(below, idx, ilow);
    vhigh = pick(above, y, vhigh);
    ihigh = pick(above, idx, ihigh);
    idx += TWO;
  }
  if (j == start) return j;
  // The two lanes: the lower value, or on a tie the earlier point.
  const int l = vlow[1] < vlow[0] || (vlow[1] == vlow[0] && ilow[1] < ilow[0]);
  const int h = vhigh[1] > vhigh[0] || (vhigh[1] == vhigh[0] && ihigh[1] < ihigh[0]);
  y_low = vlow[l];
  low = ptrdiff_t(ilow[l]);
  y_high = vhigh[h];
  high = ptrdiff_t(ihigh[h]);
  return j;
}

}  // namespace

bool Ca_ColumnReducer::reduce(const Ca_Axis_* xa, const Ca_Axis_* ya, const Data& d, ptrdiff_t line_from,
                              ptrdiff_t marker_from, ptrdiff_t to, bool pixel_markers) {
  out_.clear();
  pixels_.clear();

  // Columns are the toolkit's only while its drawing is unscaled.
  if (!ca_vertex_pixels_unscaled()) return false;
  // The mappings must be proper ones: a degenerate axis maps every value,
  // even a missing one, to one pixel, and a huge scale could overflow.
  const double sx = xa->pixel_scale(), sy = ya->pixel_scale();
  if (!is_finite(sx) || sx == 0 || !is_finite(sy) || sy == 0) return false;
  const bool x_log = xa->scale_mode() & CA_LOG, y_log = ya->scale_mode() & CA_LOG;
  if (x_log && !is_finite(xa->pixel_offset())) return false;
  // The y values that surely map to a finite pixel, tested with two
  // comparisons (which a NaN fails); the others are mapped to be sure.
  if (y_log) {
    if (!(std::fabs(sy) <= 1e300 && std::fabs(ya->pixel_offset()) <= 1e300)) return false;
    y_above_ = 0;
    y_below_ = INFINITY;
  } else {
    const double q = DBL_MAX / 4 / std::max(std::fabs(sy), 1.0);
    if (!(std::fabs(ya->range_min()) <= q)) return false;
    y_above_ = -q;
    y_below_ = q;
  }

  // What can be seen: the clip box, within the band.
  int X, Y, W, H;
  const int band = int(CA_BAND);
  fl_clip_box(-band, -band, 2 * band, 2 * band, X, Y, W, H);
  left_ = X;
  top_ = Y;
  right_ = X + W - 1;
  bottom_ = Y + H - 1;

  bool ok;
  if (x_log)
    ok = line_pass_stride(AxisX{xa}, sx < 0, ya, d, line_from, to);
  else
    ok = line_pass_stride(LinearX{sx, xa->range_min(), double(xa->min_pixel())}, sx < 0, ya, d, line_from, to);
  if (!ok) {
    out_.clear();
    return false;
  }
  if (pixel_markers) marker_pass(xa, ya, d, marker_from, to);
  return true;
}

template <class XMap>
bool Ca_ColumnReducer::line_pass_stride(const XMap& xm, bool reversed, const Ca_Axis_* ya, const Data& d,
                                        ptrdiff_t from, ptrdiff_t to) {
  if (d.stride == 1) return line_pass<XMap, 1>(xm, reversed, ya, d, from, to);
  return line_pass<XMap, 2>(xm, reversed, ya, d, from, to);
}

// One pass, reading each x and y once. Columns are keyed so that the line
// runs toward higher keys: the column itself, or minus it on a reversed
// axis. The pass gives up when a key falls back.
//
// Most points fall in the column of the point before, with a y that maps
// surely: a tight inner loop takes those, testing the mapped x against the
// column's edges (one multiply-add and two comparisons) and y against its
// sure range. Every other point goes through the general step below it.
template <class XMap, ptrdiff_t Stride>
bool Ca_ColumnReducer::line_pass(const XMap& xm, bool reversed, const Ca_Axis_* ya, const Data& d, ptrdiff_t from,
                                 ptrdiff_t to) {
  const double* const xs = d.x;
  const double* const ys = d.y;
  const int flip = reversed ? -1 : 0;  // key = (column ^ flip) - flip
  const int low_key = (reversed ? -right_ : left_) - SLACK;
  const int high_key = (reversed ? -left_ : right_) + SLACK;
  const double y_above = y_above_, y_below = y_below_;
  // The same edges of the view as bounds on the mapped x, signed so that
  // the line runs toward higher values: below `before`, a point's column
  // lies surely before the view; at `after` or beyond, surely after it.
  const double sign = reversed ? -1 : 1;
  const double before = low_key - 1, after = high_key + 1;

  auto y_ok = [&](double y) {
    if (y_above < y && y < y_below) return true;
    const double py = ya->to_pixel(y);
    return is_finite(y) && is_finite(py);
  };
  auto emit = [&](ptrdiff_t i) {
    out_.push_back(xm(xs[i * Stride]));
    out_.push_back(ya->to_pixel(ys[i * Stride]));
  };
  // The kept vertices of a column in data order, each once.
  auto flush = [&](const Column& c) {
    ptrdiff_t v[4] = {c.first, c.low, c.high, c.last};
    std::sort(v, v + 4);
    for (int j = 0; j < 4; ++j)
      if (j == 0 || v[j] != v[j - 1]) emit(v[j]);
  };

  // Before the first column that can be seen, a point only matters as the
  // one that leads into it: skip them, reading x alone. (A NaN compares
  // false, and is skipped as well.)
  ptrdiff_t i = from;
  while (i < to && !(sign * xm(xs[i * Stride]) >= before)) ++i;

  Column cur{};
  bool have_column = false;  // cur holds vertices not yet kept
  bool open = false;         // the current piece has a vertex
  bool pending_break = false;
  int last_key = INT_MIN;
  if (i > from && i < to) {
    const double px = xm(xs[(i - 1) * Stride]), y = ys[(i - 1) * Stride];
    if (is_finite(px) && y_ok(y)) {
      cur = Column{(column_of(px) ^ flip) - flip, i - 1, i - 1, i - 1, i - 1, y, y};
      have_column = open = true;
      last_key = cur.key;
    }
  }

  for (; i < to; ++i) {
    const double px = xm(xs[i * Stride]);
    if (!is_finite(px)) {
      if (have_column) flush(cur);
      have_column = false;
      pending_break |= open;
      open = false;
      continue;
    }
    const int key = (column_of(px) ^ flip) - flip;
    if (key < last_key) return false;  // the x values turn back
    last_key = key;
    const double y = ys[i * Stride];
    if (!y_ok(y)) {
      if (have_column) flush(cur);
      have_column = false;
      pending_break |= open;
      open = false;
      continue;
    }
    if (have_column && key == cur.key) {
      cur.last = i;
      if (y < cur.y_low) {
        cur.y_low = y;
        cur.low = i;
      } else if (y > cur.y_high) {
        cur.y_high = y;
        cur.high = i;
      }
    } else {
      if (have_column) flush(cur);
      if (pending_break) {
        out_.push_back(NAN);
        out_.push_back(NAN);
        pending_break = false;
      }
      cur = Column{key, i, i, i, i, y, y};
      have_column = open = true;
      if (key > high_key) {
        // Past the last column that can be seen: this point ends what is
        // drawn. The others only have to stay out of view.
        for (++i; i < to; ++i)
          if (sign * xm(xs[i * Stride]) < after) return false;
        break;
      }
    }
    if (key < low_key) continue;  // a column before the view: no run of points to expect

    // The open interval of mapped x that the toolkit puts in this column
    // (on FLTK 1.3, which truncates toward zero, column c > 0 holds
    // [c, c + 1), column c < 0 holds (c - 1, c] and column 0 holds (-1, 1)).
    const int c = (key ^ flip) - flip;
    double lo, hi;
    ca_vertex_pixel_interval(c, lo, hi);
    ptrdiff_t first_low = cur.low, first_high = cur.high;
    double y_low = cur.y_low, y_high = cur.y_high;
    ptrdiff_t j = i + 1;
    if constexpr (Stride == 1 && std::is_same<XMap, LinearX>::value)
      j = column_run(xm, lo, hi, y_above, y_below, xs, ys, j, to, y_low, first_low, y_high, first_high);
    for (; j < to; ++j) {
      __builtin_prefetch(xs + (j + 64) * Stride);
      __builtin_prefetch(ys + (j + 64) * Stride);
      const double qx = xm(xs[j * Stride]), qy = ys[j * Stride];
      if (!(lo < qx && qx < hi && y_above < qy && qy < y_below)) break;
      if (qy < y_low) {
        y_low = qy;
        first_low = j;
      }
      if (qy > y_high) {
        y_high = qy;
        first_high = j;
      }
    }
    if (j > i + 1) {
      cur.last = j - 1;
      cur.low = first_low;
      cur.high = first_high;
      cur.y_low = y_low;
      cur.y_high = y_high;
    }
    i = j - 1;
  }
  if (have_column) flush(cur);
  return true;
}

void Ca_ColumnReducer::marker_pass(const Ca_Axis_* xa, const Ca_Axis_* ya, const Data& d, ptrdiff_t from,
                                   ptrdiff_t to) {
  const int rows = bottom_ >= top_ ? bottom_ - top_ + 1 : 0;
  rows_.assign(size_t(rows + 63) / 64 + 1, 0);
  rows_used_ = false;
  int column = INT_MIN;
  for (ptrdiff_t i = from; i < to; ++i) {
    double x, y, px, py;
    d.point(i, x, y);
    if (!ca_map(xa, ya, x, y, px, py)) continue;
    const int rx = ca_round(px);
    if (rx < left_ || rx > right_) continue;
    const int ry = ca_round(py);
    if (ry < top_ || ry > bottom_) continue;
    if (rx != column) {
      flush_marker_column(column);
      column = rx;
    }
    const int r = ry - top_;
    rows_[size_t(r) >> 6] |= uint64_t(1) << (r & 63);
    rows_used_ = true;
  }
  flush_marker_column(column);
}

// Points of a scatter come in any order, so a column's pixels cannot be
// gathered one column at a time. The pass keeps the pixel of every marker
// that lands in the clip box, then the first marker of each pixel, in the
// order of the data: through one bit per pixel of the box around them (a
// few tens of kilobytes for a canvas on a screen) or, for a few markers
// spread over a huge drawing without a clip, by sorting them.
void Ca_ColumnReducer::reduce_markers(const Ca_Axis_* xa, const Ca_Axis_* ya, const Data& d, ptrdiff_t from,
                                      ptrdiff_t to) {
  out_.clear();
  pixels_.clear();
  candidates_.clear();
  int X, Y, W, H;
  const int band = int(CA_BAND);
  fl_clip_box(-band, -band, 2 * band, 2 * band, X, Y, W, H);
  if (W <= 0 || H <= 0) return;
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
  for (ptrdiff_t i = from; i < to; ++i) {
    double x, y, px, py;
    d.point(i, x, y);
    if (!ca_map(xa, ya, x, y, px, py)) continue;
    const int rx = ca_round(px), ry = ca_round(py);
    if (rx < X || rx >= X + W || ry < Y || ry >= Y + H) continue;
    candidates_.push_back(rx);
    candidates_.push_back(ry);
    x0 = std::min(x0, rx), x1 = std::max(x1, rx);
    y0 = std::min(y0, ry), y1 = std::max(y1, ry);
  }
  const size_t n = candidates_.size() / 2;
  if (!n) return;
  const long long bw = 1LL + x1 - x0, bh = 1LL + y1 - y0;
  if (bw * bh <= (1LL << 26)) {
    rows_.assign(size_t((bw * bh + 63) / 64), 0);
    for (size_t i = 0; i < n; ++i) {
      const int rx = candidates_[2 * i], ry = candidates_[2 * i + 1];
      const size_t bit = size_t(ry - y0) * size_t(bw) + size_t(rx - x0);
      uint64_t& word = rows_[bit >> 6];
      const uint64_t mask = uint64_t(1) << (bit & 63);
      if (word & mask) continue;
      word |= mask;
      pixels_.push_back(rx);
      pixels_.push_back(ry);
    }
    return;
  }
  std::vector<size_t> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = i;
  auto key = [&](size_t i) { return std::make_pair(candidates_[2 * i + 1], candidates_[2 * i]); };
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key(a) < key(b); });
  std::vector<bool> first(n, false);
  for (size_t k = 0; k < n; ++k) first[order[k]] = k == 0 || key(order[k]) != key(order[k - 1]);
  for (size_t i = 0; i < n; ++i) {
    if (!first[i]) continue;
    pixels_.push_back(candidates_[2 * i]);
    pixels_.push_back(candidates_[2 * i + 1]);
  }
}

void Ca_ColumnReducer::flush_marker_column(int column) {
  if (!rows_used_) return;
  for (size_t w = 0; w < rows_.size(); ++w) {
    for (uint64_t bits = rows_[w]; bits; bits &= bits - 1) {
      pixels_.push_back(column);
      pixels_.push_back(top_ + int(w * 64) + __builtin_ctzll(bits));
    }
    rows_[w] = 0;
  }
  rows_used_ = false;
}

// The pieces' first and last vertices may lie far beyond the columns in
// view, and any vertex far above or below them: the band line cuts each
// segment where it leaves what the toolkit can carry.
void Ca_ColumnReducer::draw_line() const {
  Ca_BandLine line;
  line.begin();
  for (size_t i = 0; i < out_.size(); i += 2) {
    if (out_[i] == out_[i]) {
      line.vertex(out_[i], out_[i + 1]);
    } else {
      line.end();
      line.begin();
    }
  }
  line.end();
}

void Ca_ColumnReducer::draw_markers() const {
  for (size_t i = 0; i < pixels_.size(); i += 2) fl_point(pixels_[i], pixels_[i + 1]);
}

// --- Vertices one at a time --------------------------------------------------

Ca_ColumnStream::Ca_ColumnStream(Ca_BandLine& line) : line_(line), unscaled_(ca_vertex_pixels_unscaled()) {}

void Ca_ColumnStream::vertex(double px, double py) {
  // A coordinate too far off to be a column of its own is never merged,
  // nor any while the toolkit's drawing is scaled.
  const bool near = std::fabs(px) < FAR && unscaled_;
  const int column = near ? ca_vertex_pixel(px) : 0;
  if (have_ && near && column == column_) {
    if (py < low_y_) low_x_ = px, low_y_ = py, low_at_ = count_;
    if (py > high_y_) high_x_ = px, high_y_ = py, high_at_ = count_;
    last_x_ = px, last_y_ = py;
    ++count_;
    return;
  }
  flush();
  if (!near) {
    line_.vertex(px, py);
    return;
  }
  have_ = true;
  column_ = column;
  count_ = 1;
  first_x_ = low_x_ = high_x_ = last_x_ = px;
  first_y_ = low_y_ = high_y_ = last_y_ = py;
  low_at_ = high_at_ = 0;
}

void Ca_ColumnStream::flush() {
  if (!have_) return;
  have_ = false;
  line_.vertex(first_x_, first_y_);
  const ptrdiff_t last_at = count_ - 1;
  // The lowest and the highest in their order, each once, between the
  // first and the last.
  const bool low_first = low_at_ <= high_at_;
  const ptrdiff_t a = low_first ? low_at_ : high_at_, b = low_first ? high_at_ : low_at_;
  if (a > 0 && a < last_at) line_.vertex(low_first ? low_x_ : high_x_, low_first ? low_y_ : high_y_);
  if (b > 0 && b < last_at && b != a) line_.vertex(low_first ? high_x_ : low_x_, low_first ? high_y_ : low_y_);
  if (last_at > 0) line_.vertex(last_x_, last_y_);
}
