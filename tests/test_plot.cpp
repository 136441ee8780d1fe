// Laid-out plots without a display (the recorder's fonts): the parts a plot
// makes and where new objects go, its fitting of the axes until the program
// or the user sets a range, its legend, and a series that keeps its own
// points and grows by appends.
#include <caplot/Ca_Plot.h>
#include <caplot/Ca_PlotWindow.h>
#include <caplot/Ca_Series.h>
#include "support/recorder.h"

#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Paints the plot as the toolkit's flush would, into the recorder.
void paint_plot(Fl_Widget* w) {
  Recording rec;
  w->damage(FL_DAMAGE_ALL);
  w->draw();
  w->clear_damage();
}

// Lays the plot out as the toolkit's loop would before a paint, measuring
// with the recorder's fonts.
void lay_out(Ca_Plot* plot) {
  Recording rec;
  plot->lay_out();
}

}  // namespace

TEST(Plot, IsTheCurrentCanvasWithAnAxisOfEachDirectionAndMoreOnRequest) {
  std::unique_ptr<Fl_Window> window(new Fl_Window(0, 0, 640, 400));
  Ca_Plot* plot = new Ca_Plot(0, 0, 640, 400, "P");
  window->end();
  EXPECT_EQ(Ca_Canvas::current_canvas, plot->canvas());
  EXPECT_EQ(plot->canvas()->current_x_axis(), plot->x_axis());
  EXPECT_EQ(plot->canvas()->current_y_axis(), plot->y_axis());
  EXPECT_EQ(plot->children(), 3);
  EXPECT_EQ(window->children(), 1);  // the plot ended its group
  Ca_Y_Axis* right = plot->add_y_axis("right");
  EXPECT_EQ(plot->y_axes(), 2);
  EXPECT_EQ(plot->y_axis(1), right);
  EXPECT_EQ(plot->y_axis(2), nullptr);
  EXPECT_EQ(right->canvas(), plot->canvas());
  EXPECT_EQ(plot->canvas()->current_y_axis(), plot->y_axis());  // the first stays current
  EXPECT_STREQ(right->label(), "right");
  // The legend is made once; clear_objects() takes it, and a new one comes.
  Ca_Legend* l = plot->legend();
  EXPECT_EQ(plot->legend(), l);
  plot->canvas()->clear_objects();
  EXPECT_NE(plot->legend(), nullptr);
  // legend(corner) puts the legend there on every call; legend() leaves it.
  EXPECT_EQ(plot->legend(FL_ALIGN_BOTTOM_LEFT)->corner(), FL_ALIGN_BOTTOM_LEFT);
  EXPECT_EQ(plot->legend(FL_ALIGN_TOP_LEFT), plot->legend());
  EXPECT_EQ(plot->legend()->corner(), FL_ALIGN_TOP_LEFT);
  plot->x_title("t");
  EXPECT_STREQ(plot->x_title(), "t");
  plot->x_title(nullptr);
  EXPECT_EQ(plot->x_title(), nullptr);
}

TEST(Plot, FitsItsAxesUntilTheProgramOrTheUserSetsARange) {
  static const double xy[] = {0.13, 2, 4.87, 3};
  std::unique_ptr<Fl_Window> window(new Fl_Window(0, 0, 640, 400));
  Ca_Plot* plot = new Ca_Plot(0, 0, 640, 400);
  window->end();
  Ca_Line* line = new Ca_Line(2, xy);
  paint_plot(plot);
  ASSERT_TRUE(plot->x_axis()->range_set());
  const double x0 = plot->x_axis()->range_min(), x1 = plot->x_axis()->range_max();
  EXPECT_LE(x0, 0.13);
  EXPECT_GE(x1, 4.87);
  // More data: fitted again at the next paint.
  static const double more[] = {0.13, 2, 4.87, 3, 9.5, 1};
  line->data(3, more);
  paint_plot(plot);
  EXPECT_GE(plot->x_axis()->range_max(), 9.5);
  // A range the program sets is kept; so is one the user zoomed to.
  plot->y_axis()->range_min(-10);
  plot->y_axis()->range_max(10);
  Ca_Explorer* explorer = plot->explore();
  explorer->zoom(2, 320, 200, CA_ZOOM_X);
  const double zoomed = plot->x_axis()->range_max();
  paint_plot(plot);
  EXPECT_EQ(plot->y_axis()->range_min(), -10);
  EXPECT_EQ(plot->x_axis()->range_max(), zoomed);
  // The explorer's fit hands every axis back to the plot.
  explorer->fit();
  static const double further[] = {0.13, 2, 4.87, 3, 9.5, 1, 20, 50};
  line->data(4, further);
  paint_plot(plot);
  EXPECT_GE(plot->x_axis()->range_max(), 20);
  EXPECT_GE(plot->y_axis()->range_max(), 50);
  // No fitting at all.
  plot->auto_fit(false);
  static const double last[] = {0.13, 2, 4.87, 3, 9.5, 1, 20, 50, 100, 100};
  line->data(5, last);
  paint_plot(plot);
  EXPECT_LT(plot->x_axis()->range_max(), 100);
  EXPECT_EQ(plot->explore(), explorer);  // asked again: the same explorer
}

TEST(Plot, APlotWindowIsOnePlotThatFollowsItsSize) {
  Ca_PlotWindow window(500, 300, "W");
  EXPECT_EQ(window.children(), 1);
  EXPECT_EQ(window.resizable(), window.plot());
  EXPECT_STREQ(window.plot()->label(), "W");
  EXPECT_EQ(Ca_Canvas::current_canvas, window.plot()->canvas());
  EXPECT_EQ(Fl_Group::current(), nullptr);
}

TEST(Series, KeepsItsPointsAndPaintsEachNewOneAsAnAppend) {
  std::unique_ptr<Fl_Window> window(new Fl_Window(0, 0, 640, 400));
  Ca_Plot* plot = new Ca_Plot(0, 0, 640, 400);
  window->end();
  plot->x_axis()->range_min(0);
  plot->x_axis()->range_max(10);
  plot->y_axis()->range_min(0);
  plot->y_axis()->range_max(10);
  Ca_Series* s = new Ca_Series();
  s->add(1, 1);
  s->add(2, 2);
  paint_plot(plot);
  s->add(3, 5);
  EXPECT_EQ(s->point_count(), 3);
  EXPECT_EQ(s->xs().back(), 3);
  EXPECT_EQ(plot->canvas()->damage(), CA_REPAINT_APPEND);
  Recording rec;
  plot->canvas()->draw();
  const Calls v = rec.only({"vertex"});
  ASSERT_EQ(v.size(), 2u);  // the one new segment
  EXPECT_EQ(v[1], "vertex " + num(plot->x_axis()->to_pixel(3)) + " " + num(plot->y_axis()->to_pixel(5)));
  s->clear();
  EXPECT_EQ(s->point_count(), 0);
  EXPECT_EQ(plot->canvas()->damage() & CA_REPAINT_FULL, CA_REPAINT_FULL);
}

// The plot's fit keeps each line's extent and widens it by the points
// appended; it must read the data whole when points are removed or when
// the program, having changed points in place, asks for a full repaint.
TEST(Plot, FitsWithTheExtentsItKeepsAndReadsTheDataWholeWhenItMayHaveChanged) {
  std::unique_ptr<Fl_Window> window(new Fl_Window(0, 0, 640, 400));
  Ca_Plot* plot = new Ca_Plot(0, 0, 640, 400);
  window->end();
  // The first three x values span those of the next two.
  double x[6] = {0, 4, 1, 2, 3, 5}, y[6] = {0, 10, 5, 7, 3, 9};
  Ca_Line* line = new Ca_Line(3, x, y);
  const Ca_Y_Axis* ya = plot->y_axis();
  paint_plot(plot);
  ASSERT_GE(ya->range_max(), 10);
  const double fitted = ya->range_max();

  // Appends inside the range keep it, and paint as appends.
  line->point_count(5);
  lay_out(plot);
  EXPECT_EQ(ya->range_max(), fitted);
  EXPECT_EQ(plot->canvas()->damage(), CA_REPAINT_APPEND);
  paint_plot(plot);

  // The 10 lowered in place, with the full repaint the line asks for.
  y[1] = 1;
  plot->canvas()->redraw();
  lay_out(plot);
  EXPECT_LT(ya->range_max(), 10);
  EXPECT_GE(ya->range_max(), 7);
  paint_plot(plot);

  // An append beyond the range widens it, and repaints whole.
  line->point_count(6);
  lay_out(plot);
  EXPECT_GE(ya->range_max(), 9);
  EXPECT_EQ(plot->canvas()->damage() & CA_REPAINT_FULL, CA_REPAINT_FULL);
  paint_plot(plot);

  // Points removed, the 9 among them: the range shrinks back.
  line->point_count(4);
  lay_out(plot);
  EXPECT_LT(ya->range_max(), 9);
  EXPECT_GE(ya->range_max(), 7);
}
