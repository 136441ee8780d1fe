// The experiment's window and the notebook's side by side on the screens of
// a classroom: inside the work area, not overlapping, as large as the
// screen allows up to the scale asked for, never below 70 %.
#include "app/widgets/scaled_window.h"
#include "app/window_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const int EXP_W = 775, EXP_H = 675, NB_W = 800, NB_H = 700;

// The outer box of a window's inside `b` with the frame round it.
Screen_Box outer(const Screen_Box& b, const Window_Frame& f) {
  return {b.x - f.left, b.y - f.top, b.w + f.left + f.right, b.h + f.top + f.bottom};
}
bool inside(const Screen_Box& b, const Screen_Box& area) {
  return b.x >= area.x && b.y >= area.y && b.x + b.w <= area.x + area.w && b.y + b.h <= area.y + area.h;
}
int overlap_w(const Screen_Box& a, const Screen_Box& b) {
  return std::max(0, std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x));
}

}  // namespace

TEST(SideBySide, ClassroomScreens) {
  struct Case {
    Screen_Box area;
    Window_Frame frame;
    double wanted;
    bool room;  // both fit at 70 % or more without overlapping
  } cases[] = {
      {{0, 0, 1920, 1080}, {0, 0, 0, 0}, 1, true},
      {{0, 0, 1366, 768}, {0, 0, 0, 0}, 1, true},
      {{0, 27, 1366, 741}, {1, 28, 1, 1}, 1, true},  // a panel on top, a title bar
      {{0, 0, 1280, 720}, {0, 0, 0, 0}, 1, true},
      {{0, 0, 1280, 690}, {4, 24, 4, 4}, 1, true},
      {{0, 0, 1024, 768}, {0, 0, 0, 0}, 1, false},
      {{0, 0, 1920, 1080}, {0, 0, 0, 0}, 2.5, true},  // the projector's zoom
      {{1920, 0, 1920, 1080}, {0, 0, 0, 0}, 1, true},  // a second screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.area.x << "," << c.area.y << " " << c.area.w << "x" << c.area.h
                                    << " wanted " << c.wanted);
    const Side_By_Side p = side_by_side(c.area, c.frame, c.area.x + 250, c.area.y + 50, EXP_W, EXP_H, NB_W, NB_H,
                                        c.wanted);
    const Screen_Box l = outer(p.left, c.frame), r = outer(p.right, c.frame);
    EXPECT_TRUE(inside(l, c.area)) << l.x << "," << l.y << " " << l.w << "x" << l.h;
    EXPECT_TRUE(inside(r, c.area)) << r.x << "," << r.y << " " << r.w << "x" << r.h;
    EXPECT_GE(p.scale, Scaled_Window::SMALLEST);
    EXPECT_LE(p.scale, c.wanted);
    EXPECT_EQ(p.left.w, int(EXP_W * p.scale + 0.5));
    EXPECT_EQ(p.right.h, int(NB_H * p.scale + 0.5));
    EXPECT_EQ(p.left.y, p.right.y) << "tops aligned";
    EXPECT_LT(p.left.x, p.right.x) << "the experiment on the left";
    if (c.room) {
      EXPECT_EQ(overlap_w(l, r), 0);
      // As large as the screen allows: one step more would not fit.
      if (p.scale < c.wanted) {
        const Side_By_Side bigger = side_by_side(c.area, c.frame, 0, 0, int(EXP_W * 1.01), int(EXP_H * 1.01),
                                                 int(NB_W * 1.01), int(NB_H * 1.01), p.scale);
        EXPECT_LT(bigger.scale, p.scale);
      }
    } else {
      // Too narrow even at 70 %: the notebook over the experiment's right
      // edge, by no more than it must.
      EXPECT_DOUBLE_EQ(p.scale, Scaled_Window::SMALLEST);
      EXPECT_EQ(l.x, c.area.x);
      EXPECT_EQ(r.x + r.w, c.area.x + c.area.w);
    }
  }
}

// The experiment's window stays where it is when the pair fits from there,
// and moves as little as it must when it does not.
TEST(SideBySide, TheExperimentMovesOnlyAsFarAsItMust) {
  const Screen_Box wide = {0, 0, 2560, 1440};
  Side_By_Side p = side_by_side(wide, {0, 0, 0, 0}, 250, 50, EXP_W, EXP_H, NB_W, NB_H, 1);
  EXPECT_EQ(p.left.x, 250);
  EXPECT_EQ(p.left.y, 50);
  EXPECT_EQ(p.right.x, 250 + EXP_W + 10);
  EXPECT_DOUBLE_EQ(p.scale, 1);

  p = side_by_side({0, 0, 1920, 1080}, {0, 0, 0, 0}, 900, 600, EXP_W, EXP_H, NB_W, NB_H, 1);
  EXPECT_EQ(p.right.x + p.right.w, 1920) << "against the right edge";
  EXPECT_EQ(p.left.x, 1920 - 800 - 10 - 775);
  EXPECT_EQ(p.left.y, 1080 - 700) << "up just enough for the taller window";
}
