// One row of the measurement notebook: one timing of one drop, as the
// student recorded it.
#ifndef APP_MODEL_MEASUREMENT_H
#define APP_MODEL_MEASUREMENT_H

#include "app/model/model_options.h"

#include <string>

// Which way the student saw the drop go (Measurement::direction).
enum { MOVES_UP = -1, MOVES_DOWN = +1 };

struct Measurement {
  std::string session;  // when the program that recorded the row started, "AAAA-MM-DD hh:mm:ss"
  int spray;            // spray number since that start, from 1
  int drop;             // drop number within its spray, from 1
  int field;            // field while timed, as field_direction: -1 up, 0 off, +1 down
  double density;       // oil density of the run, g/cm^3
  double voltage;       // plate voltage of the run, V
  double distance;      // mm the drop travelled while timed, as typed
  int direction;        // MOVES_DOWN or MOVES_UP
  double time;          // s on the stopwatch
  // Where an imported row comes from: the name of the file it was imported
  // from (a group of students on another computer); "" for a row recorded
  // on this computer.
  std::string group;
  // The X-ray pulses the drop had had when it was timed: its charge state.
  // Timings of one drop with the same count were made with the same charge.
  int pulses = 0;
  // The model the drop moved under (the teacher's options in force), with
  // which the row is analysed. Rows of files written before the model was
  // recorded are of the clean model.
  Model_Options model;

  // Velocity in mm/s, positive downwards like the experiment's.
  double velocity() const { return direction * distance / time; }
};

// The field state as the notebook writes it: "desligado", "para cima",
// "para baixo"; and back (false for any other text).
const char* field_name(int field);
bool field_from_name(const std::string& name, int& field);

// The direction as the notebook writes it: "sobe", "desce"; and back.
const char* direction_name(int direction);
bool direction_from_name(const std::string& name, int& direction);

// The largest distance a drop can be timed over: the height of the region.
const double MAX_DISTANCE = 5;  // mm

// A distance as typed: a number in (0, 5] mm, with a decimal comma or point.
bool read_distance(const std::string& text, double& mm);

#endif
