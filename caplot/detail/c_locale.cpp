#include <caplot/detail/c_locale.h>

#include <cstdarg>
#include <cstdio>

#if defined(_WIN32)
#include <algorithm>
#include <cstring>
#include <locale.h>
#include <stdio.h>
#include <string>
#else
#include <locale.h>
#if defined(__APPLE__)
#include <xlocale.h>
#endif
#endif

namespace {

#if defined(__MINGW32__)

// MinGW-w64's own printf, which writes what C99 says: the Microsoft
// runtime's writes three-digit exponents ("1e+039"), rounds %f to 17
// significant digits and spells infinity "1.#INF". It follows the
// process's locale for the decimal point alone, which is put back to the
// C locale's "." here: a conversion of one number writes no other text
// that could hold the locale's point.
int format_c(char* out, size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = __mingw_vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (n < 0) return n;
  std::string text(size_t(n) + 1, '\0');
  va_start(args, format);
  __mingw_vsnprintf(&text[0], text.size(), format, args);
  va_end(args);
  text.resize(size_t(n));
  const lconv* conventions = localeconv();
  const std::string point = conventions && conventions->decimal_point ? conventions->decimal_point : ".";
  if (!point.empty() && point != ".")
    for (size_t at = text.find(point); at != std::string::npos; at = text.find(point, at + 1)) text.replace(at, point.size(), ".");
  if (size > 0) {
    const size_t kept = std::min(text.size(), size - 1);
    std::memcpy(out, text.data(), kept);
    out[kept] = '\0';
  }
  return int(text.size());
}

#elif defined(_WIN32)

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
