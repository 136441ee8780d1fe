#include "app/notebook/charge_histogram.h"

#include <caplot/Ca_Canvas.h>
#include <caplot/Ca_Text.h>
#include <caplot/axes/Ca_Axis.h>

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <algorithm>
#include <cmath>

namespace {

const double SMALLEST_X_MAX = 6;  // 10^-19 C: room for the first three groups
const double LARGEST_X_MAX = 20;  // beyond that a charge is a mistake, counted off the scale
const int SMALLEST_Y_MAX = 5;
const double LABEL_GAP = 16;  // pixels between two labels of the count axis

const Fl_Color BLOCK_COLOR = fl_rgb_color(60, 110, 190);
const Fl_Color GRID_COLOR = fl_rgb_color(215, 215, 215);

// The step between the labels of the count axis: whole drops (1, 2, 5, 10,
// 20, 50 ...), and labels at least LABEL_GAP pixels apart over `rows` pixels.
int count_step(double rows, int y_max) {
  for (int decade = 1; decade < y_max; decade *= 10)
    for (int m : {1, 2, 5})
      if (rows * m * decade / y_max >= LABEL_GAP) return m * decade;
  return y_max;
}

// Plot objects attach to the current canvas, which must stay the
// experiment's between the notebook's own drawing.
class On_Canvas {
public:
  explicit On_Canvas(Ca_Canvas* c) : saved_(Ca_Canvas::current_canvas) { Ca_Canvas::current_canvas = c; }
  ~On_Canvas() { Ca_Canvas::current_canvas = saved_; }

private:
  Ca_Canvas* saved_;
};

}  // namespace

namespace {

const char CHARGE_LABEL[] = "carga (10\xE2\x81\xBB\xC2\xB9\xE2\x81\xB9 C)";
const char CHANGE_LABEL[] = "|\xCE\x94q| (10\xE2\x81\xBB\xC2\xB9\xE2\x81\xB9 C)";

}  // namespace

Charge_Histogram::Charge_Histogram(int x, int y, int w, int h)
    : x_max_(0), y_max_(0), lowest_bin_(1), off_scale_(0), blocks_(0) {
  Ca_Canvas* saved = Ca_Canvas::current_canvas;
  canvas_ = new Ca_Canvas(x, y, w, h);
  canvas_->box(FL_DOWN_BOX);
  canvas_->color(FL_WHITE);
  canvas_->margin(8);

  x_axis_ = new Ca_X_Axis(x, y + h, w, 30, CHARGE_LABEL);
  x_axis_->align(FL_ALIGN_BOTTOM);
  x_axis_->labelsize(12);
  x_axis_->tick_color(FL_BLACK);
  x_axis_->tick_layout(CA_TICKS_RIGHT_TOP | CA_AXIS_LINE);
  x_axis_->tick_interval(-BIN);
  x_axis_->major_step(5);
  x_axis_->label_step(5);
  x_axis_->label_format("%.0f");
  x_axis_->tick_label_size(11);
  x_axis_->grid_mode(CA_LABEL_GRID);
  x_axis_->label_grid_color(GRID_COLOR);

  y_axis_ = new Ca_Y_Axis(x - 40, y, 40, h, "gotas");
  y_axis_->align(FL_ALIGN_TOP);
  y_axis_->labelsize(12);
  y_axis_->tick_color(FL_BLACK);
  y_axis_->tick_layout(CA_TICKS_RIGHT_TOP | CA_AXIS_LINE);
  y_axis_->label_format("%.0f");
  y_axis_->tick_label_size(11);
  y_axis_->grid_mode(CA_LABEL_GRID);
  y_axis_->label_grid_color(GRID_COLOR);

  set_scale(SMALLEST_X_MAX, SMALLEST_Y_MAX);
  Ca_Canvas::current_canvas = saved;
}

void Charge_Histogram::differences(bool d) {
  lowest_bin_ = d ? 0 : 1;
  x_axis_->label(d ? CHANGE_LABEL : CHARGE_LABEL);
  // The scale is set anew at the next show().
  x_max_ = 0;
}

void Charge_Histogram::set_scale(double x_max, int y_max) {
  x_max_ = x_max;
  y_max_ = y_max;
  // The bin of no change, centred on 0, whole on the scale.
  x_axis_->range_min(lowest_bin_ == 0 ? -BIN / 2 : 0);
  x_axis_->range_max(x_max);
  y_axis_->range_min(0);
  y_axis_->range_max(y_max);
  const double rows = canvas_->h() - Fl::box_dh(canvas_->box()) - 2 * canvas_->margin();
  y_axis_->tick_interval(-count_step(rows, y_max));
  y_axis_->major_step(1);
  y_axis_->label_step(1);
}

Charge_Histogram::Block Charge_Histogram::block_of(double q) {
  if (q != q) return {NONE, 0};
  const double b = std::floor(q / BIN + 0.5);
  if (!(b >= lowest_bin_ && (b + 0.5) * BIN <= LARGEST_X_MAX)) return {OFF_SCALE, 0};
  const size_t bin = size_t(b);
  if (bin >= height_.size()) height_.resize(bin + 1, 0);
  return {int(bin), height_[bin]++};
}

void Charge_Histogram::add_bar(size_t drop) {
  const Block& b = shown_[drop];
  if (b.bin < 0) return;
  bars_[drop] = new Ca_Bar((b.bin - 0.5) * BIN, (b.bin + 0.5) * BIN, b.level, b.level + 1, BLOCK_COLOR, FL_WHITE, 0);
  blocks_++;
}

void Charge_Histogram::show(const std::vector<double>& charges) {
  charges_ = charges;
  update_from(0);
}

void Charge_Histogram::change(size_t index, double charge) {
  if (index > charges_.size()) return;
  if (index == charges_.size())
    charges_.push_back(charge);
  else
    charges_[index] = charge;
  update_from(index);
}

void Charge_Histogram::update_from(size_t first) {
  // The blocks from `first` on, found again: those before stay, and so do
  // their levels.
  const std::vector<Block> before(shown_.begin() + long(first), shown_.end());
  for (const Block& b : before) {
    if (b.bin >= 0) height_[size_t(b.bin)]--;
    if (b.bin == OFF_SCALE) off_scale_--;
  }
  shown_.resize(first);
  for (size_t i = first; i < charges_.size(); i++) {
    shown_.push_back(block_of(charges_[i]));
    if (shown_.back().bin == OFF_SCALE) off_scale_++;
  }

  // The scale the charges need.
  int tallest = 0, widest_bin = 0;
  for (size_t bin = 0; bin < height_.size(); bin++)
    if (height_[bin] > 0) {
      tallest = std::max(tallest, height_[bin]);
      widest_bin = int(bin);
    }
  const double widest = widest_bin > 0 ? (widest_bin + 0.5) * BIN : 0;
  const double x_max = std::min(LARGEST_X_MAX, std::max(SMALLEST_X_MAX, std::ceil(widest + 0.5)));
  const int y_max = std::max(SMALLEST_Y_MAX, 5 * ((tallest + 5) / 5));

  On_Canvas on(canvas_);
  bars_.resize(std::max(bars_.size(), shown_.size()), nullptr);
  if (x_max != x_max_ || y_max != y_max_) {
    canvas_->clear_objects();
    std::fill(bars_.begin(), bars_.end(), nullptr);
    bars_.resize(shown_.size());
    blocks_ = 0;
    set_scale(x_max, y_max);
    for (size_t i = 0; i < shown_.size(); i++) add_bar(i);
    return;
  }
  // The first block that moved; its bar and those after it go (the canvas
  // is then redrawn whole), new ones are appended (only they are painted).
  size_t moved = first;
  while (moved < before.size() + first && moved < shown_.size() && shown_[moved] == before[moved - first]) moved++;
  for (size_t i = moved; i < bars_.size(); i++)
    if (bars_[i]) {
      delete bars_[i];
      bars_[i] = nullptr;
      blocks_--;
    }
  bars_.resize(shown_.size());
  for (size_t i = moved; i < shown_.size(); i++) add_bar(i);
}
