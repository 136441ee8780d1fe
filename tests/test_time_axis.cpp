// Time axes: the natural steps chosen for ranges from seconds to years and
// the labels they get, in UTC, in local time (whole-hour, 5:45 and
// daylight-saving zones) and as durations; the month names; fitting a time
// axis to data.
//
// The scene's x axis spans 676 pixels; with labels of size 12 a label of c
// characters needs 7.2 c + 12 pixels between ticks (ca_time.h).
#include <caplot/axes/ca_time.h>
#include "support/recorder.h"
#include "support/scene.h"
#include "support/system_calls.h"

#include <caplot/Ca_Line.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

// Seconds since the epoch of a UTC date and time (the proleptic Gregorian
// calendar), without the platform's timegm.
double utc(int y, int mo, int d, int h = 0, int mi = 0, double s = 0) {
  y -= mo <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return double(era * 146097 + doe - 719468) * 86400 + h * 3600 + mi * 60 + s;
}

struct Ticks {
  double step = 0;
  std::vector<double> values;
  std::vector<std::string> labels;
};

// The first `n` ticks of the axis over lo..hi, with their labels.
Ticks ticks(Ca_Axis_* a, double lo, double hi, size_t n = 3) {
  a->range_min(lo);
  a->range_max(hi);
  Ticks t;
  int index = -1, exponent = 0;
  double value = 0, step = 0;
  while (t.values.size() < n && a->next_tick(index, value, exponent, step)) {
    t.step = step;
    t.values.push_back(value);
    char text[CA_LABEL_BYTES];
    a->format_tick_label(text, sizeof text, index, value, exponent, step);
    t.labels.push_back(text);
  }
  return t;
}

// Makes the C runtime read TZ again.
void reread_zone() {
#ifdef _WIN32
  _tzset();
#else
  tzset();
#endif
}

// Sets the time zone for the life of the object.
class Zone {
public:
  explicit Zone(const char* tz) : tz_(new Scoped_Environment("TZ", tz)) { reread_zone(); }
  ~Zone() {
    tz_.reset();
    reread_zone();
  }

private:
  std::unique_ptr<Scoped_Environment> tz_;
};

const double DAY = 86400, MONTH = CA_MONTH_SECONDS, YEAR = CA_YEAR_SECONDS;

}  // namespace

TEST(TimeAxis, NaturalStepsAndLabelsFromSecondsToYears) {
  struct Case {
    const char* what;
    int kind;
    double lo, hi;
    double step;
    std::vector<double> values;
    std::vector<std::string> labels;
  } cases[] = {
      // 60 s: 10 s is the first step whose 8-character labels fit (112 px a tick).
      {"a minute", CA_TIME_UTC, utc(2026, 12, 17, 14, 5, 3), utc(2026, 12, 17, 14, 6, 3), 10,
       {utc(2026, 12, 17, 14, 5), utc(2026, 12, 17, 14, 5, 10)}, {"14:05:00", "14:05:10"}},
      // 2 s: 0.5 s (labels of 10 characters, 169 px a tick).
      {"two seconds", CA_TIME_UTC, utc(2026, 12, 17, 14, 5, 30), utc(2026, 12, 17, 14, 5, 32), 0.5,
       {utc(2026, 12, 17, 14, 5, 30), utc(2026, 12, 17, 14, 5, 30.5)}, {"14:05:30.0", "14:05:30.5"}},
      // An hour: 5 min (labels of 6 characters: a date may come; 56 px a tick).
      {"an hour", CA_TIME_UTC, utc(2026, 12, 17, 14), utc(2026, 12, 17, 15), 300,
       {utc(2026, 12, 17, 14), utc(2026, 12, 17, 14, 5)}, {"14:00", "14:05"}},
      // A day: 2 h; midnight shows the date.
      {"a day", CA_TIME_UTC, utc(2026, 12, 17), utc(2026, 12, 18), 7200,
       {utc(2026, 12, 17), utc(2026, 12, 17, 2), utc(2026, 12, 17, 4)}, {"17 Dec", "02:00", "04:00"}},
      // A month: 7 days, from the 1st.
      {"a month", CA_TIME_UTC, utc(2026, 12, 1), utc(2026, 12, 31), 7 * DAY,
       {utc(2026, 12, 1), utc(2026, 12, 8), utc(2026, 12, 15)}, {"1 Dec", "8 Dec", "15 Dec"}},
      // Ticks of a week go on from the 1st of the next month.
      {"across months", CA_TIME_UTC, utc(2026, 1, 25), utc(2026, 2, 24), 7 * DAY,
       {utc(2026, 1, 22), utc(2026, 1, 29), utc(2026, 2, 1)}, {"22 Jan", "29 Jan", "1 Feb"}},
      // Two years: 2 months; January shows the year.
      {"two years", CA_TIME_UTC, utc(2025, 1, 1), utc(2027, 1, 1), 2 * MONTH,
       {utc(2025, 1, 1), utc(2025, 3, 1), utc(2025, 5, 1)}, {"2025", "Mar", "May"}},
      // Fifty years: 5 years.
      {"fifty years", CA_TIME_UTC, utc(2000, 1, 1), utc(2050, 1, 1), 5 * YEAR,
       {utc(2000, 1, 1), utc(2005, 1, 1)}, {"2000", "2005"}},
      // Durations: minutes and seconds below an hour, hours beyond, days.
      {"90 s", CA_TIME_DURATION, 0, 90, 10, {0, 10}, {"0:00", "0:10"}},
      {"1.5 h", CA_TIME_DURATION, 0, 5400, 600, {0, 600}, {"0:00:00", "0:10:00"}},
      {"negative", CA_TIME_DURATION, -60, 30, 10, {-60, -50}, {"-1:00", "-0:50"}},
      {"30 days", CA_TIME_DURATION, 0, 30 * DAY, 2 * DAY, {0, 2 * DAY}, {"0 d", "2 d"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AppScene s;
    ca_time_axis(s.x, c.kind);
    const Ticks t = ticks(s.x, c.lo, c.hi, c.values.size());
    EXPECT_EQ(t.step, c.step);
    EXPECT_EQ(t.values, c.values);
    EXPECT_EQ(t.labels, c.labels);
  }
}

TEST(TimeAxis, LocalTimeFollowsTheZoneItsOffsetAndItsDaylightSavingTime) {
  {
    Zone z("BRT3");  // three hours behind UTC, all year
    AppScene s;
    ca_time_axis(s.x, CA_TIME_LOCAL);
    const Ticks t = ticks(s.x, utc(2026, 12, 17, 3), utc(2026, 12, 18, 3));
    EXPECT_EQ(t.values, (std::vector<double>{utc(2026, 12, 17, 3), utc(2026, 12, 17, 5), utc(2026, 12, 17, 7)}));
    EXPECT_EQ(t.labels, (std::vector<std::string>{"17 Dec", "02:00", "04:00"}));
  }
  {
    Zone z("NPT-5:45");  // 5 h 45 min ahead: whole local hours are quarter past in UTC
    AppScene s;
    ca_time_axis(s.x, CA_TIME_LOCAL);
    const Ticks t = ticks(s.x, utc(2026, 12, 17, 0, 15), utc(2026, 12, 17, 12, 15), 2);
    EXPECT_EQ(t.step, 3600);
    EXPECT_EQ(t.values, (std::vector<double>{utc(2026, 12, 17, 0, 15), utc(2026, 12, 17, 1, 15)}));
    EXPECT_EQ(t.labels, (std::vector<std::string>{"06:00", "07:00"}));
  }
  {
    // US Eastern time moves its clocks forward on 8 March 2026 at 2:00:
    // that day is 23 hours long, and ticks every 12 h stay on local
    // midnight and noon (one hour earlier in UTC after the change).
    // Windows' C runtime takes no rules in TZ: a zone with a daylight
    // saving name follows the US rules there.
#ifdef _WIN32
    Zone z("EST5EDT");
#else
    Zone z("EST5EDT,M3.2.0,M11.1.0");
#endif
    AppScene s;
    ca_time_axis(s.x, CA_TIME_LOCAL);
    const Ticks t = ticks(s.x, utc(2026, 3, 7, 5), utc(2026, 3, 11, 4), 5);
    EXPECT_EQ(t.step, 12 * 3600);
    EXPECT_EQ(t.values, (std::vector<double>{utc(2026, 3, 7, 5), utc(2026, 3, 7, 17), utc(2026, 3, 8, 5),
                                              utc(2026, 3, 8, 16), utc(2026, 3, 9, 4)}));
    EXPECT_EQ(t.labels, (std::vector<std::string>{"7 Mar", "12:00", "8 Mar", "12:00", "9 Mar"}));
  }
}

TEST(TimeAxis, MonthNamesComeFromTheProgramsTable) {
  static const char* meses[12] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                  "jul", "ago", "set", "out", "nov", "dez"};
  AppScene s;
  ca_time_axis(s.x, CA_TIME_UTC);
  ca_month_names(meses);
  EXPECT_EQ(ticks(s.x, utc(2026, 12, 1), utc(2026, 12, 31), 1).labels, std::vector<std::string>{"1 dez"});
  ca_month_names(nullptr);
  EXPECT_EQ(ticks(s.x, utc(2026, 12, 1), utc(2026, 12, 31), 1).labels, std::vector<std::string>{"1 Dec"});
  EXPECT_STREQ(ca_month_name(12), "");
}

TEST(TimeAxis, RangesWithoutTimesHaveNoTicksAndLabelsOfOddValuesAreEmpty) {
  AppScene s;
  ca_time_axis(s.x, CA_TIME_UTC);
  EXPECT_TRUE(ticks(s.x, 5, 5).values.empty());
  EXPECT_TRUE(ticks(s.x, 0, 2e15).values.empty());
  EXPECT_TRUE(ticks(s.x, NAN, 10).values.empty());
  char text[CA_LABEL_BYTES] = "x";
  ca_format_time(text, sizeof text, NAN, 1, CA_TIME_UTC);
  EXPECT_STREQ(text, "");
}

TEST(TimeAxis, AnAbsurdlyLongAxisGetsFewTicks) {
  // A margin of minus a million pixels: an axis two million pixels long
  // would take ticks a week apart over 300 000 years, a call into the
  // calendar each; its steps are chosen as for 65536 pixels instead.
  AppScene s;
  s.canvas->margin(-1000000);
  ca_time_axis(s.x, CA_TIME_LOCAL);
  const Ticks t = ticks(s.x, 0, 1e13, 100000);
  EXPECT_FALSE(t.values.empty());
  EXPECT_LT(t.values.size(), 2000u);
}

TEST(TimeAxis, FittingWidensTheDataToTheTimeTicks) {
  static double t[] = {utc(2026, 12, 17, 14, 3, 17), utc(2026, 12, 17, 14, 57, 40)}, v[] = {1, 2};
  AppScene s;
  ca_time_axis(s.x, CA_TIME_UTC);
  s.x->make_current();
  new Ca_Line(2, t, v);
  ASSERT_TRUE(s.x->fit_range());
  EXPECT_EQ(s.x->range_min(), utc(2026, 12, 17, 14));
  EXPECT_EQ(s.x->range_max(), utc(2026, 12, 17, 15));
}

// On the days the clock jumps, the labels of a local time axis, as drawn,
// keep apart. Lisbon moves its clocks from 01:00 to 02:00 on 29 March 2026
// and from 02:00 back to 01:00 on 25 October 2026. Before, a 2 h step over
// the spring day put "29 Mar" (00:00) and "02:00" one real hour apart, half
// the space the step was chosen for, and the two labels printed over each
// other. The zone is given both by name (where the system has the zone
// database) and by its rules.
TEST(TimeAxis, LabelsKeepApartOnTheDaysTheClockJumps) {
  struct Day {
    const char* name;
    double midnight;  // local midnight that starts the day, in UTC
    double hours;     // the day's length
  };
  const Day days[] = {
      {"spring forward", utc(2026, 3, 29), 23},
      {"fall back", utc(2026, 10, 24, 23), 25},
  };
  // Views of the day and around the jump: the whole day, from 22:00 the day
  // before over a day, six and twelve hours across the change, two days.
  const double views[][2] = {{0, 0}, {-2, 0}, {-3, -21}, {-3, -15}, {-6, -15}, {-12, 24}};
  std::vector<const char*> zones = {"WET0WEST,M3.5.0/1,M10.5.0"};
#ifndef _WIN32
  if (std::FILE* f = std::fopen("/usr/share/zoneinfo/Europe/Lisbon", "rb")) {
    std::fclose(f);
    zones.insert(zones.begin(), "Europe/Lisbon");
  }
#endif
  for (const char* zone : zones) {
    Zone z(zone);
    for (const Day& d : days)
      for (const auto& v : views) {
          const double lo = d.midnight + v[0] * 3600, hi = d.midnight + (d.hours + v[1]) * 3600;
          SCOPED_TRACE(std::string(zone) + ", " + d.name + ", from " + std::to_string(v[0]) + " h to " +
                       std::to_string(d.hours + v[1]) + " h");
          AppScene s;
          ca_time_axis(s.x, CA_TIME_LOCAL);
          s.x->range_min(lo);
          s.x->range_max(hi);
          Recording rec;
          s.x->damage(CA_REPAINT_FULL);
          paint(s.x);
          // The recorder's letters are size / 2 wide: each label's box.
          struct Box {
            std::string text;
            double from, to;
          };
          std::vector<Box> boxes;
          double size = 0;
          for (const std::string& c : rec.calls()) {
            if (c.compare(0, 5, "font ") == 0) size = std::stod(c.substr(c.rfind(' ') + 1));
            if (c.compare(0, 6, "text '") != 0) continue;
            const size_t end = c.find('\'', 6);
            const std::string text = c.substr(6, end - 6);
            const double x = std::stod(c.substr(end + 2));
            boxes.push_back({text, x, x + text.size() * size / 2});
          }
          ASSERT_GE(boxes.size(), 3u);
          std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.from < b.from; });
          for (size_t i = 1; i < boxes.size(); ++i)
            EXPECT_LT(boxes[i - 1].to, boxes[i].from) << "\"" << boxes[i - 1].text << "\" and \"" << boxes[i].text
                                                      << "\" overlap";
        }
  }
}
