#include <caplot/Ca_Line.h>

#include <caplot/axes/Ca_Axis_.h>

#include <FL/fl_draw.H>

Ca_Line::Ca_Line(int n, const double* data, int line_style, int line_width, Fl_Color color, int style, int size,
                 Fl_Color border_color, int border_width)
    : Ca_Line(n, data, 0, line_style, line_width, color, style, size, border_color, border_width) {}

Ca_Line::Ca_Line(int n, const double* x_data, const double* y_data, int line_style, int line_width, Fl_Color color,
                 int style, int size, Fl_Color border_color, int border_width)
    : Ca_Point(0, 0, color, style, size, border_color, border_width),
      line_style_(line_style),
      line_width_(line_width),
      point_count_(n),
      x_data_(x_data),
      y_data_(y_data) {}

void Ca_Line::draw() {
  if (!has_axes()) return;
  // Without x values there is nothing to read; the line is then empty, as
  // with a count of 0.
  const int n = x_data_ ? point_count_ : 0;
  const bool interleaved = !y_data_;
  // The i-th point, from whichever layout the data has.
  auto point = [&](int i, double& x, double& y) {
    x = interleaved ? x_data_[2 * i] : x_data_[i];
    y = interleaved ? x_data_[2 * i + 1] : y_data_[i];
  };

  fl_color(color_);
  fl_line_style(line_style_, line_width_, 0);
  fl_begin_line();
  for (int i = 0; i < n; ++i) {
    double x, y;
    point(i, x, y);
    fl_vertex(x_axis()->to_pixel(x), y_axis()->to_pixel(y));
  }
  fl_end_line();

  // The two layouts reset the style at different moments: separate arrays
  // before the markers, interleaved data after them, so interleaved markers
  // are drawn while the line's style and width are still set. Fills do not
  // use the line style and outlined markers set their own, so the picture
  // is the same either way.
  if (!interleaved) fl_line_style(0, 0, 0);
  for (int i = 0; i < n; ++i) {
    point(i, x_, y_);
    Ca_Point::draw();
  }
  if (interleaved) fl_line_style(0, 0, 0);
}
