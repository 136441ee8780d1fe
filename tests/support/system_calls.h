// The few things the tests ask of the system themselves: setting an
// environment variable (POSIX and Windows, where the program reads the
// wide environment), and making writes fail beyond a size (POSIX).
#ifndef TESTS_SUPPORT_SYSTEM_CALLS_H
#define TESTS_SUPPORT_SYSTEM_CALLS_H

#include <string>

#ifdef _WIN32
#include "app/platform/utf16.h"
#include <cstdlib>
#else
#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#endif

// Sets the variable to the UTF-8 `value`, or removes it when `value` is
// null. On Windows the wide environment is set, which the program reads.
inline void set_environment(const char* name, const char* value) {
#ifdef _WIN32
  _wputenv_s(utf16_of(name).c_str(), value ? utf16_of(value).c_str() : L"");
#else
  if (value)
    setenv(name, value, 1);
  else
    unsetenv(name);
#endif
}

// The variable that names the folder above the program's settings folder.
#ifdef _WIN32
const char SETTINGS_VARIABLE[] = "APPDATA";
#else
const char SETTINGS_VARIABLE[] = "XDG_CONFIG_HOME";
#endif

// The variable that names the machine's settings folder (above the
// program's own), where a school's settings are.
#ifdef _WIN32
const char MACHINE_SETTINGS_VARIABLE[] = "PROGRAMDATA";
#else
const char MACHINE_SETTINGS_VARIABLE[] = "XDG_CONFIG_DIRS";
#endif

// Sets a variable for its own life, and puts back what it was.
class Scoped_Environment {
public:
  Scoped_Environment(const char* name, const char* value) : name_(name) {
#ifdef _WIN32
    const wchar_t* old = _wgetenv(utf16_of(name).c_str());
    had_ = old != nullptr;
    if (had_) old_ = utf8_of(old);
#else
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
#endif
    set_environment(name, value);
  }
  ~Scoped_Environment() { set_environment(name_.c_str(), had_ ? old_.c_str() : nullptr); }
  Scoped_Environment(const Scoped_Environment&) = delete;
  Scoped_Environment& operator=(const Scoped_Environment&) = delete;

private:
  std::string name_, old_;
  bool had_;
};

#ifndef _WIN32
// While it lives, the process may not grow any file past `size` bytes
// (RLIMIT_FSIZE, its signal ignored): writing fails as on a full disk.
// Windows has no such limit (and Wine, which runs the Windows tests, no
// mandatory byte-range locks to stand in for one).
class Write_Limit {
public:
  explicit Write_Limit(long long size) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit tight = saved_;
    tight.rlim_cur = rlim_t(size);
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tight);
  }
  ~Write_Limit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, old_handler_);
  }
  Write_Limit(const Write_Limit&) = delete;
  Write_Limit& operator=(const Write_Limit&) = delete;

private:
  rlimit saved_;
  void (*old_handler_)(int);
};
#endif

#endif
