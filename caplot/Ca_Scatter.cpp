/*
 * Builds each scatter as a Ca_Line that draws only its markers; the interleaved and Ca_MarkerStyle
 * forms forward to the two-array form, passing xy as the x array with a null y array.
 */
#include <caplot/Ca_Scatter.h>

Ca_Scatter::Ca_Scatter(int n, const double* x_data, const double* y_data, Fl_Color color, int style, int size,
                       Fl_Color border_color, int border_width)
    : Ca_Line(n, x_data, y_data, 0, 0, color, style, size, border_color, border_width) {
  // Set after Ca_Line is built with zeros for the line's style and width, so the scatter draws
  // markers alone.
  markers_only_ = true;
}

Ca_Scatter::Ca_Scatter(int n, const double* xy, Fl_Color color, int style, int size, Fl_Color border_color,
                       int border_width)
    : Ca_Scatter(n, xy, nullptr, color, style, size, border_color, border_width) {}

Ca_Scatter::Ca_Scatter(int n, const double* x_data, const double* y_data, const Ca_MarkerStyle& m)
    : Ca_Scatter(n, x_data, y_data, m.color(), m.style(), m.size(), m.border_color(), m.border_width()) {}

Ca_Scatter::Ca_Scatter(int n, const double* xy, const Ca_MarkerStyle& m) : Ca_Scatter(n, xy, nullptr, m) {}
