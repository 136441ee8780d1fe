// The experiment's window and the notebook's on the screen this test runs
// on (tests/CMakeLists.txt runs it on the screens of classrooms: 1366 x 768,
// 1280 x 720, 1024 x 768, 1920 x 1080): the experiment opens as it always
// did; the notebook opens beside it, both inside the screen, not
// overlapping where the screen has room at 70 %, every label whole.
#include "app/app_state.h"
#include "app/model/drop_constants.h"
#include "app/model/drop_model.h"
#include "app/model/measurement.h"
#include "app/notebook/csv.h"
#include "app/notebook/notebook_window.h"
#include "app/window_layout.h"
#include "app/widgets/scaled_window.h"
#include "app/window.h"
#include "support/live.h"
#include "support/scratch_folder.h"

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Double_Window.H>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Shows the window and waits for its first paint, wherever it stands.
void show_painted(Fl_Window* w) {
  w->show();
  w->wait_for_expose();
  run_until([&] { return w->visible() && !w->damage() && !Fl::damage(); });
  settle();
}

// The window and its frame (its title bar above) inside the work area.
bool inside(const Scaled_Window* w, int ax, int ay, int aw, int ah) {
  int left, top, right, bottom;
  w->frame(left, top, right, bottom);
  return w->x() - left >= ax && w->y() - top >= ay && w->x() + w->w() + right <= ax + aw &&
         w->y() + w->h() + bottom <= ay + ah;
}

// Every button of the window shows its whole label inside it.
void expect_labels_whole(Fl_Window* w) {
  std::vector<Fl_Button*> buttons;
  std::vector<Fl_Group*> groups{w};
  while (!groups.empty()) {
    Fl_Group* g = groups.back();
    groups.pop_back();
    for (int i = 0; i < g->children(); i++) {
      if (Fl_Button* b = dynamic_cast<Fl_Button*>(g->child(i)))
        if (b->type() != FL_RADIO_BUTTON && b->label() && *b->label()) buttons.push_back(b);
      if (Fl_Group* inner = g->child(i)->as_group()) groups.push_back(inner);
    }
  }
  EXPECT_GE(buttons.size(), 5u);
  for (Fl_Button* b : buttons) {
    const Label_Ink ink = label_ink(w, b);
    EXPECT_GT(ink.pixels, 20) << b->label();
    EXPECT_EQ(ink.outside, 0) << b->label();
  }
}

// A table shows its last line, and text where its lines are (a table
// scrolled past its end is blank though its last line counts as shown).
void expect_last_lines_shown(Fl_Window* w, Fl_Browser* table, const char* what) {
  SCOPED_TRACE(testing::Message() << what << " at scale " << Scaled_Window::scale_of(table));
  ASSERT_GT(table->size(), 5);
  EXPECT_TRUE(table->displayed(table->size())) << "top line " << table->topline() << " of " << table->size();
  EXPECT_GT(table->topline(), 1) << "its first lines scrolled away";
  const Snapshot shot = snapshot(w);
  // The lower half of the table, where the last lines stand, holds text.
  const int lower = table->y() + table->h() / 2;
  EXPECT_GT(shot.count_dark(table->x() + 3, lower, table->w() - 30, table->y() + table->h() - 3 - lower), 150);
}

}  // namespace

TEST(ClassroomScreen, TheNotebookOpensBesideTheExperiment) {
  Scratch_Folder data;
  setenv("XDG_DATA_HOME", data.path.c_str(), 1);
  Fl_Double_Window* experiment = build_window();
  show_painted(experiment);
  int ax, ay, aw, ah;
  Fl::screen_work_area(ax, ay, aw, ah, experiment->x(), experiment->y());
  SCOPED_TRACE(testing::Message() << "work area " << aw << "x" << ah);
  EXPECT_EQ(experiment->w(), 775) << "opened as it always did";
  EXPECT_EQ(experiment->h(), 675);
  // Where the screen has room for it; the toolkit moves it inside otherwise.
  if (250 + 775 <= aw && 50 + 675 <= ah) {
    EXPECT_EQ(experiment->x(), 250);
    EXPECT_EQ(experiment->y(), 50);
  }

  open_notebook_cb(nullptr, nullptr);
  ASSERT_NE(notebook_window, nullptr);
  show_painted(notebook_window);
  Scaled_Window* e = static_cast<Scaled_Window*>(experiment);
  const double s = notebook_window->scale();
  EXPECT_NEAR(e->scale(), s, 0.002) << "both at one scale";
  EXPECT_GE(s, Scaled_Window::SMALLEST - 1e-9);
  EXPECT_TRUE(inside(e, ax, ay, aw, ah)) << experiment->x() << "," << experiment->y();
  EXPECT_TRUE(inside(notebook_window, ax, ay, aw, ah)) << notebook_window->x() << "," << notebook_window->y();
  int left, top, right, bottom;
  e->frame(left, top, right, bottom);
  const int frames_w = 2 * (left + right) + 10, frames_h = top + bottom;
  const int overlap = std::max(0, experiment->x() + experiment->w() + right + 10 + left - notebook_window->x());
  if ((775 + 800) * Scaled_Window::SMALLEST + frames_w <= aw) {
    EXPECT_EQ(overlap, 0);
    // No smaller than the screen needs: 1 % larger would not fit.
    if (s < 1) {
      EXPECT_TRUE((775 + 800) * (s + 0.01) + frames_w > aw || 700 * (s + 0.01) + frames_h > ah) << s;
    }
  } else {
    // Too narrow even at 70 %: both at 70 %, the notebook over the
    // experiment's right edge by no more than it must.
    EXPECT_DOUBLE_EQ(s, Scaled_Window::SMALLEST);
    EXPECT_LE(overlap, (775 + 800) * Scaled_Window::SMALLEST + frames_w - aw + 2);
  }
  if (aw >= 1600) {
    EXPECT_DOUBLE_EQ(s, 1) << "a large screen has room for both at 100 %";
  }

  // Nothing is cut: every label whole, in both windows (each raised in
  // turn, as a covered part reads back black).
  show_painted(experiment);
  expect_labels_whole(experiment);
  show_painted(notebook_window);
  expect_labels_whole(notebook_window);

  delete notebook_window;
  delete experiment;
}

// A notebook of 44 rows, opened beside the experiment (scaled down on a
// laptop's screen) and then rescaled: both tables show their last lines
// every time.
TEST(ClassroomScreen, ScaledTablesShowTheirLastRows) {
  Scratch_Folder data;
  setenv("XDG_DATA_HOME", data.path.c_str(), 1);
  std::vector<Measurement> rows;
  for (int drop = 1; drop <= 22; drop++) {
    Measurement off{"2026-12-17 14:30:05", 1, drop, 0, 1.065, 299.5, 1, MOVES_DOWN, 0, "", 0, {}};
    Measurement down = off;
    down.field = +1;
    const double q = (1 + drop % 4) * ELEMENTARY_CHARGE;
    off.time = 1 / drop_velocity(6e-7, q, 1.065, 299.5, 0);
    down.time = 1 / drop_velocity(6e-7, q, 1.065, 299.5, +1);
    rows.push_back(off);
    rows.push_back(down);
  }
  std::filesystem::create_directories(data / "tolvane");
  write_bytes(data / "tolvane/medidas.csv", csv_document(rows));

  Fl_Double_Window* experiment = build_window();
  show_painted(experiment);
  open_notebook_cb(nullptr, nullptr);
  ASSERT_NE(notebook_window, nullptr);
  show_painted(notebook_window);
  Fl_Hold_Browser* measured = notebook_window->rows_table();
  Fl_Browser* drops = notebook_window->drops_table();
  ASSERT_EQ(measured->size(), 44);

  expect_last_lines_shown(notebook_window, measured, "rows, as opened");
  expect_last_lines_shown(notebook_window, drops, "drops, as opened");
  // The user or the zoom rescales it, up and down.
  for (double s : {1.0, 0.75, Scaled_Window::SMALLEST, 0.9}) {
    notebook_window->scale_to(s);
    notebook_window->fit_work_area();
    show_painted(notebook_window);
    expect_last_lines_shown(notebook_window, measured, "rows");
    expect_last_lines_shown(notebook_window, drops, "drops");
  }
  // A row chosen for deletion stays chosen through a rescale.
  measured->select(30);
  notebook_window->scale_to(0.8);
  show_painted(notebook_window);
  EXPECT_EQ(measured->value(), 30);

  delete notebook_window;
  delete experiment;
}

// A zoom remembered from a larger screen (150 %) on a 1280 x 720 laptop:
// the window opens at the largest zoom that fits, whole inside the screen,
// its title bar included.
TEST(ClassroomScreen, ARememberedZoomOpensWholeInsideTheScreen) {
  Scratch_Folder data;
  setenv("XDG_DATA_HOME", data.path.c_str(), 1);
  Scaled_Window::zoom(1.5);
  Fl_Double_Window* experiment = build_window();
  show_painted(experiment);
  Scaled_Window* e = static_cast<Scaled_Window*>(experiment);
  int ax, ay, aw, ah;
  Fl::screen_work_area(ax, ay, aw, ah, experiment->x(), experiment->y());
  SCOPED_TRACE(testing::Message() << "work area " << aw << "x" << ah << ", window " << experiment->w() << "x"
                                  << experiment->h() << " at " << experiment->x() << "," << experiment->y());
  EXPECT_TRUE(inside(e, ax, ay, aw, ah));
  EXPECT_GE(experiment->y() - ay, Scaled_Window::FRAME_TOP) << "room for the title bar above it";
  int left, top, right, bottom;
  e->frame(left, top, right, bottom);
  if (775 * 1.5 + left + right <= aw && 675 * 1.5 + top + bottom <= ah) {
    EXPECT_NEAR(e->scale(), 1.5, 0.002) << "the screen has room for it";
  } else {
    EXPECT_LT(e->scale(), 1.5);
    // The largest that fits: 1 % larger would not.
    EXPECT_TRUE(775 * (e->scale() + 0.01) + left + right > aw || 675 * (e->scale() + 0.01) + top + bottom > ah)
        << e->scale();
  }
  delete experiment;
  Scaled_Window::zoom(1);
}
