// The texts of the tick labels: Ca_Axis_::format_tick_label().
//
// Contents
//   - a printf format taken apart at its conversion
//   - the number: C locale, negative zero, the fallback to %g
//   - the label: the format's text around the number, or the formatter's
//
// A label_format is used in place (it is borrowed and terminated), so a
// long one is never cut into an invalid format. It is read as text around
// one conversion of a double; the label text holds 31 bytes, and what does
// not fit is shortened without cutting the number. Numbers are written in
// the C locale whatever the process's locale is: a program that wants
// decimal commas, units or dates says so with a label formatter.
#include <caplot/axes/Ca_Axis_.h>

#include <caplot/detail/c_locale.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// --- A printf format, taken apart --------------------------------------------

// A label of a printf format holds at most this many bytes, like the
// 32-byte buffer it is built in, terminator included.
const int kLabelBytes = 31;

// A printf format for one double, taken apart at its conversion: the text
// before it, the conversion (flags, width, precision, an optional l, one of
// f F e E g G a A) and the text after it. A format without such a
// conversion is all text.
//
// A width or precision above kLongest is taken as kLongest: printf would
// write every digit asked for before the label is found too long (a
// precision of 99999 took half a millisecond a label), and the label comes
// out the same. Any conversion that long gives more than a label holds and
// falls back to %g, except a %g whose output is short, and such an output
// has at most 29 significant digits, which a precision of kLongest shows
// alike.
const int kLongest = 40;

struct FormatParts {
  const char* before;
  size_t before_size;
  char conversion[16];  // empty when there is none
  const char* after;
};

// Copies the digits at `s` into `out` as a number of at most kLongest.
const char* copy_number(const char* s, char*& out) {
  long n = 0;
  bool any = false;
  for (; *s >= '0' && *s <= '9'; ++s) {
    n = std::min(10 * n + (*s - '0'), long(kLongest));
    any = true;
  }
  if (any) out += std::snprintf(out, 3, "%ld", n);  // at most two digits
  return s;
}

FormatParts split_format(const char* f) {
  FormatParts p = {f, std::strlen(f), "", ""};
  for (const char* c = f; *c; ++c) {
    if (*c != '%') continue;
    if (c[1] == '%') {
      ++c;
      continue;
    }
    // At most "%", 5 flags, "40", ".40", the conversion and the terminator.
    char conversion[sizeof p.conversion];
    char* out = conversion;
    *out++ = '%';
    const char* e = c + 1;
    for (; *e && std::strchr("-+ #0", *e); ++e)
      if (out < conversion + 6) *out++ = *e;
    e = copy_number(e, out);
    if (*e == '.') {
      *out++ = *e++;
      e = copy_number(e, out);
    }
    if (*e == 'l') ++e;  // no effect on a double
    if (!*e || !std::strchr("fFeEgGaA", *e)) return p;
    *out++ = *e;
    *out = '\0';
    p.before_size = size_t(c - f);
    std::memcpy(p.conversion, conversion, size_t(out - conversion) + 1);
    p.after = e + 1;
    return p;
  }
  return p;
}

// Appends the text of a format part ("%%" is "%"; nothing else is
// converted) to `out`, which holds `used` bytes, as far as it fits.
void append_text(char* out, int& used, const char* text, size_t size) {
  for (size_t i = 0; i < size && text[i] && used < kLabelBytes; ++i) {
    if (text[i] == '%' && text[i + 1] == '%') ++i;
    out[used++] = text[i];
  }
  out[used] = '\0';
}

// --- The number ----------------------------------------------------------------

// The number of a label: the conversion applied to v in the C locale,
// where whatever formats like negative zero is shown as zero. Returns its
// length, which may exceed what `number` holds.
int print_number(char* number, size_t size, const char* conversion, double v) {
  int n = ca_snprintf_c(number, size, conversion, v);
  if (std::signbit(v)) {
    char negative_zero[kLabelBytes + 1];
    const int z = ca_snprintf_c(negative_zero, sizeof negative_zero, conversion, -0.0);
    if (z == n && n < int(sizeof negative_zero) && std::strcmp(number, negative_zero) == 0)
      n = ca_snprintf_c(number, size, conversion, 0.0);
  }
  return n < 0 ? INT_MAX : n;
}

// Whether a fixed-point conversion (%f, %F) of v writes more than `room`
// bytes, told from v's magnitude alone: its whole part has as many digits
// as its decimal exponent says. Converting 6.8e306 to its 307 digits only
// to find them too long cost microseconds a label, and an axis may label
// many ticks.
bool fixed_point_too_long(const char* conversion, double v, int room) {
  const char kind = conversion[std::strlen(conversion) - 1];
  if (kind != 'f' && kind != 'F') return false;
  const double a = std::fabs(v);
  if (!std::isfinite(a) || a < 1) return false;  // "inf", "nan", "0.x": short
  // The whole part has floor(log10 a) + 1 digits; log10 may round a value
  // just below a power of ten up to it, one digit too many, so only a
  // count that exceeds the room by two is trusted (printf tells the rest).
  return std::floor(std::log10(a)) > room;
}

// The label of a printf format (or the automatic decimals when `format` is
// null) for tick value v, into `text` of kLabelBytes + 1 bytes.
//
// A label never shows a number cut short. Text after the number is cut to
// fit; a number that does not fit after the text before it is written in
// printf's %g form instead (at most 13 characters); and if even that does
// not fit, the number stands alone.
void format_label(char* text, const char* label_format, double v, int exponent) {
  char automatic[16];
  const char* format = label_format;
  if (!format) {
    std::snprintf(automatic, sizeof automatic, "%%.%df", exponent < 0 ? -exponent : 0);
    format = automatic;
  }
  const FormatParts parts = split_format(format);
  int used = 0;
  text[0] = '\0';
  append_text(text, used, parts.before, parts.before_size);
  if (!parts.conversion[0]) return;  // no number to show

  char number[kLabelBytes + 1];
  int n = fixed_point_too_long(parts.conversion, v, kLabelBytes - used)
              ? INT_MAX
              : print_number(number, sizeof number, parts.conversion, v);
  if (n > kLabelBytes - used) n = print_number(number, sizeof number, "%g", v);
  if (n > kLabelBytes - used) used = 0;  // the number alone
  std::memcpy(text + used, number, size_t(n) + 1);
  used += n;
  append_text(text, used, parts.after, std::strlen(parts.after));
}

// Copies a text into `out` of `size` bytes, cut to fit, terminated.
void copy_text(char* out, size_t size, const char* text) {
  const size_t n = std::min(std::strlen(text), size - 1);
  std::memcpy(out, text, n);
  out[n] = '\0';
}

}  // namespace

// --- The label -------------------------------------------------------------------

namespace {

// The decimals that multiples of `spacing` need, at most those of the
// exponent: labels every 2 (ticks every 0.5) need none, every 0.25 two.
int decimals_needed(double spacing, int exponent) {
  const int most = exponent < 0 ? -exponent : 0;
  for (int d = 0; d < most; ++d) {
    const double scaled = spacing * std::pow(10.0, d);
    if (std::fabs(scaled - std::round(scaled)) <= 1e-6 * std::max(1.0, std::fabs(scaled))) return d;
  }
  return most;
}

}  // namespace

// A running sum can land a hair off zero (-1, -0.9, ... reaches about
// -1.4e-16). On a linear axis the ticks lie a step apart on the multiples
// of the step, so the one tick within half a step of zero is the zero tick,
// and it is labelled as zero. On a logarithmic axis no tick is a residue of
// zero, and the step is not the distance between ticks: nothing is snapped.
void Ca_Axis_::format_tick_label(char* out, int size, int index, double value, int exponent, double step) const {
  if (!out || size < 1) return;
  const bool logarithmic = scale_mode_ & CA_LOG;
  if (!logarithmic && std::fabs(value) < std::fabs(step) / 2) value = 0.0;
  // Automatic ticks laid out for their labels (CA_FIT_LABELS) label the
  // multiples of the labelled ticks' spacing, step * label_step, and show
  // the decimals that spacing needs ("-10", "12" with labels every 2 on
  // ticks every 0.5), not those of the tick step ("-10.0").
  int shown = exponent;
  if (!label_format_ && !logarithmic && tick_interval_ == 0 && !tick_source_ && (tick_layout_ & CA_FIT_LABELS))
    shown = -decimals_needed(std::fabs(step) * label_step_, exponent);
  char text[kLabelBytes + 1];
  format_label(text, label_format_, value, shown);
  if (!label_formatter_) {
    copy_text(out, size_t(size), text);
    return;
  }
  // The formatter writes into a buffer of its own size, which holds the
  // default text to begin with; whatever it leaves there is cut to a
  // terminated text.
  char formatted[CA_LABEL_BYTES];
  copy_text(formatted, sizeof formatted, text);
  const Ca_TickLabel tick = {value, step, exponent, index, logarithmic, text, this};
  label_formatter_(tick, formatted, int(sizeof formatted), label_formatter_data_);
  formatted[sizeof formatted - 1] = '\0';
  copy_text(out, size_t(size), formatted);
}
