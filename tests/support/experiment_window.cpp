/*
 * Builds and shows the experiment's window on the first call; each later call returns that same
 * open window.
 */
#include "app/window.h"
#include "support/live.h"

#include <FL/Fl_Double_Window.H>
#include <gtest/gtest.h>

Fl_Double_Window* shown_experiment_window() {
  static Fl_Double_Window* w = nullptr;
  if (!w) {
    w = build_window();
    EXPECT_TRUE(show_and_wait(w));
  }
  return w;
}
