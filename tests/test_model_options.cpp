// The teacher's options and their text, in the settings file and in a
// notebook row alike.
#include "app/model/model_options.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

Model_Options everything() {
  Model_Options o;
  o.brownian = o.continuous = o.buoyancy = o.slip = o.sutherland = o.neutral_drops = o.hide_e = true;
  o.seed = UINT64_MAX;
  o.temperature = 0.1 + 0.2;  // 0.30000000000000004: only the shortest exact text reads back
  o.pressure = 95000;
  o.slip_constant = 8.0000000000000002e-3;
  o.xray_one = 1.0 / 3;
  o.xray_two = 2.2250738585072014e-308;
  return o;
}

}  // namespace

TEST(ModelOptions, TheDefaultIsTheCleanModel) {
  const Model_Options o;
  EXPECT_TRUE(is_clean_model(o));
  EXPECT_TRUE(valid_model_options(o));
  EXPECT_EQ(model_options_text(o), "v1");
  EXPECT_FALSE(is_clean_model(everything()));
  EXPECT_NE(o, everything());
}

// The text is a file format: each word and number where it is written.
TEST(ModelOptions, TextOfKnownOptions) {
  Model_Options o;
  o.brownian = o.buoyancy = o.slip = true;
  o.temperature = 300;
  EXPECT_EQ(model_options_text(o), "v1 browniano empuxo deslizamento T=300");

  Model_Options p;
  p.continuous = p.sutherland = p.neutral_drops = p.hide_e = true;
  p.seed = 0;
  p.pressure = 90000.5;
  p.slip_constant = 0.0081;
  p.xray_one = 0.5;
  EXPECT_EQ(model_options_text(p), "v1 continuo sutherland neutras sem-e semente=0 p=90000.5 b=0.0081 raios-x=0.5/0.05");
}

TEST(ModelOptions, EveryOptionReadsBackExactly) {
  Model_Options seeded;
  seeded.seed = 12345;
  Model_Options certain_pulse;
  certain_pulse.xray_one = 1;
  certain_pulse.xray_two = 0;
  Model_Options cold;
  cold.temperature = 1e-300;
  cold.slip_constant = 0;
  for (const Model_Options& o : {Model_Options(), everything(), seeded, certain_pulse, cold}) {
    const std::string text = model_options_text(o);
    SCOPED_TRACE(text);
    // A field of a notebook row: no separator, quotation mark, comma or line break.
    EXPECT_EQ(text.find_first_of(";\",\r\n"), std::string::npos);
    EXPECT_LE(text.size(), MODEL_TEXT_MAX);
    Model_Options back = everything();
    if (o == back) back = Model_Options();
    EXPECT_TRUE(read_model_options(text, back));
    EXPECT_EQ(back, o);
    // As a settings file holds it, with its line end.
    back = Model_Options();
    EXPECT_TRUE(read_model_options(text + "\r\n", back));
    EXPECT_EQ(back, o);
  }
  // Written by hand: other blanks, another order.
  Model_Options back;
  EXPECT_TRUE(read_model_options("  v1\tT=300   browniano \n", back));
  Model_Options want;
  want.brownian = true;
  want.temperature = 300;
  EXPECT_EQ(back, want);
}

// An empty field is the clean model: rows written before the model was
// recorded in them.
TEST(ModelOptions, EmptyTextIsTheCleanModel) {
  for (const char* text : {"", "  ", "\n"}) {
    Model_Options o = everything();
    EXPECT_TRUE(read_model_options(text, o)) << '"' << text << '"';
    EXPECT_EQ(o, Model_Options());
  }
}

// Anything else gives a clear failure, and the clean model, never options
// half read.
TEST(ModelOptions, GarbledTextFailsAndGivesTheCleanModel) {
  for (const char* text : {
           "v2",                      // a later version
           "V1", "v1x", "browniano",  // no version
           "v1 browniano browniano", "v1 T=300 T=300", "v1 semente=1 semente=1",  // repeated
           "v1 movimento", "v1 X=1", "v1 browniano=1",                            // unknown
           "v1 T=", "v1 T=abc", "v1 T=3,5", "v1 T=+300", "v1 T=300K", "v1 T = 300",  // not numbers
           "v1 T=nan", "v1 T=inf", "v1 T=1e999", "v1 T=0", "v1 T=-5", "v1 p=0", "v1 b=-1e-3",  // out of range
           "v1 semente=-1", "v1 semente=18446744073709551616", "v1 semente=1.5", "v1 semente=",
           "v1 raios-x=0.3", "v1 raios-x=0.6/0.5", "v1 raios-x=-0.1/0.1", "v1 raios-x=0.25/0.05/0",
           "v1;browniano", "v1 browniano;empuxo",
       }) {
    Model_Options o = everything();
    EXPECT_FALSE(read_model_options(text, o)) << text;
    EXPECT_EQ(o, Model_Options()) << text;
  }
}
