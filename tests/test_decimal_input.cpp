// Numbers typed with a decimal comma or point, and the inputs that take
// them: the number a student meant is used, and text that is not a number
// never is.
#include "app/widgets/decimal_input.h"
#include "support/experiment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(TypedNumber, CommaOrPoint) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* text;
    double value;
  } numbers[] = {{"1,065", 1.065},  {"1.065", 1.065},   {"299,5", 299.5}, {" 299.5 ", 299.5}, {"-3", -3},
                 {"+2", 2},         {",5", 0.5},        {"5,", 5},        {"0", 0},           {"1e308", 1e308},
                 {"1,5E3", 1500},   {"-1e-3", -0.001},  {"1e309", inf},   {"-1e999", -inf},   {"1e-400", 0},
                 {"0,0001e-330", 0}, {"123456e400", inf}};
  for (const auto& c : numbers) {
    double v = -42;
    EXPECT_TRUE(read_typed_number(c.text, v)) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
  for (const char* text : {"", "   ", "1,2,3", "1.2.3", "1,2.3", "abc", "-", "+", "1e", "e5", ",", "inf", "nan",
                           "0x10", "12x", "1 2", "--1", "1e+"}) {
    double v = -42;
    EXPECT_FALSE(read_typed_number(text, v)) << text;
    EXPECT_EQ(v, -42) << text;
  }
}

// The input's text as the student leaves it; value() follows it while it
// is a number and keeps the last number otherwise.
TEST(DecimalInput, ValueFollowsTheTextWhileItIsANumber) {
  Decimal_Input in(0, 0, 80, 25);
  in.value(1.065);
  EXPECT_TRUE(in.reads_as_number());
  int calls = 0;
  in.callback([](Fl_Widget*, void* n) { ++*static_cast<int*>(n); }, &calls);
  for (const char* text : {"1,5", "", "1,2,3", "abc"}) {
    in.input.value(text);
    in.input.do_callback();
  }
  EXPECT_EQ(calls, 4) << "at every change of the text";
  EXPECT_DOUBLE_EQ(in.value(), 1.5);
  EXPECT_FALSE(in.reads_as_number());
  EXPECT_STREQ(in.input.value(), "abc") << "shown as typed";

  // Typed, "inf" is no number; set by the program, infinity is one.
  in.input.value("inf");
  in.input.do_callback();
  EXPECT_FALSE(in.reads_as_number());
  in.value(std::numeric_limits<double>::infinity());
  EXPECT_TRUE(in.reads_as_number());
  EXPECT_STREQ(in.input.value(), "inf");
}

// A spray with an input that is not a number is refused: nothing is drawn,
// nothing runs, the inputs stay active and a message says why.
class Refusal : public ExperimentTest {};

TEST_F(Refusal, ASprayWithAnInputThatIsNotANumber) {
  struct Case {
    const char *density, *voltage, *message;
  } cases[] = {{"1,065", "", "A tensão não é um número: escreva, por exemplo, 299,5."},
               {"abc", "299,5", "A densidade não é um número: escreva, por exemplo, 1,065."},
               {"1,2,3", "-", "A densidade e a tensão não são números: escreva, por exemplo, 1,065 e 299,5."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.density << " / " << c.voltage);
    density_input->input.value(c.density);
    density_input->input.do_callback();
    voltage_input->input.value(c.voltage);
    voltage_input->input.do_callback();
    ScriptedDraws::load({});
    spray_cb(0, 0);
    EXPECT_EQ(ScriptedDraws::used, 0u) << "no drop drawn";
    EXPECT_EQ(drop_count, 0);
    EXPECT_FALSE(Fl::has_timeout(motion_step));
    EXPECT_TRUE(density_input->active());
    EXPECT_TRUE(voltage_input->active());
    ASSERT_NE(input_message, nullptr);
    EXPECT_TRUE(input_message->visible());
    EXPECT_STREQ(input_message->label(), c.message);
  }
  // Corrected, the message goes; the spray runs with the numbers meant.
  density_input->input.value("1,065");
  density_input->input.do_callback();
  EXPECT_TRUE(input_message->visible()) << "the voltage is still not a number";
  voltage_input->input.value("299,5");
  voltage_input->input.do_callback();
  EXPECT_FALSE(input_message->visible());
  EXPECT_DOUBLE_EQ(density_input->value(), 1.065);
  EXPECT_DOUBLE_EQ(voltage_input->value(), 299.5);
  spray({{2, 1, 100, 200}});
  EXPECT_EQ(drop_count, 1);
  EXPECT_FALSE(density_input->active());
}
