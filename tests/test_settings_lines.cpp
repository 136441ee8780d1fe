// The lines a settings file holds, as both of the program's settings files
// (the zoom and the teacher's options) read them.
#include "app/settings/settings_file.h"

#include <gtest/gtest.h>

TEST(SettingsLines, BlanksCommentsAndLineEndsOfEveryKind) {
  const struct {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"\n\n", {}},
      {"a=1", {"a=1"}},
      {"a=1\nb=2\n", {"a=1", "b=2"}},
      {"a=1\r\nb=2\r\n", {"a=1", "b=2"}},
      {"# comentário\r\n   # indentado\n\t\r\n", {}},
      {"  a = 1 \t\r\n", {"a = 1"}},
      {"a#b\n", {"a#b"}},  // a '#' inside a line is the line's own
      {"\r", {}},
      {"x\ry\n", {"x\ry"}},  // a carriage return inside a line stays
  };
  for (const auto& c : cases) EXPECT_EQ(settings_lines(c.text), c.lines) << '"' << c.text << '"';
}
