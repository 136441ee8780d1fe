// A fresh folder for one test's files, removed with everything in it when
// the test ends. Tests of the notebook's files work only in here, never in
// the user's data folder.
#ifndef TESTS_SUPPORT_SCRATCH_FOLDER_H
#define TESTS_SUPPORT_SCRATCH_FOLDER_H

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

struct Scratch_Folder {
  std::string path;

  Scratch_Folder() {
    std::string t = (std::filesystem::temp_directory_path() / "tolvane-test-XXXXXX").string();
    if (mkdtemp(&t[0])) path = t;
  }
  ~Scratch_Folder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  Scratch_Folder(const Scratch_Folder&) = delete;
  Scratch_Folder& operator=(const Scratch_Folder&) = delete;

  // The path of `name` inside the folder.
  std::string operator/(const std::string& name) const { return path + "/" + name; }
};

// An environment variable set for as long as this lives (a test's data or
// configuration folder), then put back as it was, or unset again.
class Scoped_Variable {
public:
  Scoped_Variable(const char* name, const std::string& value) : name_(name) {
    if (const char* v = std::getenv(name)) {
      had_ = true;
      saved_ = v;
    }
    setenv(name, value.c_str(), 1);
  }
  ~Scoped_Variable() {
    if (had_)
      setenv(name_, saved_.c_str(), 1);
    else
      unsetenv(name_);
  }
  Scoped_Variable(const Scoped_Variable&) = delete;
  Scoped_Variable& operator=(const Scoped_Variable&) = delete;

private:
  const char* name_;
  bool had_ = false;
  std::string saved_;
};

// A whole file's bytes ("" when it cannot be read).
inline std::string file_bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

inline void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

#endif
