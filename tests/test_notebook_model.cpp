// The notebook without a window: the stopwatch, the rules for recording a
// timing, and the pairing and averaging of rows into drops.
#include "app/model/drop_analysis.h"
#include "app/notebook/recording.h"
#include "app/notebook/stopwatch.h"
#include "app/model/drop_model.h"
#include "support/timed_stopwatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

Recording_Request request(const std::string& distance = "1,0", int direction = MOVES_DOWN) {
  return {3, 7, distance, direction, "2026-12-17 14:30:05"};
}

}  // namespace

TEST(Stopwatch, CountsTheStepsTakenWhileRunningAndNothingElse) {
  Stopwatch s;
  s.step(0, 1.065, 299.5, 1);
  EXPECT_EQ(s.steps(), 0) << "stopped: a step is not counted";
  s.start();
  for (int i = 0; i < 1234; i++) s.step(0, 1.065, 299.5, 1);
  s.stop();
  s.step(0, 1.065, 299.5, 1);
  EXPECT_EQ(s.steps(), 1234);
  EXPECT_EQ(s.seconds(), 12.34) << "the double nearest to the reading";
  s.start();
  s.step(0, 1.065, 299.5, 1);
  EXPECT_EQ(s.steps(), 1235) << "started again, it goes on from its reading";
  EXPECT_FALSE(s.field_changed());
  EXPECT_FALSE(s.run_changed());

  s.step(-1, 1.065, 299.5, 1);
  EXPECT_TRUE(s.field_changed());
  s.step(-1, 1.065, 299.5, 2);
  EXPECT_TRUE(s.run_changed());
  EXPECT_EQ(s.field(), 0) << "the conditions are those of the first step";
  EXPECT_EQ(s.spray(), 1);

  s.reset();
  EXPECT_FALSE(s.running());
  EXPECT_EQ(s.steps(), 0);
  EXPECT_FALSE(s.field_changed());
  EXPECT_FALSE(s.run_changed());
}

// The timing belongs to the drop selected when the count began; the
// stopwatch adds up how far that drop went in the counted steps only.
TEST(Stopwatch, FollowsTheDropSelectedWhenItBeganToCount) {
  Stopwatch s;
  s.see({2, 5, 4.0});
  s.start();
  EXPECT_EQ(s.direction(), 0) << "nothing counted yet";
  s.step(0, 1.065, 299.5, 2, {2, 5, 3.9});
  s.step(0, 1.065, 299.5, 2, {2, 5, 3.7});
  s.stop();
  s.step(0, 1.065, 299.5, 2, {2, 5, 3.0});  // stopped: the drop moves, the timing does not
  s.start();
  s.step(0, 1.065, 299.5, 2, {2, 5, 2.9});
  EXPECT_EQ(s.timed_spray(), 2);
  EXPECT_EQ(s.timed_drop(), 5);
  EXPECT_NEAR(s.travel(), 0.4, 1e-12) << "positive downwards, the stopped part left out";
  EXPECT_EQ(s.direction(), MOVES_DOWN);
  EXPECT_FALSE(s.drop_changed());

  // Another drop chosen while it counts, even if the first comes back.
  s.see({2, 6, 1.0});
  s.step(0, 1.065, 299.5, 2, {2, 6, 1.1});
  s.see({2, 5, 2.9});
  s.step(0, 1.065, 299.5, 2, {2, 5, 2.8});
  EXPECT_TRUE(s.drop_changed());
  EXPECT_EQ(s.direction(), 0);

  // Zeroed, it keeps where the selected drop is: the next count starts there.
  s.reset();
  s.start();
  s.step(-1, 1.065, 299.5, 2, {2, 5, 2.85});
  EXPECT_FALSE(s.drop_changed());
  EXPECT_NEAR(s.travel(), -0.05, 1e-12);
  EXPECT_EQ(s.direction(), MOVES_UP);

  // Chosen while the stopwatch runs but before a step was counted: the
  // timing is that drop's.
  s.reset();
  s.see({});
  s.start();
  s.see({2, 6, 1.0});
  s.step(0, 1.065, 299.5, 2, {2, 6, 0.9});
  EXPECT_EQ(s.timed_drop(), 6);
  EXPECT_FALSE(s.drop_changed());
}

TEST(Recording, ARowFromTheStopwatchAndTheStudentsChoices) {
  Measurement row{};
  ASSERT_EQ(check_recording(request("2,5", MOVES_UP), timed(1234, -1, -2.5), row), "");
  EXPECT_EQ(row.session, "2026-12-17 14:30:05");
  EXPECT_EQ(row.spray, 3);
  EXPECT_EQ(row.drop, 7);
  EXPECT_EQ(row.field, -1);
  EXPECT_EQ(row.density, 1.065);
  EXPECT_EQ(row.voltage, 299.5);
  EXPECT_EQ(row.distance, 2.5);
  EXPECT_EQ(row.direction, MOVES_UP);
  EXPECT_EQ(row.time, 12.34);
  EXPECT_DOUBLE_EQ(row.velocity(), -2.5 / 12.34) << "negative: upwards";

  ASSERT_EQ(check_recording(request("1", MOVES_DOWN), timed(500), row), "");
  EXPECT_DOUBLE_EQ(row.velocity(), 0.2);
}

TEST(Recording, RefusalsRecordNothing) {
  Stopwatch running = timed(100);
  running.start();
  Stopwatch field_changed = timed(100);
  field_changed.start();
  field_changed.step(+1, 1.065, 299.5, 3);
  field_changed.stop();
  Stopwatch two_sprays = timed(100);
  two_sprays.start();
  two_sprays.step(0, 1.065, 299.5, 4);
  two_sprays.stop();
  Stopwatch not_a_number;
  not_a_number.start();
  not_a_number.step(0, NAN, 299.5, 3);
  not_a_number.stop();
  Stopwatch infinite;
  infinite.start();
  infinite.step(0, 1.065, INFINITY, 3);
  infinite.stop();
  Recording_Request no_drop = request();
  no_drop.spray = no_drop.drop = 0;
  Recording_Request other_spray = request();
  other_spray.spray = 2;
  Recording_Request other_drop = request();
  other_drop.drop = 8;
  Stopwatch began_without_drop;
  began_without_drop.start();
  began_without_drop.step(0, 1.065, 299.5, 3);
  began_without_drop.see({3, 7, 4.0});
  began_without_drop.step(0, 1.065, 299.5, 3, {3, 7, 3.9});
  began_without_drop.stop();
  Stopwatch drop_changed = timed(100);
  drop_changed.start();
  drop_changed.see({3, 8, 2.0});
  drop_changed.step(0, 1.065, 299.5, 3, {3, 8, 1.9});
  drop_changed.see({3, 7, 3.0});
  drop_changed.stop();

  struct Case {
    const char* what;
    Recording_Request request;
    Stopwatch stopwatch;
    const char* says;  // a piece of the message
  } cases[] = {
      {"no drop selected", no_drop, timed(100), "Nenhuma gota"},
      {"stopwatch running", request(), running, "Pare o cronômetro"},
      {"time 0", request(), timed(0), "0,00 s"},
      {"field changed", request(), field_changed, "O campo mudou"},
      {"two sprays", request(), two_sprays, "mais de uma borrifada"},
      {"another spray", request(), timed(100), "borrifada 3"},
      {"density not a number", request(), not_a_number, "n\xC3\xA3o \xC3\xA9 um n\xC3\xBAmero"},
      {"infinite voltage", request(), infinite, "n\xC3\xA3o \xC3\xA9 um n\xC3\xBAmero"},
      {"began without the drop", request(), began_without_drop, "antes de a gota ser escolhida"},
      {"another drop chosen while counting", request(), drop_changed, "Outra gota foi escolhida"},
      {"another drop chosen since", other_drop, timed(100), "O tempo \xC3\xA9 da gota 7 da borrifada 3"},
      {"falls, recorded as rising", request("1", MOVES_UP), timed(100), "a gota desceu"},
      {"rises, recorded as falling", request("1", MOVES_DOWN), timed(100, -1, -1.0), "a gota subiu"},
      {"distance miscounted", request("2"), timed(100), "conte de novo"},
  };
  cases[5].request = other_spray;
  for (const Case& c : cases) {
    Measurement row{};
    row.spray = -99;
    const std::string message = check_recording(c.request, c.stopwatch, row);
    EXPECT_NE(message.find(c.says), std::string::npos) << c.what << ": " << message;
    EXPECT_EQ(row.spray, -99) << c.what << ": nothing filled in";
  }

  for (const char* distance : {"", " ", "abc", "0", "0,0", "-1", "5,0001", "6", "nan", "inf", "1,0,0", "1.0.0",
                               "1,5 mm", "1e400", "0x1", "++1", "--1"}) {
    Measurement row{};
    EXPECT_NE(check_recording(request(distance), timed(100), row).find("n\xC3\xBAmero maior que 0"),
              std::string::npos)
        << "'" << distance << "'";
  }
  for (auto ok : {std::pair<const char*, double>{"5", 5}, {"5,0", 5}, {"0,001", 0.001}, {"1.5", 1.5}, {" 2 ", 2},
                  {"+1", 1}, {"1e0", 1}}) {
    Measurement row{};
    EXPECT_EQ(check_recording(request(ok.first), timed(100, 0, ok.second), row), "") << ok.first;
    EXPECT_EQ(row.distance, ok.second) << ok.first;
  }
}

// A timing belongs to one charge state and one model: with the field on,
// an X-ray pulse while the stopwatch counted may have changed the charge,
// and is refused; with the field off the charge plays no part. A change of
// the teacher's options while it counted is refused either way. A row
// takes the pulses and the model of its timing.
TEST(Recording, OneChargeStateAndOneModelPerTiming) {
  Model_Options brownian;
  brownian.brownian = true;
  const auto timing = [&](int field, int pulses_then, const Model_Options& model_then) {
    Stopwatch s;
    Drop_Sighting drop{3, 7, 4.5};
    s.see(drop);
    s.start();
    for (int i = 0; i < 100; i++) {
      drop.y -= field < 0 ? -0.01 : 0.01;
      const bool later = i >= 50;
      s.step({field, 1.065, 299.5, 3, later ? pulses_then : 2, later ? model_then : brownian}, drop);
    }
    s.stop();
    return s;
  };
  const struct {
    const char* what;
    int field, pulses_then;
    const Model_Options& model_then;
    const char* says;  // "" when recorded
  } cases[] = {
      {"one state", +1, 2, brownian, ""},
      {"a pulse, field down", +1, 3, brownian, "pulso de raios X"},
      {"a pulse, field up", -1, 3, brownian, "pulso de raios X"},
      {"a pulse, field off", 0, 3, brownian, ""},
      {"the options changed", 0, 2, Model_Options(), "configura\xC3\xA7\xC3\xB5" "es do professor mudaram"},
  };
  for (const auto& c : cases) {
    Measurement row{};
    const std::string message =
        check_recording(request("1", c.field < 0 ? MOVES_UP : MOVES_DOWN), timing(c.field, c.pulses_then, c.model_then), row);
    if (!*c.says) {
      EXPECT_EQ(message, "") << c.what;
      EXPECT_EQ(row.pulses, 2) << c.what << ": the state when the timing began";
      EXPECT_EQ(row.model, brownian) << c.what;
    } else {
      EXPECT_NE(message.find(c.says), std::string::npos) << c.what << ": " << message;
    }
  }
}

// A distance is a miscount when it is more than 10 % and more than 0.1 mm
// away from the drop's real travel; the message never tells the travel.
TEST(Recording, DistanceAgainstTheDropsRealTravel) {
  struct Case {
    double travel;         // mm, positive downwards
    const char* distance;  // as typed
    bool accepted;
  } cases[] = {
      {1.0, "1", true},      {1.0, "1,1", true},   {1.0, "0,9", true},   {1.0, "1,2", false},
      {1.0, "0,851", false},  // 15 % short, which put 7 % into the radius
      {1.0, "0,8", false},   {0.2, "0,29", true},  {0.2, "0,1", true},   {0.2, "0,35", false},
      {3.0, "3,3", true},    {3.0, "2,7", true},   {3.0, "3,4", false},  {3.0, "2,6", false},
      {0.0, "0,1", true},    {0.0, "0,5", false},  {-1.0, "1", true},    {-1.0, "1,15", false},
      {0.05, "0,14", true},  {0.05, "0,2", false},
  };
  for (const Case& c : cases) {
    Measurement row{};
    const std::string message =
        check_recording(request(c.distance, c.travel < 0 ? MOVES_UP : MOVES_DOWN), timed(100, 0, c.travel), row);
    EXPECT_EQ(message.empty(), c.accepted) << c.travel << " mm, typed " << c.distance << ": " << message;
    if (!c.accepted) {
      EXPECT_NE(message.find("conte de novo"), std::string::npos) << message;
      for (const char* travel : {"1,0", "0,2", "3,0", "0,05"})
        EXPECT_EQ(message.find(travel), std::string::npos) << message;
    }
  }
  // A drop that did not move at all has no direction to contradict.
  Measurement row{};
  EXPECT_EQ(check_recording(request("0,05", MOVES_UP), timed(100, 0, 0.0), row), "");
}

namespace {

// A row whose velocity is exactly `v` mm/s: timed over |v| mm in 1 s.
Measurement row_at(int spray, int drop, int field, double v, double density = 1.065, double voltage = 299.5,
                   const char* session = "s1", const char* group = "") {
  return {session, spray, drop, field, density, voltage, std::fabs(v), v < 0 ? MOVES_UP : MOVES_DOWN, 1.0, group, 0, {}};
}

// The row of a drop of `radius` m and `n` e, timed exactly after `pulses`
// X-ray pulses under `model`, at the default inputs.
Measurement state_row(int drop, int field, double radius, int n, int pulses, const Model_Options& model = {}) {
  Measurement m = row_at(1, drop, field, drop_velocity(radius, n * ELEMENTARY_CHARGE, 1.065, 299.5, field, model));
  m.pulses = pulses;
  m.model = model;
  return m;
}

}  // namespace

// Rows pair by drop (session, spray, drop number, density, voltage); each
// kind of row is averaged; the charge is the mean over the field-on rows.
TEST(DropAnalysis, PairsRowsByDropAndAveragesEachKind) {
  const double off_a = 0.0449, off_b = 0.0451, up = -0.0464, down1 = 0.136, down2 = 0.137;
  const std::vector<Measurement> rows = {
      row_at(1, 4, 0, off_a),
      row_at(1, 2, +1, 0.09),             // drop 2: never timed with the field off
      row_at(1, 4, -1, up),
      row_at(1, 4, 0, off_b),
      row_at(1, 4, +1, down1),
      row_at(1, 4, +1, down2),
      row_at(1, 4, 0, 0.05, 1.403),       // the same number at another density: another drop
      row_at(1, 4, 0, 0.05, 1.065, 299.5, "s2"),  // another session: another drop
      row_at(1, 4, 0, 0.05, 1.065, 299.5, "s1", "grupo 2"),  // another computer, same session: another drop
      row_at(2, 1, 0, -0.01),             // rises with the field off: no radius
      row_at(2, 1, +1, 0.05),
  };
  const std::vector<Drop_Analysis> drops = analyse_drops(rows);
  ASSERT_EQ(drops.size(), 6u);

  const Drop_Analysis& d = drops[0];
  EXPECT_EQ(d.spray, 1);
  EXPECT_EQ(d.drop, 4);
  EXPECT_EQ(d.off_rows, 2);
  EXPECT_EQ(d.up_rows, 1);
  EXPECT_EQ(d.down_rows, 2);
  ASSERT_TRUE(d.analysed()) << d.note;
  const double off = (off_a + off_b) / 2;
  const double radius = drop_radius(off, 1.065);
  EXPECT_EQ(d.radius, radius);
  const double q_up = drop_charge(radius, off, up, 299.5, -1);
  const double q_down = drop_charge(radius, off, (down1 + down2) / 2, 299.5, +1);
  EXPECT_DOUBLE_EQ(d.charge, (q_up + 2 * q_down) / 3);
  EXPECT_EQ(d.whole, std::lround(d.charge / ELEMENTARY_CHARGE));
  EXPECT_EQ(d.whole, 2);

  EXPECT_EQ(drops[1].drop, 2) << "in order of first appearance";
  EXPECT_FALSE(drops[1].analysed());
  EXPECT_STREQ(drops[1].note, "falta: campo desligado");
  EXPECT_EQ(drops[2].density, 1.403);
  EXPECT_STREQ(drops[2].note, "falta: campo ligado");
  EXPECT_EQ(drops[3].session, "s2");
  EXPECT_FALSE(drops[3].analysed());
  EXPECT_EQ(drops[4].group, "grupo 2");
  EXPECT_EQ(drops[4].off_rows, 1);
  EXPECT_FALSE(drops[5].analysed());
  EXPECT_TRUE(std::isnan(drops[5].radius));
}

// Exact velocities of a sprayed drop, written as rows, give its charge back.
TEST(DropAnalysis, ExactRowsGiveTheDropsChargeAndTheClassEstimate) {
  std::vector<Measurement> rows;
  int drop = 0;
  for (int k = 1; k <= 3; k++)
    for (int n = 1; n <= 3; n++) {
      const double r = k * 3e-7, q = n * ELEMENTARY_CHARGE;
      drop++;
      rows.push_back(row_at(1, drop, 0, drop_velocity(r, q, 1.065, 299.5, 0)));
      rows.push_back(row_at(1, drop, n % 2 ? +1 : -1, drop_velocity(r, q, 1.065, 299.5, n % 2 ? +1 : -1)));
    }
  // A drop timed the wrong way round gives a negative charge: shown, but no
  // part of the estimate.
  rows.push_back(row_at(1, 10, 0, 0.0449037));
  rows.push_back(row_at(1, 10, +1, 0.02));
  const std::vector<Drop_Analysis> drops = analyse_drops(rows);
  ASSERT_EQ(drops.size(), 10u);
  for (int i = 0; i < 9; i++) {
    ASSERT_TRUE(drops[i].analysed());
    EXPECT_NEAR(drops[i].charge_ratio(), i % 3 + 1, 1e-9) << i;
    EXPECT_NEAR(drops[i].radius, (i / 3 + 1) * 3e-7, 1e-15) << i;
  }
  EXPECT_TRUE(drops[9].analysed());
  EXPECT_LT(drops[9].charge, 0);

  const E_Estimate e = estimate_e(drops);
  EXPECT_EQ(e.drops, 9);
  EXPECT_NEAR(e.e / ELEMENTARY_CHARGE, 1, 1e-9);

  const E_Estimate none = estimate_e({});
  EXPECT_EQ(none.drops, 0);
  EXPECT_TRUE(std::isnan(none.e));
}

// A drop whose q / e is far from every whole number was timed wrongly: it
// is flagged and left out of e, as are drops of n = 0 and negative charge;
// the estimate counts them in the words the table uses.
TEST(DropAnalysis, DropsFarFromAWholeNumberAreLeftOutOfE) {
  const struct {
    double ratio;  // the drop's q / e
    Drop_Analysis::Left_Out left_out;
  } cases[] = {
      {1.0, Drop_Analysis::COUNTED},           {2.24, Drop_Analysis::COUNTED},
      {2.26, Drop_Analysis::FAR_FROM_A_WHOLE}, {3.499, Drop_Analysis::FAR_FROM_A_WHOLE},
      {0.4, Drop_Analysis::FAR_FROM_A_WHOLE},  {0.1, Drop_Analysis::WHOLE_ZERO},
      {-1.0, Drop_Analysis::CHARGE_NEGATIVE},
  };
  std::vector<Measurement> rows;
  int drop = 0;
  for (const auto& c : cases) {
    const double r = 6e-7, q = c.ratio * ELEMENTARY_CHARGE;
    drop++;
    rows.push_back(row_at(1, drop, 0, drop_velocity(r, q, 1.065, 299.5, 0)));
    rows.push_back(row_at(1, drop, +1, drop_velocity(r, q, 1.065, 299.5, +1)));
  }
  const std::vector<Drop_Analysis> drops = analyse_drops(rows);
  ASSERT_EQ(drops.size(), std::size(cases));
  for (size_t i = 0; i < drops.size(); i++) {
    ASSERT_TRUE(drops[i].analysed()) << cases[i].ratio;
    EXPECT_EQ(drops[i].left_out, cases[i].left_out) << cases[i].ratio;
    EXPECT_EQ(drops[i].counted(), cases[i].left_out == Drop_Analysis::COUNTED) << cases[i].ratio;
  }
  EXPECT_STREQ(drops[2].left_out_note(), "longe de um inteiro: me\xC3\xA7" "a de novo");
  EXPECT_STREQ(drops[5].left_out_note(), "n = 0: fora da estimativa");
  EXPECT_STREQ(drops[0].left_out_note(), "");

  const E_Estimate e = estimate_e(drops);
  EXPECT_EQ(e.drops, 2);
  EXPECT_NEAR(e.e / ELEMENTARY_CHARGE, (1.0 + 2.24) / 3, 1e-9) << "3.499 is not counted as 3";
  EXPECT_EQ(e.far_from_whole, 3);
  EXPECT_EQ(e.zero, 1);
  EXPECT_EQ(e.negative, 1);
  EXPECT_EQ(left_out_text(e),
            "fora da estimativa: 3 gotas longe de um inteiro, 1 gota com n = 0, 1 gota com carga negativa");
  EXPECT_EQ(left_out_text(estimate_e({drops[0], drops[5]})), "fora da estimativa: 1 gota com n = 0");
  EXPECT_EQ(left_out_text(estimate_e({drops[0]})), "");

  // Kept one row at a time, the estimate leaves out the same drops.
  Drop_Table table;
  for (const Measurement& m : rows) table.add(m);
  const E_Estimate kept = table.estimate();
  EXPECT_EQ(kept.drops, 2);
  EXPECT_NEAR(kept.e / e.e, 1, 1e-14);
  EXPECT_EQ(left_out_text(kept), left_out_text(e));
}

// Rows whose radius is beyond any double (a timing read from a file: 1 mm
// in 1e-300 s, at a density of 5e-324) give no radius and say why, rather
// than an analysis built on a wrong radius.
TEST(DropAnalysis, NoRadiusBeyondWhatADoubleHolds) {
  const std::vector<Drop_Analysis> drops =
      analyse_drops({row_at(1, 1, 0, 1e300, 5e-324), row_at(1, 1, +1, 2e300, 5e-324)});
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_FALSE(drops[0].analysed());
  EXPECT_NE(std::string(drops[0].note).find("sem sentido"), std::string::npos) << drops[0].note;
  EXPECT_TRUE(std::isnan(drops[0].radius));
}

// Rows added one at a time give, after each, what analysing all the rows so
// far gives: every drop, the index of the new row's drop, and the class's
// estimate (its sums kept as drops change, to within rounding).
TEST(DropAnalysis, OneRowAtATimeAsAllAtOnce) {
  std::vector<Measurement> rows;
  for (int k = 1; k <= 3; k++)
    for (int n = 1; n <= 3; n++) {
      const double r = k * 3e-7, q = n * ELEMENTARY_CHARGE;
      const int drop = 3 * k + n;
      rows.push_back(row_at(1, drop, 0, drop_velocity(r, q, 1.065, 299.5, 0)));
      rows.push_back(row_at(1, drop, +1, drop_velocity(r, q, 1.065, 299.5, +1)));
    }
  // Drops timed again later, one of them now the wrong way round, and a
  // drop of another session between them.
  rows.push_back(row_at(1, 4, -1, drop_velocity(3e-7, ELEMENTARY_CHARGE, 1.065, 299.5, -1)));
  rows.push_back(row_at(2, 1, 0, 0.0449, 1.065, 299.5, "s2"));
  rows.push_back(row_at(1, 8, 0, 0.2));
  rows.push_back(row_at(2, 1, +1, 0.09, 1.065, 299.5, "s2"));
  rows.push_back(row_at(1, 8, +1, -0.3));
  // A drop timed through X-ray pulses: its states out of order, one a
  // charge far from a whole number, and another field-off row last, which
  // changes every state's radius.
  rows.push_back(state_row(20, +1, 6e-7, 3, 2));
  rows.push_back(state_row(20, 0, 6e-7, 3, 0));
  rows.push_back(state_row(20, -1, 6e-7, 4, 5));
  rows.push_back(state_row(20, -1, 6e-7, 2, 1));
  Measurement far = row_at(1, 20, +1, 0.2);
  far.pulses = 7;
  rows.push_back(far);
  rows.push_back(row_at(1, 20, 0, 0.046));

  Drop_Table table;
  for (size_t i = 0; i < rows.size(); i++) {
    SCOPED_TRACE(i);
    const size_t at = table.add(rows[i]);
    const std::vector<Drop_Analysis> all = analyse_drops({rows.begin(), rows.begin() + long(i) + 1});
    ASSERT_EQ(table.drops().size(), all.size());
    ASSERT_LT(at, all.size());
    EXPECT_EQ(all[at].session, rows[i].session);
    EXPECT_EQ(all[at].drop, rows[i].drop);
    for (size_t d = 0; d < all.size(); d++) {
      const Drop_Analysis &a = table.drops()[d], &b = all[d];
      EXPECT_TRUE(a.off_rows == b.off_rows && a.up_rows == b.up_rows && a.down_rows == b.down_rows) << d;
      EXPECT_STREQ(a.note, b.note) << d;
      EXPECT_TRUE(a.charge == b.charge || (std::isnan(a.charge) && std::isnan(b.charge))) << d;
      EXPECT_TRUE(a.radius == b.radius || (std::isnan(a.radius) && std::isnan(b.radius))) << d;
      EXPECT_EQ(a.whole, b.whole) << d;
      EXPECT_EQ(a.pulses, b.pulses) << d;
      EXPECT_TRUE(a.change == b.change || (std::isnan(a.change) && std::isnan(b.change))) << d;
    }
    // The entries changed: every one of the row's drop, the new one last.
    const std::vector<size_t>& changed = table.changed();
    EXPECT_TRUE(std::is_sorted(changed.begin(), changed.end()));
    EXPECT_NE(std::find(changed.begin(), changed.end(), at), changed.end());
    for (size_t d = 0; d < all.size(); d++) {
      const bool same_drop = all[d].session == rows[i].session && all[d].spray == rows[i].spray &&
                             all[d].drop == rows[i].drop && all[d].density == rows[i].density;
      EXPECT_EQ(std::count(changed.begin(), changed.end(), d), same_drop ? 1 : 0) << d;
    }
    const E_Estimate kept = table.estimate(), summed = estimate_e(all);
    EXPECT_EQ(kept.drops, summed.drops);
    EXPECT_EQ(kept.charges, summed.charges);
    EXPECT_EQ(kept.changes, summed.changes);
    EXPECT_EQ(left_out_text(kept), left_out_text(summed));
    if (summed.drops)
      EXPECT_NEAR(kept.e / summed.e, 1, 1e-14);
    else
      EXPECT_TRUE(std::isnan(kept.e));
    if (summed.changes)
      EXPECT_NEAR(kept.change_e / summed.change_e, 1, 1e-14);
    else
      EXPECT_TRUE(std::isnan(kept.change_e));
  }
  table.clear();
  EXPECT_TRUE(table.drops().empty());
  EXPECT_EQ(table.estimate().drops, 0);
  EXPECT_EQ(table.add(rows[0]), 0u);
}

// A drop timed through X-ray pulses: one charge per charge state (its
// field-on rows grouped by their pulse count), one radius from all its
// field-off rows, and the change from each state to the next in whole
// elementary charges. The class's e comes from the charges and, apart,
// from the changes.
TEST(DropAnalysis, ChargeStatesAndTheChangesBetweenThem) {
  const double r = 6e-7;
  const std::vector<Measurement> rows = {
      state_row(1, 0, r, 3, 0),  state_row(1, +1, r, 3, 0), state_row(1, -1, r, 3, 0),  // 3 e, up and down
      state_row(1, -1, r, 4, 2),                                                        // two pulses: 4 e
      state_row(1, 0, r, 4, 2),                                                         // off again: same radius
      state_row(1, +1, r, 4, 3),                                                        // a pulse that did nothing
      state_row(1, +1, r, 2, 6),                                                        // -2 e
      state_row(2, -1, r, 1, 6),                                                        // another drop, never off
  };
  const std::vector<Drop_Analysis> drops = analyse_drops(rows);
  ASSERT_EQ(drops.size(), 5u);
  const struct {
    int pulses, n, up, down;
    double change;  // e; not a number: none
  } want[] = {{0, 3, 1, 1, NAN}, {2, 4, 1, 0, 1}, {3, 4, 0, 1, 0}, {6, 2, 0, 1, -2}};
  for (int i = 0; i < 4; i++) {
    SCOPED_TRACE(i);
    const Drop_Analysis& d = drops[size_t(i)];
    ASSERT_TRUE(d.analysed()) << d.note;
    EXPECT_EQ(d.drop, 1);
    EXPECT_EQ(d.pulses, want[i].pulses);
    EXPECT_EQ(d.off_rows, 2) << "the field-off rows of every state";
    EXPECT_EQ(d.up_rows, want[i].up);
    EXPECT_EQ(d.down_rows, want[i].down);
    EXPECT_NEAR(d.radius / r, 1, 1e-12);
    EXPECT_NEAR(d.charge_ratio(), want[i].n, 1e-9);
    EXPECT_EQ(d.whole, want[i].n);
    if (std::isnan(want[i].change)) {
      EXPECT_FALSE(d.has_change());
    } else {
      EXPECT_NEAR(d.change_ratio(), want[i].change, 1e-9);
      EXPECT_EQ(d.change_whole, long(want[i].change));
      EXPECT_EQ(d.change_counted(), want[i].change != 0) << "no change is no evidence of e";
    }
    EXPECT_FALSE(d.change_far_from_whole());
  }
  EXPECT_EQ(drops[4].drop, 2);
  EXPECT_STREQ(drops[4].note, "falta: campo desligado");
  EXPECT_EQ(drops[4].pulses, 6);

  const E_Estimate e = estimate_e(drops);
  EXPECT_EQ(e.charges, 4);
  EXPECT_EQ(e.drops, 1);
  EXPECT_NEAR(e.e / ELEMENTARY_CHARGE, 1, 1e-9) << "(3 + 4 + 4 + 2) e / 13";
  EXPECT_EQ(e.changes, 2) << "+1 and -2; the change of 0 is left alone";
  EXPECT_NEAR(e.change_e / ELEMENTARY_CHARGE, 1, 1e-9) << "(1 + 2) e / 3";
  EXPECT_EQ(left_out_text(e), "");

  // A change that is no whole number of e (a wrong timing) is left out and
  // said so; the state's charge is left out on its own account.
  std::vector<Measurement> wrong = rows;
  wrong.push_back(row_at(1, 1, +1, 0.2));
  wrong.back().pulses = 9;
  const E_Estimate w = estimate_e(analyse_drops(wrong));
  EXPECT_EQ(w.changes, 2);
  EXPECT_EQ(w.changes_far_from_whole, 1);
  EXPECT_EQ(left_out_text(w), "fora da estimativa: 1 gota longe de um inteiro, 1 diferença longe de um inteiro");
}

// Each row is analysed with the model it was measured with: rows of the
// slip-corrected model give their drop back exactly, and the same
// velocities read as the clean model's give another radius. Rows of one
// drop under models that differ only where velocities do not (Brownian
// motion, hiding e, the seed) are one drop; under other velocities, two.
TEST(DropAnalysis, EachRowWithItsOwnModel) {
  Model_Options slip;
  slip.slip = slip.sutherland = true;
  slip.temperature = 300;
  Model_Options slip_shown = slip;
  slip_shown.brownian = slip_shown.hide_e = true;
  slip_shown.seed = 7;
  const double r = 4.1e-7;
  std::vector<Measurement> rows = {state_row(1, 0, r, 5, 0, slip), state_row(1, +1, r, 5, 0, slip_shown)};
  std::vector<Drop_Analysis> drops = analyse_drops(rows);
  ASSERT_EQ(drops.size(), 1u);
  ASSERT_TRUE(drops[0].analysed()) << drops[0].note;
  EXPECT_NEAR(drops[0].radius / r, 1, 1e-12);
  EXPECT_NEAR(drops[0].charge_ratio(), 5, 1e-9);

  for (Measurement& m : rows) m.model = Model_Options();
  drops = analyse_drops(rows);
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_GT(std::fabs(drops[0].radius / r - 1), 0.05) << "the clean model's radius is not the drop's";

  rows[1].model = slip;
  EXPECT_EQ(analyse_drops(rows).size(), 2u) << "the clean model's field-off row and a slip-corrected one";
}
