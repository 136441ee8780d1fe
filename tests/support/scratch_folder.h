// A fresh folder for one test's files, removed with everything in it when
// the test ends. Tests of the notebook's files work only in here, never in
// the user's data folder. Paths are UTF-8, as the program's are, on every
// system.
#ifndef TESTS_SUPPORT_SCRATCH_FOLDER_H
#define TESTS_SUPPORT_SCRATCH_FOLDER_H

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

struct Scratch_Folder {
  std::string path;

  Scratch_Folder() {
    // A new name: creating the folder is what tells that no one else has it.
    std::random_device seed;
    std::mt19937 random(seed());
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100 && path.empty(); attempt++) {
      std::string name = "tolvane-test-";
      for (int i = 0; i < 6; i++) name += "abcdefghijklmnopqrstuvwxyz0123456789"[random() % 36];
      std::error_code e;
      if (std::filesystem::create_directory(temporary / name, e)) path = (temporary / name).u8string();
    }
  }
  ~Scratch_Folder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(std::filesystem::u8path(path), ignored);
  }
  Scratch_Folder(const Scratch_Folder&) = delete;
  Scratch_Folder& operator=(const Scratch_Folder&) = delete;

  // The path of `name` inside the folder.
  std::string operator/(const std::string& name) const { return path + "/" + name; }
};

// A whole file's bytes ("" when it cannot be read).
inline std::string file_bytes(const std::string& path) {
  std::ifstream f(std::filesystem::u8path(path), std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

inline void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream(std::filesystem::u8path(path), std::ios::binary) << bytes;
}

#endif
