// Time axes: ticks at natural steps of time and labels that read as times
// and dates, for axes whose values are seconds since the epoch (Unix time)
// or plain durations in seconds.
//
//   ca_time_axis(plot->x_axis(), CA_TIME_LOCAL);   // "14:05:30", "17 Dec", "2026"
//
// ca_time_axis() gives the axis a tick source (Ca_Axis_::tick_source) and
// a label formatter (Ca_Axis_::label_formatter); both are plain functions
// of this header, so a program may install either alone or call them from
// its own (to add a unit, say).
//
// The steps. A step is the shortest of the natural steps below whose labels
// stand apart on the axis (a label's width is estimated from its number of
// characters and the label size, so the choice needs no display):
//   below 1 s      0.5, 0.2, 0.1, 0.05, ... s     labels "14:05:30.5"
//   seconds        1, 2, 5, 10, 15, 30 s          "14:05:30"
//   minutes        1, 2, 5, 10, 15, 30 min        "14:05"
//   hours          1, 2, 3, 6, 12 h               "14:00"
//   days           1, 2, 7, 14 days               "17 Dec"
//   months         1, 2, 3, 6 months              "Dec"; January "2027"
//   years          1, 2, 5, 10, 20, 50, ... years "2026"
// Ticks fall on whole units of the clock and the calendar: minutes on
// whole minutes, 15 min on the quarter hours, days at midnight, weeks and
// fortnights on the 1st, 8th, 15th... of each month, months on the 1st,
// years on the 1st of January. A tick of a step below a day that falls at
// midnight is labelled with the date instead ("18 Dec"), so a view over
// several days shows where each begins.
//
// Durations (CA_TIME_DURATION) count seconds from 0 with the same steps up
// to 12 h, then 1, 2, 5, 10, 20, 50, ... days; labels "1:30" (minutes and
// seconds) while every value of the range is below an hour, "2:01:30"
// (hours, minutes, seconds) beyond, and "3 d" for steps of days.
//
// Local time follows the process's time zone (TZ), daylight saving time
// included; CA_TIME_UTC ignores it. On a day the clock jumps forward, a
// tick of hours that comes closer to the one before than its label needs
// is left out, so the labels never overlap.
//
// Month names come from a table the program sets with ca_month_names();
// the default is English ("Jan" ... "Dec"). The library's users write in
// every language, so it takes no language from the machine: the names a
// locale (LC_TIME) gives depend on the locales installed and on their
// encoding, which need not be the UTF-8 the toolkit draws, and the same
// program would then label its axes differently from one machine to the
// next. A program for Portuguese readers says so once:
//
//   static const char* meses[12] = {"jan", "fev", "mar", "abr", "mai", "jun",
//                                   "jul", "ago", "set", "out", "nov", "dez"};
//   ca_month_names(meses);
//
// A range that is empty, not finite or beyond 10^15 s (some thirty million
// years) from the epoch gets no ticks.
#ifndef CA_TIME_H
#define CA_TIME_H

#include <caplot/Ca_Export.h>
#include <caplot/axes/Ca_Axis_.h>

// What the values of a time axis are (ca_time_axis()).
enum {
  CA_TIME_LOCAL = 0,    // seconds since the epoch, shown in local time
  CA_TIME_UTC = 1,      // seconds since the epoch, shown in UTC
  CA_TIME_DURATION = 2  // a duration in seconds, from 0
};

// Makes `axis` a time axis of the given kind (CA_TIME_*): natural steps
// and time labels. A kind outside the three is taken as CA_TIME_LOCAL.
CA_EXPORT void ca_time_axis(Ca_Axis_* axis, int kind = CA_TIME_LOCAL);

// The tick source of a time axis (Ca_TickSource); `data` points to an int
// that holds the kind (CA_TIME_*). The step it delivers is the step in
// seconds; a step of months or years is delivered as that many times
// CA_MONTH_SECONDS or CA_YEAR_SECONDS, which the labels read.
CA_EXPORT bool ca_time_ticks(const Ca_Axis_& axis, int& index, double& value, int& exponent, double& step,
                             void* data);

// The label formatter of a time axis (Ca_LabelFormatter); `data` as for
// ca_time_ticks().
CA_EXPORT void ca_time_labels(const Ca_TickLabel& tick, char* out, int size, void* data);

// The label of time t at a tick step `step` (as ca_time_ticks() delivers
// it) of the given kind, into `out` of `size` bytes. For a duration,
// `hours` says whether the range reaches an hour (labels "H:MM:SS").
CA_EXPORT void ca_format_time(char* out, int size, double t, double step, int kind, bool hours = false);

// The natural step (in seconds, months and years as above) for a range of
// `span` seconds over `pixels` pixels with labels of `label_size`; 0 when
// there is none.
CA_EXPORT double ca_time_step(double span, double pixels, int label_size, int kind);

// Nominal lengths of a month and a year in seconds (the Gregorian
// averages), the units of the steps of months and years.
const double CA_MONTH_SECONDS = 2629746;
const double CA_YEAR_SECONDS = 31556952;

// Sets the names of the months, January first (copied, as the library's
// labels are); null sets the
// English names back.
CA_EXPORT void ca_month_names(const char* const names[12]);
// The name of month m (0 = January .. 11), or "" outside that.
CA_EXPORT const char* ca_month_name(int m);

#endif
