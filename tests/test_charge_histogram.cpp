// The histogram of charges, headless: blocks stacked in 0.2-wide bins, a
// plot that only grows appends to its own canvas and to no other, and any
// other change redraws it.
#include "app/notebook/charge_histogram.h"
#include "support/recorder.h"
#include "support/scene.h"

#include <caplot/Ca_Text.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Block {
  double x1, x2, y1, y2;
};

std::vector<Block> blocks_of(const Charge_Histogram& h) {
  std::vector<Block> v;
  for (Ca_ObjectNode* n = h.canvas()->first_object(); n; n = n->next) {
    const Ca_Bar* b = dynamic_cast<const Ca_Bar*>(n->object);
    if (b) v.push_back({b->x1(), b->x2(), b->y1(), b->y2()});
  }
  return v;
}

// Paints into the recording driver, which draws nothing.
void paint_quietly(Fl_Widget* w) {
  Recording r;
  paint(w);
}

// The experiment's canvas, and beside it, in another window, the histogram.
class Histogram : public ::testing::Test {
protected:
  AppScene experiment;
  std::unique_ptr<Fl_Window> other{new Fl_Window(0, 0, 600, 300)};
  std::unique_ptr<Charge_Histogram> h;

  void SetUp() override {
    other->begin();
    h.reset(new Charge_Histogram(50, 20, 440, 110));
    other->end();
    paint_quietly(h->canvas());
    experiment.canvas->clear_damage();
  }
};

}  // namespace

TEST_F(Histogram, OneBlockPerDropStackedInItsBin) {
  EXPECT_EQ(Ca_Canvas::current_canvas, experiment.canvas) << "building it leaves the current canvas alone";
  h->show({1.61, 3.19, 1.55, 1.69, 4.81, 0.05, -1.6, 25});
  const std::vector<Block> b = blocks_of(*h);
  ASSERT_EQ(b.size(), 5u);
  const Block want[] = {{1.5, 1.7, 0, 1}, {3.1, 3.3, 0, 1}, {1.5, 1.7, 1, 2}, {1.5, 1.7, 2, 3}, {4.7, 4.9, 0, 1}};
  for (size_t i = 0; i < 5; i++) {
    EXPECT_NEAR(b[i].x1, want[i].x1, 1e-12) << i;
    EXPECT_NEAR(b[i].x2, want[i].x2, 1e-12) << i;
    EXPECT_EQ(b[i].y1, want[i].y1) << i;
    EXPECT_EQ(b[i].y2, want[i].y2) << i;
  }
  EXPECT_EQ(h->off_scale(), 3) << "a charge near 0, a negative one, one beyond the scale";
  EXPECT_EQ(h->x_axis()->range_min(), 0);
  EXPECT_EQ(h->x_axis()->range_max(), 6);
  EXPECT_EQ(h->y_axis()->range_max(), 5);
}

TEST_F(Histogram, AGrowingPlotAppendsToItsOwnCanvasOnly) {
  h->show({1.6});
  EXPECT_EQ(h->canvas()->damage(), CA_REPAINT_APPEND);
  paint_quietly(h->canvas());

  h->show({1.6, 3.2, 1.62});
  EXPECT_EQ(h->canvas()->damage(), CA_REPAINT_APPEND) << "only the new blocks are painted";
  EXPECT_EQ(experiment.canvas->damage(), 0) << "the experiment's canvas is not touched";
  EXPECT_EQ(Ca_Canvas::current_canvas, experiment.canvas);
  Recording rec;
  paint(h->canvas());
  EXPECT_EQ(rec.only({"begin_polygon"}).size(), 2u) << "two new blocks filled, the old one left as painted";
  EXPECT_TRUE(rec.only({"rectf", "xyline", "yxline", "line ", "draw "}).empty())
      << "no box, no grid and no text painted again";
  ASSERT_FALSE(rec.calls().empty());
  EXPECT_EQ(rec.calls().front(), "push_clip 52 22 436 106");
  EXPECT_EQ(blocks_of(*h).size(), 3u);
}

TEST_F(Histogram, AnyOtherChangeRedrawsTheWholePlot) {
  struct Case {
    const char* what;
    std::vector<double> then;
  } cases[] = {
      {"a drop removed", {3.2}},
      {"a drop's charge changed", {1.6, 4.8}},
      {"a charge beyond the scale", {1.6, 3.2, 7.9}},
      {"a bin taller than the scale", {1.6, 3.2, 1.6, 1.6, 1.6, 1.6}},
  };
  for (const Case& c : cases) {
    h->show({1.6, 3.2});
    paint_quietly(h->canvas());
    h->show(c.then);
    EXPECT_NE(h->canvas()->damage() & CA_REPAINT_FULL, 0) << c.what;
    EXPECT_EQ(blocks_of(*h).size(), c.then.size()) << c.what;
    paint_quietly(h->canvas());
  }
  EXPECT_EQ(h->x_axis()->range_max(), 6);
  EXPECT_EQ(h->y_axis()->range_max(), 10);
  h->show({1.6, 3.2, 7.9});
  EXPECT_EQ(h->x_axis()->range_max(), 9) << "the scale grows to hold the largest charge";
  EXPECT_EQ(experiment.canvas->damage(), 0);
}

// A drop changed by its index: its own block only, when it is the last
// (appended; a charge in the same bin changes nothing); an earlier drop's
// change redraws the plot. Drops without a charge have no block and are
// not counted off the scale. The plot is always the one show() of all the
// charges gives.
TEST_F(Histogram, ADropChangedByItsIndex) {
  std::vector<double> charges = {1.6, NAN, 3.2};
  h->show(charges);
  EXPECT_EQ(h->blocks(), 2);
  EXPECT_EQ(h->off_scale(), 0);
  paint_quietly(h->canvas());

  const struct {
    const char* what;
    size_t index;
    double charge;
    int damage;
  } steps[] = {
      {"a drop added", 3, 1.62, CA_REPAINT_APPEND},
      {"the last drop, same bin", 3, 1.64, 0},
      {"the last drop, another bin", 3, 4.8, CA_REPAINT_FULL},
      {"a drop without a charge gets one", 1, 1.55, CA_REPAINT_FULL},
      {"a drop added off the scale", 4, 0.01, 0},
      {"a drop loses its charge", 0, NAN, CA_REPAINT_FULL},
  };
  std::unique_ptr<Charge_Histogram> fresh;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    h->change(step.index, step.charge);
    if (step.index == charges.size()) charges.push_back(step.charge);
    charges[step.index] = step.charge;
    if (step.damage == CA_REPAINT_FULL)
      EXPECT_NE(h->canvas()->damage() & CA_REPAINT_FULL, 0) << "redrawn whole";
    else
      EXPECT_EQ(h->canvas()->damage(), step.damage);
    paint_quietly(h->canvas());

    other->begin();
    fresh.reset(new Charge_Histogram(50, 150, 440, 110));
    other->end();
    fresh->show(charges);
    const std::vector<Block> got = blocks_of(*h), want = blocks_of(*fresh);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); i++)
      EXPECT_TRUE(got[i].x1 == want[i].x1 && got[i].y1 == want[i].y1) << i;
    EXPECT_EQ(h->off_scale(), fresh->off_scale());
    EXPECT_EQ(h->blocks(), int(want.size()));
  }
}
