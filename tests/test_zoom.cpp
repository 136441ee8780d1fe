// The zoom's steps and its file: what a zoom file holds, written and read
// in the C locale, and files that cannot be used.
#include "app/widgets/scaled_window.h"
#include "app/platform/durable_file.h"
#include "app/zoom.h"
#include "support/scratch_folder.h"
#include "support/system_calls.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

TEST(Zoom, StepsFrom70To250Percent) {
  struct Case {
    double from;
    int direction;
    double to;
  } cases[] = {{1, +1, 1.1},  {1.1, +1, 1.25}, {2.25, +1, 2.5}, {2.5, +1, 2.5}, {1, -1, 0.9},
               {0.8, -1, 0.7}, {0.7, -1, 0.7},  {1.3, +1, 1.5},  {1.3, -1, 1.25}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(next_zoom(c.from, c.direction), c.to) << c.from << " " << c.direction;
}

TEST(Zoom, FileTexts) {
  struct Case {
    const char* text;
    bool usable;
    double zoom;
  } cases[] = {
      {"zoom=1.25\n", true, 1.25},
      {"# comentário\nzoom=2.5\n", true, 2.5},
      {"zoom=0.7\r\n", true, 0.7},
      // Edited by hand on Windows, indented, a blank line with a carriage
      // return: read as the teacher's settings file is read.
      {"# zoom\r\n\r\n  zoom=1.75  \r\n", true, 1.75},
      {"zoom=1.1\r", true, 1.1},
      {"outra=3\nzoom=1.5", true, 1.5},
      {"", false, 0},
      {"zoom=1,25\n", false, 0},  // written by hand with a decimal comma
      {"zoom=3\n", false, 0},     // beyond 250 %
      {"zoom=0.5\n", false, 0},
      {"zoom=nan\n", false, 0},
      {"zoom=\n", false, 0},
      {"zoom=1.5x\n", false, 0},
      {"\x01\xff\xfe\n=zoom=1", false, 0},
  };
  for (const Case& c : cases) {
    double z = -1;
    EXPECT_EQ(parse_zoom_file(c.text, z), c.usable) << c.text;
    if (c.usable) {
      EXPECT_DOUBLE_EQ(z, c.zoom) << c.text;
    }
  }
  for (double z = 0.7; z <= 2.5; z = next_zoom(z, +1)) {
    double back = 0;
    ASSERT_TRUE(parse_zoom_file(zoom_file_text(z), back)) << zoom_file_text(z);
    EXPECT_EQ(back, z);
    if (z == 2.5) break;
  }
}

// The zoom set goes to $XDG_CONFIG_HOME/tolvane/zoom.conf (on Windows
// %APPDATA%\tolvane\zoom.conf) and comes back at the next start; a file
// that cannot be used counts as 100 %.
class ZoomFile : public ::testing::Test {
protected:
  Scratch_Folder scratch;
  Scoped_Environment settings{SETTINGS_VARIABLE, scratch.path.c_str()};
  void TearDown() override { Scaled_Window::zoom(1); }
  std::string file() const { return path_in(path_in(scratch.path, "tolvane"), "zoom.conf"); }
};

TEST_F(ZoomFile, SetThenLoaded) {
  EXPECT_EQ(zoom_file_path(), file());
  set_zoom(1.75);
  EXPECT_DOUBLE_EQ(Scaled_Window::zoom(), 1.75);
  EXPECT_NE(file_bytes(file()).find("zoom=1.75\n"), std::string::npos) << file_bytes(file());
  Scaled_Window::zoom(1);
  load_zoom();
  EXPECT_DOUBLE_EQ(Scaled_Window::zoom(), 1.75);
  set_zoom(9);
  EXPECT_DOUBLE_EQ(Scaled_Window::zoom(), 2.5) << "kept within 250 %";
  // Replaced whole: no temporary file is left beside it.
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(scratch / "tolvane")) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(ZoomFile, UnusableFilesCountAs100Percent) {
  std::filesystem::create_directories(scratch / "tolvane");
  write_bytes(file(), "zoom=abc\n");
  Scaled_Window::zoom(2);
  load_zoom();
  EXPECT_DOUBLE_EQ(Scaled_Window::zoom(), 1) << "corrupt";

  std::filesystem::remove(file());
  Scaled_Window::zoom(2);
  load_zoom();
  EXPECT_DOUBLE_EQ(Scaled_Window::zoom(), 1) << "missing";

  std::filesystem::create_directories(file());  // a folder where the file should be
  Scaled_Window::zoom(2);
  load_zoom();
  EXPECT_DOUBLE_EQ(Scaled_Window::zoom(), 1) << "unreadable";
  set_zoom(1.5);  // cannot be written: said on stderr, and the zoom still holds
  EXPECT_DOUBLE_EQ(Scaled_Window::zoom(), 1.5);
}

#ifndef _WIN32
TEST(ZoomFilePath, FromTheEnvironment) {
  Scoped_Environment config("XDG_CONFIG_HOME", nullptr), home("HOME", "/home/aluno");
  EXPECT_EQ(zoom_file_path(), "/home/aluno/.config/tolvane/zoom.conf");
  set_environment("XDG_CONFIG_HOME", "relativo");
  EXPECT_EQ(zoom_file_path(), "/home/aluno/.config/tolvane/zoom.conf") << "a relative folder is ignored";
  set_environment("XDG_CONFIG_HOME", nullptr);
  set_environment("HOME", nullptr);
  EXPECT_EQ(zoom_file_path(), "");
}
#else
// Beside the notebook, in the folder every Windows program keeps its
// settings in.
TEST(ZoomFilePath, FromTheEnvironment) {
  Scoped_Environment appdata("APPDATA", "C:\\Users\\aluno\\AppData\\Roaming");
  EXPECT_EQ(zoom_file_path(), "C:\\Users\\aluno\\AppData\\Roaming\\tolvane\\zoom.conf");
}
#endif
