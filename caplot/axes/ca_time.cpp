// Time axes: ca_time_axis(), the tick source ca_time_ticks() and the label
// formatter ca_time_labels().
//
// Contents
//   - the clock and the calendar of the platform (local time, UTC)
//   - month names
//   - the natural steps, and the choice among them
//   - the tick source: the first tick, the next tick
//   - the labels
#include <caplot/axes/ca_time.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// --- The clock and the calendar ------------------------------------------------

// Broken-down time of whole second t, in local time or UTC; false when the
// platform cannot represent it.
// (Windows: the C runtime's 64-bit forms, which MSVC and MinGW both have.)
bool to_tm(double t, bool utc, std::tm& out) {
#ifdef _WIN32
  const __time64_t tt = __time64_t(t);
  return (utc ? _gmtime64_s(&out, &tt) : _localtime64_s(&out, &tt)) == 0;
#else
  const std::time_t tt = std::time_t(t);
  return (utc ? gmtime_r(&tt, &out) : localtime_r(&tt, &out)) != nullptr;
#endif
}

// Seconds since the epoch of a broken-down time (normalised: a 32nd day is
// the 1st of the next month), in local time or UTC.
double from_tm(std::tm tm, bool utc) {
  if (!utc) {
    tm.tm_isdst = -1;  // whatever daylight saving time holds then
#ifdef _WIN32
    return double(_mktime64(&tm));
#else
    return double(std::mktime(&tm));
#endif
  }
#ifdef _WIN32
  return double(_mkgmtime64(&tm));
#else
  return double(timegm(&tm));
#endif
}

// How far local time is ahead of UTC at t, in seconds (0 for UTC).
double zone_offset(double t, bool utc) {
  std::tm tm;
  if (utc || !to_tm(t, false, tm)) return 0;
  return from_tm(tm, true) - std::floor(t);
}

// --- Month names ---------------------------------------------------------------

std::string month_table[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

size_t longest_month_name() {
  size_t n = 0;
  for (const std::string& m : month_table) n = std::max(n, m.size());
  return n;
}

// --- The natural steps ---------------------------------------------------------

const double MINUTE = 60, HOUR = 3600, DAY = 86400;

enum Unit { FIXED, LOCAL_HOURS, CALENDAR_DAYS, MONTHS, YEARS };

int kind_of(const void* data) {
  const int k = data ? *static_cast<const int*>(data) : CA_TIME_LOCAL;
  return k == CA_TIME_UTC || k == CA_TIME_DURATION ? k : CA_TIME_LOCAL;
}

// What a delivered step stands for: `count` units of `unit` (seconds for FIXED).
Unit unit_of(double step, int kind, double& count) {
  if (kind != CA_TIME_DURATION) {
    if (step >= 0.99 * CA_YEAR_SECONDS) return count = std::round(step / CA_YEAR_SECONDS), YEARS;
    if (step >= 0.99 * CA_MONTH_SECONDS) return count = std::round(step / CA_MONTH_SECONDS), MONTHS;
    if (step >= DAY) return count = std::round(step / DAY), CALENDAR_DAYS;
    // Hours on the local clock, which daylight saving time moves by an
    // hour: counted on the calendar too, so that 12 h stays noon.
    if (step >= HOUR && kind == CA_TIME_LOCAL) return count = std::round(step / HOUR), LOCAL_HOURS;
  }
  count = step;
  return FIXED;
}

// Decimals that a step below a second needs (0.5: 1, 0.05: 2), at most 9.
int decimals_of(double step) {
  if (!(step < 1) || !(step > 0)) return 0;
  return std::min(9, int(std::ceil(-std::log10(step) - 1e-9)));
}

// The characters of the widest label of a step, for the spacing.
double label_chars(double step, int kind, double span_end) {
  const int d = decimals_of(step);
  if (kind == CA_TIME_DURATION) {
    if (step >= DAY) return std::floor(std::log10(std::max(1.0, span_end / DAY))) + 3;
    const bool hours = span_end >= HOUR;
    return (hours ? 7 + std::floor(std::log10(std::max(1.0, span_end / HOUR))) : 5) + (d ? d + 1 : 0);
  }
  const double date = 3 + double(longest_month_name());  // "17 Dec"
  double count;
  switch (unit_of(step, kind, count)) {
    case YEARS: return 5;
    case MONTHS: return std::max(4.0, double(longest_month_name()));
    case CALENDAR_DAYS: return date;
    default: break;
  }
  if (step >= MINUTE) return std::max(5.0, date);
  return std::max(8.0 + (d ? d + 1 : 0), date);
}

}  // namespace

double ca_time_step(double span, double pixels, int label_size, int kind) {
  if (!(span > 0) || !(pixels > 0) || !std::isfinite(span)) return 0;
  const double size = label_size > 0 ? label_size : 1;
  // Labels stand apart by the label size at least.
  auto fits = [&](double step) {
    return pixels * step / span >= label_chars(step, kind, span) * 0.6 * size + size;
  };
  // Below a second: 1, 2, 5 times the powers of ten, from a nanosecond.
  for (double p = 1e-9; p < 1; p *= 10)
    for (double m : {1.0, 2.0, 5.0})
      if (m * p < 1 && fits(m * p)) return m * p;
  static const double clock[] = {1,          2,          5,          10,         15,       30,
                                 MINUTE,     2 * MINUTE, 5 * MINUTE, 10 * MINUTE, 15 * MINUTE, 30 * MINUTE,
                                 HOUR,       2 * HOUR,   3 * HOUR,   6 * HOUR,   12 * HOUR};
  for (double s : clock)
    if (fits(s)) return s;
  if (kind == CA_TIME_DURATION) {
    for (double p = 1; p < 1e12; p *= 10)
      for (double m : {1.0, 2.0, 5.0})
        if (fits(m * p * DAY)) return m * p * DAY;
    return 0;
  }
  for (double days : {1, 2, 7, 14})
    if (fits(days * DAY)) return days * DAY;
  for (double months : {1, 2, 3, 6})
    if (fits(months * CA_MONTH_SECONDS)) return months * CA_MONTH_SECONDS;
  for (double p = 1; p < 1e9; p *= 10)
    for (double m : {1.0, 2.0, 5.0})
      if (fits(m * p * CA_YEAR_SECONDS)) return m * p * CA_YEAR_SECONDS;
  return 0;
}

namespace {

// --- The tick source -------------------------------------------------------------

double floor_div(double a, double b) { return std::floor(a / b); }

// The last tick at or before t.
bool first_tick(double t, double step, int kind, double& first) {
  const bool utc = kind != CA_TIME_LOCAL;
  double count;
  const Unit unit = unit_of(step, kind, count);
  if (unit == FIXED) {
    // Whole multiples of the step on the local clock, which runs the
    // zone's offset ahead of UTC.
    const double off = zone_offset(t, utc);
    first = floor_div(t + off, step) * step - off;
    return std::isfinite(first);
  }
  std::tm tm;
  if (!to_tm(std::floor(t), utc, tm)) return false;
  tm.tm_min = tm.tm_sec = 0;
  if (unit != LOCAL_HOURS) tm.tm_hour = 0;
  const int k = int(count);
  if (unit == LOCAL_HOURS) {
    tm.tm_hour = tm.tm_hour / k * k;
  } else if (unit == CALENDAR_DAYS) {
    tm.tm_mday = 1 + (tm.tm_mday - 1) / k * k;
  } else if (unit == MONTHS) {
    tm.tm_mday = 1;
    tm.tm_mon = tm.tm_mon / k * k;
  } else {
    tm.tm_mday = 1;
    tm.tm_mon = 0;
    const long long year = 1900LL + tm.tm_year;
    tm.tm_year = int(floor_div(double(year), k) * k - 1900);
  }
  first = from_tm(tm, utc);
  return true;
}

// The tick after `value`; `room` is the time that two labels need between
// their ticks to stand apart.
bool following_tick(double value, double step, int kind, double room, double& next) {
  const bool utc = kind != CA_TIME_LOCAL;
  double count;
  const Unit unit = unit_of(step, kind, count);
  if (unit == FIXED) {
    next = value + step;
    // Steps below a second: kept on their multiples, which a running sum
    // of values near 10^9 would leave.
    if (step < 1) next = std::round(next / step) * step;
    return true;
  }
  std::tm tm;
  if (!to_tm(std::floor(value), utc, tm)) return false;
  const int k = int(count);
  tm.tm_min = tm.tm_sec = 0;
  if (unit == LOCAL_HOURS) {
    // On the day the clock jumps forward, the next whole k hours on the
    // clock come sooner than the step (from 00:00 to 02:00 is one hour
    // when 01:00 is skipped). Such a tick stays (12 h stays noon) while its
    // label keeps `room` seconds from the one before; closer, the two
    // labels would print over each other, and the tick is left out for
    // the following one. A clock that falls back only widens the gap.
    for (int i = 0; i < 48; ++i) {
      tm.tm_hour += k;
      next = from_tm(tm, utc);
      if (!std::isfinite(next)) return false;
      if (next - value >= std::min(room, step)) return true;
    }
    // An hour that the clock skips or repeats may give no later time:
    // then the step's seconds.
    next = value + step;
    return true;
  }
  tm.tm_hour = 0;
  if (unit == CALENDAR_DAYS) {
    // Every k-th day from the 1st of each month: the 1st, 8th, 15th ...
    const int month = tm.tm_mon;
    std::tm later = tm;
    later.tm_mday += k;
    std::tm check;
    if (!to_tm(from_tm(later, utc) + HOUR * 3, utc, check)) return false;  // hours off: DST
    if (check.tm_mon != month) {
      tm.tm_mday = 1;
      tm.tm_mon += 1;
    } else {
      tm = later;
    }
  } else if (unit == MONTHS) {
    tm.tm_mon += k;
  } else {
    if (tm.tm_year > INT_MAX - k) return false;
    tm.tm_year += k;
  }
  next = from_tm(tm, utc);
  return true;
}

}  // namespace

bool ca_time_ticks(const Ca_Axis_& axis, int& index, double& value, int& exponent, double& step, void* data) {
  const int kind = kind_of(data);
  const double lo = std::min(axis.range_min(), axis.range_max()), hi = std::max(axis.range_min(), axis.range_max());
  if (step == 0) {
    const double limit = 1e15;
    if (!axis.range_set() || !(hi > lo) || !(std::fabs(lo) <= limit) || !(std::fabs(hi) <= limit)) return false;
    // A plot area wider than any screen comes from absurd geometry (a
    // margin of millions of pixels): its steps are chosen as for 2^16
    // pixels, so that the ticks stay few; each may cost a call into the
    // platform's calendar.
    const double pixels = std::min(std::fabs(double(axis.max_pixel()) - axis.min_pixel()), 65536.0);
    const double s = ca_time_step(hi - lo, pixels, axis.tick_label_size(), kind);
    double first;
    if (!(s > 0) || (hi - lo) / s > CA_MAX_TICKS || !first_tick(lo, s, kind, first)) return false;
    index = 0;
    value = first;
    step = s;
    exponent = s < 1 ? int(std::floor(std::log10(s) + 1e-9)) : 0;
    return true;
  }
  // As a linear sequence, one tick beyond the range is delivered.
  // The time two labels need between their ticks, as ca_time_step()
  // spaces them.
  const double pixels = std::min(std::fabs(double(axis.max_pixel()) - axis.min_pixel()), 65536.0);
  const double size = axis.tick_label_size() > 0 ? axis.tick_label_size() : 1;
  const double room = pixels > 0 ? (label_chars(step, kind, hi - lo) * 0.6 * size + size) * (hi - lo) / pixels : step;
  double next;
  if (!(value <= hi) || index >= CA_MAX_TICKS || !following_tick(value, step, kind, room, next) || !(next > value)) {
    index = -1;
    return false;
  }
  value = next;
  ++index;
  return true;
}

// --- The labels ------------------------------------------------------------------

void ca_format_time(char* out, int size, double t, double step, int kind, bool hours) {
  if (!out || size < 1) return;
  out[0] = '\0';
  if (!std::isfinite(t) || !(std::fabs(t) <= 1e15)) return;
  const int d = decimals_of(step);
  // Whole seconds and the fraction in d decimals, rounded together.
  double whole = std::floor(t);
  long long scale = 1;
  for (int i = 0; i < d; ++i) scale *= 10;
  long long fraction = std::llround((t - whole) * double(scale));
  if (fraction >= scale) whole += 1, fraction -= scale;
  char decimals[16] = "";
  if (d) std::snprintf(decimals, sizeof decimals, ".%0*lld", d, fraction);

  if (kind == CA_TIME_DURATION) {
    const bool negative = whole < 0 || (whole == 0 && t < 0 && fraction > 0);
    // |t| in whole seconds and fraction, rounded as above.
    double a = std::fabs(t);
    double aw = std::floor(a);
    long long af = std::llround((a - aw) * double(scale));
    if (af >= scale) aw += 1, af -= scale;
    if (d) std::snprintf(decimals, sizeof decimals, ".%0*lld", d, af);
    const char* sign = negative && (aw > 0 || af > 0) ? "-" : "";
    if (step >= DAY) {
      std::snprintf(out, size_t(size), "%s%g d", sign, a / DAY);
      return;
    }
    const long long s = (long long)aw;
    if (hours)
      std::snprintf(out, size_t(size), "%s%lld:%02lld:%02lld%s", sign, s / 3600, s / 60 % 60, s % 60, decimals);
    else
      std::snprintf(out, size_t(size), "%s%lld:%02lld%s", sign, s / 60, s % 60, decimals);
    return;
  }

  std::tm tm;
  if (!to_tm(whole, kind == CA_TIME_UTC, tm)) return;
  const long long year = 1900LL + tm.tm_year;
  double count;
  const Unit unit = unit_of(step, kind, count);
  const bool midnight = tm.tm_hour == 0 && tm.tm_min == 0 && tm.tm_sec == 0 && fraction == 0;
  if (unit == YEARS || (unit == MONTHS && tm.tm_mon == 0))
    std::snprintf(out, size_t(size), "%lld", year);
  else if (unit == MONTHS)
    std::snprintf(out, size_t(size), "%s", ca_month_name(tm.tm_mon));
  else if (unit == CALENDAR_DAYS || midnight)
    std::snprintf(out, size_t(size), "%d %s", tm.tm_mday, ca_month_name(tm.tm_mon));
  else if (step >= MINUTE)
    std::snprintf(out, size_t(size), "%02d:%02d", tm.tm_hour, tm.tm_min);
  else
    std::snprintf(out, size_t(size), "%02d:%02d:%02d%s", tm.tm_hour, tm.tm_min, tm.tm_sec, decimals);
}

void ca_time_labels(const Ca_TickLabel& tick, char* out, int size, void* data) {
  const int kind = kind_of(data);
  bool hours = false;
  if (kind == CA_TIME_DURATION && tick.axis)
    hours = std::max(std::fabs(tick.axis->range_min()), std::fabs(tick.axis->range_max())) >= HOUR;
  ca_format_time(out, size, tick.value, tick.step, kind, hours);
}

void ca_time_axis(Ca_Axis_* axis, int kind) {
  if (!axis) return;
  // The kinds live here, for the axes to point to.
  static const int kinds[3] = {CA_TIME_LOCAL, CA_TIME_UTC, CA_TIME_DURATION};
  void* data = const_cast<int*>(&kinds[kind_of(&kind)]);
  axis->tick_source(ca_time_ticks, data);
  axis->label_formatter(ca_time_labels, data);
}

void ca_month_names(const char* const names[12]) {
  static const char* const english[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  if (!names) names = english;
  for (int i = 0; i < 12; ++i) month_table[i] = names[i] ? names[i] : "";
}

const char* ca_month_name(int m) { return m >= 0 && m < 12 ? month_table[m].c_str() : ""; }
