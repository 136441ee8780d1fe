// The millimetre scale and the grid of the experiment window on a real X
// server: grid rows, tick marks and labels at their pixels.
// GoogleTest first: the toolkit's driver header brings in Xlib's macros.
#include <gtest/gtest.h>

#include "app/window.h"
#include "support/live.h"

#include <caplot/Ca_GraphicsDriver.h>

#include <FL/Fl_Double_Window.H>

namespace {

// Screen rows of 0, 1, ... 5 mm: 643 - 101.2 * mm, truncated to a whole
// pixel by the toolkit (541.8 is row 541).
const int MM_ROW[] = {643, 541, 440, 339, 238, 137};

}  // namespace

TEST(MillimetreScale, GridRowsAcrossTheCanvas) {
  Snapshot s = snapshot(shown_experiment_window());
  for (int row : MM_ROW) {
    EXPECT_EQ(s.count(53, row, 704, 1, FL_BLACK), 704) << "grid row " << row;
    // Half a millimetre away the canvas is white.
    EXPECT_EQ(s.count(53, row + 50 < 658 ? row + 50 : row - 50, 704, 1, FL_WHITE), 704) << "beside row " << row;
  }
}

TEST(MillimetreScale, TicksAndLabelsBesideTheCanvas) {
  Snapshot s = snapshot(shown_experiment_window());
  // Major ticks, every half millimetre, from x 37 to 49. The running sum
  // puts 2.5 mm a hair below 390: on row 389 with FLTK 1.3, which
  // truncates the vertex; FLTK 1.4 makes it a float first, which rounds the
  // hair away, and draws the tick on row 390.
  const int row_2_5 = CA_FLTK_1_4 ? 390 : 389;
  for (int row : {643, 592, 541, 491, 440, row_2_5, 339, 288, 238, 187, 137})
    EXPECT_EQ(s.count_dark(37, row, 13, 1), 13) << "major tick at row " << row;
  // Minor ticks from x 43 to 49: 0.1 mm is row 632 (632.88). The tick at
  // 5.1 mm, row 126, lies inside the canvas margin and is drawn as well.
  for (int row : {632, 622, 612, 602, 126}) {
    EXPECT_EQ(s.count_dark(43, row, 7, 1), 7) << "minor tick at row " << row;
    EXPECT_EQ(s.count_dark(37, row, 6, 1), 0) << "minor tick at row " << row;
  }
  // Labels 0.0 ... 5.0 left of the ticks, their middle on their row; none
  // between them.
  for (int row : MM_ROW) {
    EXPECT_GT(s.count_dark(10, row - 6, 27, 12), 10) << "label at row " << row;
    if (row > 137) {
      EXPECT_EQ(s.count_dark(10, row - 70, 27, 40), 0) << "above the label at row " << row;
    }
  }
  // The title "mm" above the scale, right-aligned over it.
  EXPECT_GT(s.count_dark(10, 104, 40, 15), 5);
  // No horizontal scale between the canvas and the frame below it.
  EXPECT_EQ(s.count_dark(52, 661, 706, 6), 0);
}
