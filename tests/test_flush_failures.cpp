// "Flushed to the disk" is what every save promises: a folder whose flush
// fails after a file was made or renamed in it, or a file whose
// permissions cannot be given back, fails the save and says why, as a
// failed write does, in the files written whole, the notebook's own file
// and the teacher's settings. The system's calls are made to fail from
// here: this program defines fsync and fchmod, which the program's code
// then calls, and they fail only while a test asks them to.
#ifndef _WIN32
#include "app/experiment/experiment_state.h"
#include "app/model/model_options.h"
#include "app/notebook/csv.h"
#include "app/notebook/notebook.h"
#include "app/notebook/notebook_file.h"
#include "app/notebook/stopwatch.h"
#include "app/platform/durable_file.h"
#include "app/settings/model_settings.h"
#include "support/scratch_folder.h"
#include "support/system_calls.h"
#include "support/timed_stopwatch.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <dlfcn.h>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The error the next flushes of folders, or changes of permissions, fail
// with; 0 while they work.
int folder_flush_error = 0;
int permission_error = 0;

// Makes them fail while it lives.
struct Failing {
  int& which;
  Failing(int& w, int error) : which(w) { which = error; }
  ~Failing() { which = 0; }
};

}  // namespace

extern "C" int fsync(int fd) {
  static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
  struct stat st;
  if (folder_flush_error && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    errno = folder_flush_error;
    return -1;
  }
  return real(fd);
}

extern "C" int fchmod(int fd, mode_t mode) noexcept {
  static const auto real = reinterpret_cast<int (*)(int, mode_t)>(dlsym(RTLD_NEXT, "fchmod"));
  if (permission_error) {
    errno = permission_error;
    return -1;
  }
  return real(fd, mode);
}

namespace {

const char IO_ERROR[] = "erro de entrada e sa\xC3\xAD" "da no disco";

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Names in a folder that are hidden temporary files.
int hidden_files(const std::string& folder) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(folder)) n += e.path().filename().string()[0] == '.';
  return n;
}

class FlushFailures : public ::testing::Test {
protected:
  Scratch_Folder scratch;
  std::string folder = scratch / "dados";
  void SetUp() override { fs::create_directories(folder); }
};

}  // namespace

// Each operation on whole files, with the folder's flush failing: false,
// and the reason names the folder and the cause.
TEST_F(FlushFailures, EveryOperationOnNamesReportsAFailedFlushOfItsFolder) {
  const std::string file = folder + "/notas.csv";
  write_bytes(folder + "/antigo.csv", "a\n");
  const struct {
    const char* what;
    std::function<bool(std::string&)> run;
  } cases[] = {
      {"replacing a file", [&](std::string& e) { return replace_file(file, "novo\n", REPLACE_LINKS, e); }},
      {"writing a new file",
       [&](std::string& e) {
         bool taken = false;
         return write_new_file(folder + "/nova.csv", "novo\n", taken, e);
       }},
      {"renaming a file",
       [&](std::string& e) {
         bool taken = false;
         return rename_file(folder + "/antigo.csv", folder + "/guardado.csv", taken, e);
       }},
      {"making a folder", [&](std::string& e) { return make_folders(folder + "/aula/turma", e); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    {
      Failing flush(folder_flush_error, EIO);
      EXPECT_FALSE(c.run(error));
    }
    EXPECT_TRUE(contains(error, IO_ERROR)) << error;
    EXPECT_TRUE(contains(error, folder)) << error;
    EXPECT_EQ(hidden_files(folder), 0) << "no temporary file is left";
  }
  // A file system without a flush for folders (EINVAL) is no failure.
  Failing flush(folder_flush_error, EINVAL);
  std::string error;
  EXPECT_TRUE(replace_file(file, "outro\n", REPLACE_LINKS, error)) << error;
  EXPECT_EQ(file_bytes(file), "outro\n");
}

// The permissions of a replaced file are kept: when they cannot be given
// to the new file, nothing is replaced and the cause is said. A disk whose
// permissions are fixed (the new file has them already) is no failure.
TEST_F(FlushFailures, PermissionsThatCannotBeKeptFailTheReplace) {
  const std::string file = folder + "/notas.csv";
  write_bytes(file, "antigo\n");
  ::chmod(file.c_str(), 0644);
  std::string error;
  {
    Failing chmod(permission_error, EPERM);
    EXPECT_FALSE(replace_file(file, "novo\n", REPLACE_LINKS, error));
  }
  EXPECT_TRUE(contains(error, "sem permiss\xC3\xA3o")) << error;
  EXPECT_EQ(file_bytes(file), "antigo\n");
  EXPECT_EQ(hidden_files(folder), 0);

  ::chmod(file.c_str(), 0600);  // what a new hidden file has
  Failing chmod(permission_error, EPERM);
  EXPECT_TRUE(replace_file(file, "novo\n", REPLACE_LINKS, error)) << error;
  EXPECT_EQ(file_bytes(file), "novo\n");
}

// The notebook: a new autosave file whose name cannot be flushed is not
// trusted with rows (autosave off, and why); a new notebook whose old file
// was renamed but not flushed is reported as not made, and no row is lost.
TEST_F(FlushFailures, TheNotebookSaysWhenItsFolderCannotBeFlushed) {
  const std::string path = folder + "/medidas.csv";
  {
    Failing flush(folder_flush_error, EIO);
    Notebook_File f;
    const Notebook_File::Opened o = f.open(path);
    EXPECT_FALSE(f.active());
    EXPECT_TRUE(contains(o.problem, IO_ERROR)) << o.problem;
  }

  Notebook n;
  n.open(path);
  ASSERT_TRUE(n.saving()) << n.autosave_status();
  Stopwatch s = timed(101, 0, 1.0, 1);
  ASSERT_TRUE(n.record({3, 1, "1", MOVES_DOWN, "2026-12-17 14:30:05"}, s).done);
  Notebook::Outcome o;
  {
    Failing flush(folder_flush_error, EIO);
    o = n.start_new();
  }
  EXPECT_FALSE(o.done);
  EXPECT_TRUE(contains(o.message, IO_ERROR)) << o.message;
  EXPECT_EQ(n.rows().size(), 1u) << "still on view";
  size_t on_disk = 0;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().extension() == ".csv") on_disk += read_csv(file_bytes(e.path().string())).rows.size();
  EXPECT_EQ(on_disk, 1u) << "the row is in a file of the folder";
}

// The teacher's settings: in force until the program ends, and the
// message says they were not kept, and why.
TEST_F(FlushFailures, TheTeachersSettingsSayTheyWereNotKept) {
  Scoped_Environment settings{SETTINGS_VARIABLE, scratch.path.c_str()};
  Model_Options o;
  o.brownian = true;
  std::string message;
  {
    Failing flush(folder_flush_error, EIO);
    message = apply_model_settings(o);
  }
  EXPECT_TRUE(contains(message, "at\xC3\xA9 o programa fechar")) << message;
  EXPECT_TRUE(contains(message, IO_ERROR)) << message;
  model_options = Model_Options();
}
#endif
