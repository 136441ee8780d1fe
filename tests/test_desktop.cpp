// Opening a document in the desktop's viewer, with a stand-in for xdg-open
// that records what it was given: the path arrives whole, as one argument,
// never as an option, and the program neither waits for the viewer nor
// keeps a finished child.
#include "app/platform/desktop.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace {

// PATH leads to a folder of the test's own, with or without an xdg-open
// that waits for the file "go" and then writes its arguments, each ended by
// a zero byte, to "arguments".
class Desktop : public ::testing::Test {
protected:
  Scratch_Folder scratch;
  std::string saved_path;

  void SetUp() override {
    ASSERT_FALSE(scratch.path.empty());
    saved_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    std::filesystem::create_directory(scratch / "bin");
    setenv("PATH", (scratch / "bin").c_str(), 1);
  }
  void TearDown() override { setenv("PATH", saved_path.c_str(), 1); }

  void install_opener() {
    const std::string opener = scratch / "bin/xdg-open";
    write_bytes(opener, "#!/bin/sh\n"
                        "i=0\n"
                        "while [ ! -e '" + scratch.path + "/go' ] && [ $i -lt 600 ]; do /bin/sleep 0.05; i=$((i + 1)); done\n"
                        "printf '%s\\0' \"$@\" > '" + scratch.path + "/arguments.tmp'\n"
                        "/bin/mv '" + scratch.path + "/arguments.tmp' '" + scratch.path + "/arguments'\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  }

  // The arguments the stand-in received, once it has written them.
  std::vector<std::string> arguments() {
    for (int i = 0; i < 300 && !std::filesystem::exists(scratch / "arguments"); i++)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::vector<std::string> args;
    const std::string bytes = file_bytes(scratch / "arguments");
    for (size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
      args.push_back(bytes.substr(start, end - start));
    return args;
  }
};

// True when this process has no child at all: no viewer, and no finished
// go-between left to collect.
bool no_children() {
  int status;
  return ::waitpid(-1, &status, WNOHANG) == -1 && errno == ECHILD;
}

TEST_F(Desktop, HandsThePathOverAsOneArgumentAndReturnsAtOnce) {
  install_opener();
  const struct {
    std::string path, received;
  } cases[] = {
      {"/usr/share/doc/tolvane/guia-do-professor.html", "/usr/share/doc/tolvane/guia-do-professor.html"},
      {"/tmp/pasta com espaços/guia do professor.html", "/tmp/pasta com espaços/guia do professor.html"},
      // Read by no shell: quotes, substitutions and separators stay as they are.
      {"/tmp/$(touch x); echo 'a' \"b\" `c` | * > y.html", "/tmp/$(touch x); echo 'a' \"b\" `c` | * > y.html"},
      // A relative path that looks like an option is given as a path.
      {"--help", "./--help"},
      {"-guia.html", "./-guia.html"},
      {"guia/guia-do-professor.html", "./guia/guia-do-professor.html"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::filesystem::remove(scratch / "go");
    std::filesystem::remove(scratch / "arguments");
    std::string problem;
    ASSERT_TRUE(open_with_desktop(c.path, problem)) << problem;
    // The stand-in is still waiting for "go": the call did not wait for it,
    // and nothing of it is this process's child.
    EXPECT_FALSE(std::filesystem::exists(scratch / "arguments"));
    EXPECT_TRUE(no_children());
    write_bytes(scratch / "go", "");
    EXPECT_EQ(arguments(), std::vector<std::string>{c.received});
    EXPECT_TRUE(no_children());
  }
}

TEST_F(Desktop, WithoutXdgOpenSaysSo) {
  std::string problem;
  EXPECT_FALSE(open_with_desktop("/usr/share/doc/tolvane/guia-do-professor.html", problem));
  EXPECT_NE(problem.find("xdg-open"), std::string::npos) << problem;
  EXPECT_NE(problem.find("não está instalado"), std::string::npos) << problem;
  EXPECT_TRUE(no_children());

  problem.clear();
  EXPECT_FALSE(open_with_desktop("", problem));
  EXPECT_FALSE(problem.empty());
}

}  // namespace
