// Numbers the library writes and draws under a Portuguese program's locale:
// SVG coordinates and text widths, and tick labels, keep the decimal point;
// a label formatter is the way to decimal commas.
//
// The locale pt_BR.UTF-8 must exist (scripts/test generates it): without
// it these tests fail rather than pass without testing anything.
#include "support/recorder.h"
#include "support/scene.h"
#include <caplot/Ca_SvgDriver.h>

#include <FL/fl_draw.H>
#include <gtest/gtest.h>

#include <clocale>
#include <regex>
#include <string>
#include <vector>

namespace {

// Measures every byte 5.25 pixels wide, so text widths have decimals.
struct FractionalMetrics : Recorder {
  double width(const char*, int n) override { return 5.25 * n; }
};

// The name of the Portuguese (Brazil) locale: Windows' runtime knows it by
// its own name.
#ifdef _WIN32
const char* const PORTUGUESE = "Portuguese_Brazil.1252";
#else
const char* const PORTUGUESE = "pt_BR.UTF-8";
#endif

// The process's locale is a Portuguese program's for the test's length.
class PortugueseLocale : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_NE(std::setlocale(LC_ALL, PORTUGUESE), nullptr)
        << "the locale pt_BR.UTF-8 is missing: run scripts/test, or localedef -i pt_BR -f UTF-8 pt_BR.UTF-8";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", 0.5);
    ASSERT_STREQ(buf, "0,5") << "the locale does not write decimal commas";
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

// The texts drawn, without their positions.
std::vector<std::string> texts(const Recording& rec) {
  std::vector<std::string> out;
  for (const std::string& c : rec.only({"text '"})) out.push_back(c.substr(6, c.find('\'', 6) - 6));
  return out;
}

// The small plot of the scale tests: a 0..1 vertical axis, labelled every
// tenth (or as `format` says).
std::vector<std::string> labels_of(Ca_LabelFormatter formatter, const char* format = nullptr) {
  Fl_Window window(0, 0, 400, 400);
  new Ca_Canvas(100, 100, 200, 200);
  Ca_Y_Axis* y = new Ca_Y_Axis(50, 100, 40, 200);
  window.end();
  y->tick_interval(-0.5);
  y->label_step(1);
  y->label_format(format);
  y->label_formatter(formatter);
  y->range_min(0);
  y->range_max(1);
  Recording rec;
  y->damage(CA_REPAINT_FULL);
  paint(y);
  return texts(rec);
}

}  // namespace

TEST_F(PortugueseLocale, SvgNumbersKeepTheDecimalPoint) {
  FractionalMetrics metrics;
  Ca_SvgDriver svg(0, 0, 200, 100, &metrics);
  {
    Ca_SvgSurface surface(&svg);
    fl_color(FL_RED);
    fl_begin_line();
    fl_vertex(40, 5.25);
    fl_vertex(159.75, 50);
    fl_end_line();
    fl_font(FL_HELVETICA, 12);
    fl_draw("abc", 10, 20);  // 15.75 pixels wide
  }
  const std::string doc = svg.svg();
  // A thin line lies on the middle of its pixels: half a pixel further.
  EXPECT_NE(doc.find(" points=\"40.5,5.75 160.25,50.5\""), std::string::npos) << doc;
  EXPECT_NE(doc.find(" textLength=\"15.75\""), std::string::npos) << doc;
  // Every number of every attribute reads in the C locale.
  const std::regex attribute(" (points|textLength|x|y|width|height|stroke-width|font-size)=\"([^\"]*)\"");
  const std::regex numbers("(-?[0-9]+(\\.[0-9]+)?)([ ,]-?[0-9]+(\\.[0-9]+)?)*");
  int checked = 0;
  for (auto m = std::sregex_iterator(doc.begin(), doc.end(), attribute); m != std::sregex_iterator(); ++m, ++checked)
    EXPECT_TRUE(std::regex_match((*m)[2].str(), numbers)) << (*m)[0];
  EXPECT_EQ(checked, 8);
}

TEST_F(PortugueseLocale, TickLabelsKeepTheDecimalPointUnlessAFormatterSaysOtherwise) {
  EXPECT_EQ(labels_of(nullptr), (std::vector<std::string>{"0.0", "0.5", "1.0"}));

  // A formatter gets the C-locale text, and may turn it into decimal commas.
  auto decimal_comma = [](const Ca_TickLabel& tick, char* out, int, void*) {
    EXPECT_EQ(std::string(out), tick.text);
    for (char* c = out; *c; ++c)
      if (*c == '.') *c = ',';
  };
  EXPECT_EQ(labels_of(decimal_comma), (std::vector<std::string>{"0,0", "0,5", "1,0"}));
}
