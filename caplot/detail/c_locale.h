// Internal: numbers in the C locale, whatever the process's locale.
//
// Every number the library writes (SVG) or draws (tick labels) is read by
// a machine or by a reader who expects the library's documented form, so
// it is formatted in the C locale: a program that calls setlocale() for
// its own texts, or a toolkit dialog that switches the locale while it is
// open, changes none of them.
#ifndef CAPLOT_DETAIL_C_LOCALE_H
#define CAPLOT_DETAIL_C_LOCALE_H

#include <cstddef>

// std::snprintf of one double in the C locale: the same text and result
// (the length the whole text would have; negative on an invalid format).
int ca_snprintf_c(char* out, size_t size, const char* format, double v);

#endif
