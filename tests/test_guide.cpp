// Finding the teacher's guide beside the program, installed or in the build
// folder, and opening it: what is handed to the desktop's viewer, and what
// the user is told when there is no guide or no viewer.
#include "app/app_state.h"
#include "app/guide.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

void make_page(const std::string& path) {
  fs::create_directories(fs::u8path(path).parent_path());
  write_bytes(path, "<!DOCTYPE html>\n");
}

// A path as the system writes it (with "\" on Windows), as the user is
// shown it.
std::string written(const std::string& path) { return fs::u8path(path).lexically_normal().u8string(); }

TEST(FindGuide, InstalledPageFirstThenTheBuildsCopy) {
  const struct {
    const char* what;
    std::vector<std::string> pages;  // made under the scratch folder
    bool as_folder;                  // the page's name taken by a folder instead
    std::string found;               // relative to the scratch folder; "" none
  } cases[] = {
      {"installed", {"share/doc/tolvane/guia-do-professor.html"}, false, "share/doc/tolvane/guia-do-professor.html"},
      {"build folder", {"bin/guia/guia-do-professor.html"}, false, "bin/guia/guia-do-professor.html"},
      {"both", {"share/doc/tolvane/guia-do-professor.html", "bin/guia/guia-do-professor.html"}, false,
       "share/doc/tolvane/guia-do-professor.html"},
      {"neither", {"share/doc/tolvane/plano-de-aula.html"}, false, ""},
      {"a folder, not a page", {"share/doc/tolvane/guia-do-professor.html"}, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scratch_Folder root;
    fs::create_directories(root / "bin");
    for (const std::string& p : c.pages) {
      if (c.as_folder)
        fs::create_directories(root / p);
      else
        make_page(root / p);
    }
    // The plain path, with no "bin/.." in it.
    EXPECT_EQ(find_guide(root / "bin"), c.found.empty() ? "" : written(root / c.found));
  }
  EXPECT_EQ(find_guide(""), "");
}

// A program installed under a user's own folder, which may have accents
// (C:\Users\João\...): the folder is UTF-8, as the system gives it, and
// is read as such.
TEST(FindGuide, InAFolderWithAccents) {
  Scratch_Folder root;
  const std::string program = root / "Jo\xC3\xA3o/Programas/Experimento de Tolvane";
  fs::create_directories(fs::u8path(program));
  make_page(program + "/guia/guia-do-professor.html");
  EXPECT_EQ(find_guide(program), written(program + "/guia/guia-do-professor.html"));
}

// What open_guide asked for, through the two hooks.
std::vector<std::string> opened, told;
bool viewer_starts = true;

bool record_open(const std::string& path, std::string& problem) {
  opened.push_back(path);
  if (!viewer_starts) problem = "o navegador não abriu";
  return viewer_starts;
}
void record_message(const char* message) { told.push_back(message); }

class OpenGuide : public ::testing::Test {
protected:
  Scratch_Folder root;
  bool (*saved_open)(const std::string&, std::string&) = open_document;
  void (*saved_tell)(const char*) = tell_user;

  void SetUp() override {
    opened.clear();
    told.clear();
    viewer_starts = true;
    open_document = record_open;
    tell_user = record_message;
    fs::create_directories(root / "bin");
  }
  void TearDown() override {
    open_document = saved_open;
    tell_user = saved_tell;
  }
};

TEST_F(OpenGuide, HandsTheFoundPageToTheViewer) {
  make_page(root / "share/doc/tolvane/guia-do-professor.html");
  open_guide(root / "bin");
  EXPECT_EQ(opened, std::vector<std::string>{written(root / "share/doc/tolvane/guia-do-professor.html")});
  EXPECT_TRUE(told.empty());
}

TEST_F(OpenGuide, WithoutAGuideSaysWhereItShouldBe) {
  open_guide(root / "bin");
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("não foi encontrado"), std::string::npos) << told[0];
  EXPECT_NE(told[0].find(written(root / "share/doc/tolvane/guia-do-professor.html")), std::string::npos) << told[0];
}

TEST_F(OpenGuide, WhenNoViewerStartsSaysWhyAndWhereTheGuideIs) {
  make_page(root / "bin/guia/guia-do-professor.html");
  viewer_starts = false;
  open_guide(root / "bin");
  EXPECT_EQ(opened.size(), 1u);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("o navegador não abriu"), std::string::npos) << told[0];
  EXPECT_NE(told[0].find(written(root / "bin/guia/guia-do-professor.html")), std::string::npos) << told[0];
}

}  // namespace
