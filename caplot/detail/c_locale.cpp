#include <caplot/detail/c_locale.h>

#include <cstdarg>
#include <cstdio>

#if defined(_WIN32)
#include <locale.h>
#include <stdio.h>
#else
#include <locale.h>
#if defined(__APPLE__)
#include <xlocale.h>
#endif
#endif

namespace {

#if defined(_WIN32)

_locale_t c_locale() {
  static _locale_t c = _create_locale(LC_ALL, "C");
  return c;
}

// The C99 result on a runtime whose own snprintf variants return -1 when
// the text does not fit: the length is counted first.
int format_c(char* out, size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = _vscprintf_l(format, c_locale(), args);
  va_end(args);
  if (size > 0) {
    va_start(args, format);
    _vsnprintf_l(out, size - 1, format, c_locale(), args);
    va_end(args);
    out[n >= 0 && size_t(n) < size ? size_t(n) : size - 1] = '\0';
  }
  return n;
}

#else

// The C locale, made once; uselocale() switches this thread alone, so
// formatting here never disturbs another thread's texts.
locale_t c_locale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
  return c;
}

int format_c(char* out, size_t size, const char* format, ...) {
  const locale_t c = c_locale();
  const locale_t previous = c ? uselocale(c) : locale_t(0);
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(out, size, format, args);
  va_end(args);
  if (c) uselocale(previous);
  return n;
}

#endif

}  // namespace

int ca_snprintf_c(char* out, size_t size, const char* format, double v) { return format_c(out, size, format, v); }
