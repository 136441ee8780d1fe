// The teacher's options kept between lessons: the settings file written and
// read back, and files that cannot be used, which leave the clean model in
// force and say why.
#include "app/app_state.h"
#include "app/settings/model_settings.h"
#include "app/platform/desktop.h"
#include "app/platform/durable_file.h"
#include "app/settings/settings_file.h"
#include "app/widgets/scaled_window.h"
#include "app/zoom.h"
#include "support/scratch_folder.h"
#include "support/system_calls.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

class ModelSettings : public ::testing::Test {
protected:
  Scratch_Folder scratch, machine;
  Scoped_Environment settings{SETTINGS_VARIABLE, scratch.path.c_str()};
  // The machine's folder too: a school's file on the computer that runs the
  // tests must not count.
  Scoped_Environment machine_settings{MACHINE_SETTINGS_VARIABLE, machine.path.c_str()};
  void TearDown() override {
    model_options = Model_Options();
    model_notice.clear();
    model_set_by_school = false;
  }
  std::string folder() const { return path_in(scratch.path, "tolvane"); }
  std::string file() const { return path_in(folder(), "modelo.conf"); }
  std::string school_file() const { return path_in(path_in(machine.path, "tolvane"), "modelo.conf"); }
  void write_school_file(const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::u8path(path_in(machine.path, "tolvane")));
    write_bytes(school_file(), bytes);
  }
};

Model_Options a_lesson() {
  Model_Options o;
  o.brownian = o.continuous = o.slip = o.hide_e = true;
  o.seed = 2026;
  o.temperature = 303.15;
  return o;
}

}  // namespace

// Saved, the options are in force at once and in the file beside the zoom
// file; read at the next start, they are in force again.
TEST_F(ModelSettings, SavedAndReadAtTheNextStart) {
  EXPECT_EQ(model_settings_path(), file());
  EXPECT_EQ(settings_file_path("zoom.conf"), path_in(folder(), "zoom.conf")) << "one folder for both";
  EXPECT_EQ(apply_model_settings(a_lesson()), "");
  EXPECT_EQ(model_options, a_lesson());
  const std::string text = file_bytes(file());
  EXPECT_NE(text.find("\nv1 browniano continuo deslizamento sem-e semente=2026 T=303.15\n"), std::string::npos) << text;

  model_options = Model_Options();
  EXPECT_EQ(load_model_settings(), "");
  EXPECT_EQ(model_options, a_lesson());

  // "Restaurar o modelo original", saved: the clean model at the next start.
  EXPECT_EQ(apply_model_settings(Model_Options()), "");
  model_options = a_lesson();
  EXPECT_EQ(load_model_settings(), "");
  EXPECT_EQ(model_options, Model_Options());
  // Replaced whole: no temporary file is left beside it.
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(scratch / "tolvane")) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST(ModelSettingsText, WhatAFileMayHold) {
  const struct {
    const char* text;
    bool usable;
  } cases[] = {
      {"v1\n", true},
      {"# comentário\n\n  v1 empuxo\r\n", true},
      {"v1 browniano", true},  // no line end
      {"\r\n# gravado no Windows\r\n\t v1 empuxo \r", true},
      {"v1\n\r\n  \t\r\n", true},  // blank lines of blanks and carriage returns
      {"", false},             // no options line
      {"# só um comentário\n", false},
      {"v1\nv1 empuxo\n", false},  // two
      {"v1 empuxo T=abc\n", false},
      {"v2 empuxo\n", false},
      {"zoom=1.25\n", false},
      {"\x01\xff\xfe\n", false},
  };
  for (const auto& c : cases) {
    Model_Options o = a_lesson();
    EXPECT_EQ(parse_model_settings(c.text, o), c.usable) << c.text;
    if (!c.usable) {
      EXPECT_EQ(o, Model_Options()) << c.text;
    }
  }
  Model_Options back;
  ASSERT_TRUE(parse_model_settings(model_settings_text(a_lesson()), back));
  EXPECT_EQ(back, a_lesson());
}

// A damaged file, one that cannot be read, and one too long to be ours:
// the clean model, and a message that says which file and what to do. No
// file at all is the clean model without a word.
TEST_F(ModelSettings, AFileThatCannotBeUsedGivesTheCleanModelAndAMessage) {
  model_options = a_lesson();
  EXPECT_EQ(load_model_settings(), "") << "no file";
  EXPECT_EQ(model_options, Model_Options());

  std::filesystem::create_directories(std::filesystem::u8path(folder()));
  for (const std::string& bytes : {std::string("v1 browniano empuxo T=quente\n"), std::string("v1\nv1\n"),
                                   std::string(SETTINGS_FILE_MAX + 1, '#')}) {
    write_bytes(file(), bytes);
    model_options = a_lesson();
    const std::string message = load_model_settings();
    EXPECT_EQ(model_options, Model_Options()) << bytes.substr(0, 40);
    EXPECT_NE(message.find("modelo original"), std::string::npos) << message;
    EXPECT_NE(message.find(file()), std::string::npos) << message;
    EXPECT_EQ(model_notice, message);
  }

  std::filesystem::remove(file());
  std::filesystem::create_directories(file());  // a folder where the file should be
  model_options = a_lesson();
  const std::string message = load_model_settings();
  EXPECT_EQ(model_options, Model_Options());
  EXPECT_NE(message.find("modelo original"), std::string::npos) << message;
  // Cannot be written either: the options hold until the program ends.
  const std::string kept = apply_model_settings(a_lesson());
  EXPECT_NE(kept.find("até o programa fechar"), std::string::npos) << kept;
  EXPECT_EQ(model_options, a_lesson());
  EXPECT_EQ(model_notice, "") << "the teacher has chosen again";
}

// A school's modelo.conf in the machine's folder is the model in force,
// whatever the teacher's own file says, and nothing the program does
// changes it or writes over the teacher's file; taken away, the teacher's
// own settings are back.
TEST_F(ModelSettings, TheSchoolsFileIsTheModelInForceAndCannotBeChanged) {
  ASSERT_EQ(apply_model_settings(a_lesson()), "");
  const std::string teachers = file_bytes(file());
  write_school_file("# Escola: empuxo para todas as turmas\nv1 empuxo T=295\n");
  EXPECT_EQ(machine_model_settings_path(), school_file());

  model_options = Model_Options();
  EXPECT_EQ(load_model_settings(), "");
  EXPECT_TRUE(model_set_by_school);
  Model_Options schools;
  schools.buoyancy = true;
  schools.temperature = 295;
  EXPECT_EQ(model_options, schools);

  const std::string refused = apply_model_settings(Model_Options());
  EXPECT_NE(refused.find("definidas pela escola"), std::string::npos) << refused;
  EXPECT_NE(refused.find(school_file()), std::string::npos) << refused;
  EXPECT_EQ(model_options, schools) << "still the school's";
  EXPECT_EQ(file_bytes(file()), teachers) << "the teacher's file is left as it was";

  std::filesystem::remove(std::filesystem::u8path(school_file()));
  EXPECT_EQ(load_model_settings(), "");
  EXPECT_FALSE(model_set_by_school);
  EXPECT_EQ(model_options, a_lesson());
}

// A school's file that cannot be used: the clean model, still the school's
// (the teacher's own file does not take over), and a message that names the
// file and whom to tell.
TEST_F(ModelSettings, ASchoolsFileThatCannotBeUsedGivesTheCleanModel) {
  ASSERT_EQ(apply_model_settings(a_lesson()), "");
  for (const std::string& bytes : {std::string("v1 empuxo T=quente\n"), std::string(""),
                                   std::string(SETTINGS_FILE_MAX + 1, '#')}) {
    write_school_file(bytes);
    model_options = a_lesson();
    const std::string message = load_model_settings();
    EXPECT_TRUE(model_set_by_school) << bytes.substr(0, 40);
    EXPECT_EQ(model_options, Model_Options()) << bytes.substr(0, 40);
    EXPECT_NE(message.find("escola"), std::string::npos) << message;
    EXPECT_NE(message.find("modelo original"), std::string::npos) << message;
    EXPECT_NE(message.find("administrador"), std::string::npos) << message;
    EXPECT_NE(message.find(school_file()), std::string::npos) << message;
  }
}

#ifndef _WIN32
// The machine's folder: the first absolute entry of XDG_CONFIG_DIRS, else
// /etc/xdg, as the freedesktop.org folders are looked up.
TEST(MachineSettingsFolder, TheFirstAbsoluteEntryOfXdgConfigDirs) {
  const struct {
    const char* dirs;  // nullptr: unset
    const char* folder;
  } cases[] = {
      {nullptr, "/etc/xdg/tolvane"},
      {"", "/etc/xdg/tolvane"},
      {"/srv/escola/xdg", "/srv/escola/xdg/tolvane"},
      {"/srv/escola/:/etc/xdg", "/srv/escola/tolvane"},
      {"relativo:/opt/xdg", "/opt/xdg/tolvane"},
      {"::/opt/xdg", "/opt/xdg/tolvane"},
      {"relativo", "/etc/xdg/tolvane"},
      {"/", "/tolvane"},
  };
  for (const auto& c : cases) {
    Scoped_Environment dirs("XDG_CONFIG_DIRS", c.dirs);
    EXPECT_EQ(machine_settings_folder(), c.folder) << (c.dirs ? c.dirs : "(unset)");
  }
}
#endif

#ifndef _WIN32
namespace {

// Runs `read` and gives up after 10 s, releasing a reader that waits on
// the pipe at `pipe` by opening and closing its other end, so that a
// program that waits fails here instead of hanging the suite.
bool returns_without_waiting(const std::function<void()>& read, const std::string& pipe) {
  auto done = std::async(std::launch::async, read);
  if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) return true;
  const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
  if (writer >= 0) ::close(writer);
  done.wait();
  return false;
}

}  // namespace

// Whatever stands in place of a settings file, a named pipe (which a plain
// open waits on for a writer), a device or a folder, the program does not
// wait, keeps the clean model and the 100 % zoom, says which file, and
// leaves the thing as it was. A link to a settings file kept elsewhere is
// followed.
TEST_F(ModelSettings, ANamedPipeDeviceOrFolderInPlaceOfASettingsFile) {
  namespace fs = std::filesystem;
  fs::create_directories(fs::u8path(folder()));
  const std::string zoom = path_in(folder(), "zoom.conf");
  enum Kind { PIPE, DEVICE, FOLDER };
  for (Kind kind : {PIPE, DEVICE, FOLDER}) {
    for (const std::string& path : {file(), zoom}) {
      SCOPED_TRACE(path + (kind == PIPE ? " as a named pipe" : kind == DEVICE ? " as a device" : " as a folder"));
      fs::remove_all(fs::u8path(path));
      if (kind == PIPE) {
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      }
      if (kind == DEVICE) fs::create_symlink("/dev/zero", fs::u8path(path));
      if (kind == FOLDER) fs::create_directory(fs::u8path(path));

      model_options = a_lesson();
      std::string message;
      ASSERT_TRUE(returns_without_waiting([&] { message = load_model_settings(); }, path)) << "the settings file";
      Scaled_Window::zoom(2);
      ASSERT_TRUE(returns_without_waiting(load_zoom, path)) << "the zoom file";
      if (path == file()) {
        EXPECT_EQ(model_options, Model_Options());
        EXPECT_NE(message.find("modelo original"), std::string::npos) << message;
        EXPECT_NE(message.find(file()), std::string::npos) << message;
      } else {
        EXPECT_EQ(message, "");
        EXPECT_EQ(model_options, Model_Options()) << "no modelo.conf: the clean model";
        EXPECT_DOUBLE_EQ(Scaled_Window::zoom(), 1);
      }
      EXPECT_TRUE(kind != PIPE || fs::is_fifo(fs::u8path(path)));
      fs::remove_all(fs::u8path(path));
    }
  }
  Scaled_Window::zoom(1);

  // A link to a settings file kept elsewhere is read through.
  write_bytes(scratch / "minhas.conf", model_settings_text(a_lesson()));
  fs::create_symlink(fs::u8path(scratch / "minhas.conf"), fs::u8path(file()));
  EXPECT_EQ(load_model_settings(), "");
  EXPECT_EQ(model_options, a_lesson());
}

// A kill while a settings file was being written leaves its hidden
// temporary file in the settings folder: the next start removes it, as the
// notebook's folder's are (one younger than a minute may be another copy's
// save in progress, and stays). The settings themselves stay.
TEST_F(ModelSettings, LeftoversOfASaveCutShortAreRemoved) {
  namespace fs = std::filesystem;
  ASSERT_EQ(apply_model_settings(a_lesson()), "");
  const std::string old_one = path_in(folder(), ".tolvane-a1b2c3"), young = path_in(folder(), ".tolvane-d4e5f6");
  write_bytes(old_one, "v1\n");
  write_bytes(young, "v1\n");
  fs::last_write_time(fs::u8path(old_one), fs::file_time_type::clock::now() - std::chrono::minutes(2));
  EXPECT_EQ(remove_settings_leftovers(), 1);
  EXPECT_FALSE(fs::exists(fs::u8path(old_one)));
  EXPECT_TRUE(fs::exists(fs::u8path(young)));
  EXPECT_EQ(load_model_settings(), "");
  EXPECT_EQ(model_options, a_lesson());
}
#endif
