// The notebook's stopwatch, which measures the experiment's own time.
//
// It advances by 0.01 s for every motion step the experiment actually takes
// while it runs, never by the wall clock: a slow or busy computer that takes
// fewer steps per second slows the drops and the stopwatch alike, so the
// measured velocities stay those of the model. With no run in progress it
// stands still even when started.
//
// It also notes the conditions of the steps it counted (field, spray,
// density, voltage, X-ray pulses, the model in force), so that a time
// taken across a change of the field, across two sprays, across a change of
// the drops' charges or of the model can be refused when it is recorded;
// and it watches the
// selected drop: a timing belongs to the drop that was selected when it
// began to count, and the stopwatch adds up how far that drop really went,
// so that the notebook can check what the student records against it.
#ifndef APP_NOTEBOOK_STOPWATCH_H
#define APP_NOTEBOOK_STOPWATCH_H

#include "app/model/model_options.h"

#include <cmath>

// The drop selected in the experiment, as the stopwatch is told of it: at
// every motion step, and whenever the selection changes.
struct Drop_Sighting {
  int spray = 0;   // the drop's spray; 0 when no drop is selected
  int drop = 0;    // its number within the spray, from 1
  double y = NAN;  // its height now, mm

  // Whether both name the same drop (or both none).
  bool same_drop(const Drop_Sighting& o) const { return spray == o.spray && drop == o.drop; }
};

// The conditions of one motion step that a timing must keep throughout.
struct Step_Conditions {
  int field;            // as field_direction: -1 up, 0 off, +1 down
  double density;       // the density input, g/cm^3
  double voltage;       // the voltage input, V
  int spray;            // the spray's number
  int pulses;           // X-ray pulses the spray's drops have had: their charge state
  Model_Options model;  // the teacher's options in force
};

class Stopwatch {
public:
  // Stopped at 0 s, no drop selected.
  Stopwatch();

  // Whether it counts the steps taken.
  bool running() const { return running_; }
  // Starts counting from the present reading.
  void start() { running_ = true; }
  // Stops, keeping the reading.
  void stop() { running_ = false; }
  void toggle() { running_ = !running_; }
  // Stops and goes back to 0 s, forgetting the conditions seen and the
  // timed drop (but not where the selected drop is).
  void reset();

  // The selection changed, or a step moved the drops without being counted
  // (the stopwatch stopped, or the step that ended the run): the selected
  // drop is now this one, here.
  void see(const Drop_Sighting& selected);

  // One motion step was taken under these conditions, after which the
  // selected drop is `selected`. Counted only while running; the drop is
  // seen either way.
  void step(const Step_Conditions& conditions, const Drop_Sighting& selected = {});
  // The same, for a step before any X-ray pulse, under the clean model.
  void step(int field, double density, double voltage, int spray, const Drop_Sighting& selected = {}) {
    step({field, density, voltage, spray, 0, Model_Options()}, selected);
  }

  // The reading: whole steps, and seconds (steps / 100, the nearest double
  // to the two-decimal reading).
  int steps() const { return steps_; }
  double seconds() const { return steps_ / 100.0; }

  // Conditions of the first counted step; meaningful once steps() > 0.
  int field() const { return conditions_.field; }
  double density() const { return conditions_.density; }
  double voltage() const { return conditions_.voltage; }
  int spray() const { return conditions_.spray; }
  int pulses() const { return conditions_.pulses; }
  const Model_Options& model() const { return conditions_.model; }
  // A later counted step had another field than the first.
  bool field_changed() const { return field_changed_; }
  // A later counted step belonged to another spray or had other inputs.
  bool run_changed() const { return run_changed_; }
  // A later counted step came after another X-ray pulse: the drops'
  // charges may have changed while the stopwatch counted.
  bool pulse_changed() const { return pulse_changed_; }
  // A later counted step had other model options.
  bool model_changed() const { return model_changed_; }

  // The drop the timing belongs to: the one selected at the first counted
  // step (spray 0: none was). Meaningful once steps() > 0.
  int timed_spray() const { return timed_.spray; }
  int timed_drop() const { return timed_.drop; }
  // A later counted step found another drop selected (or none).
  bool drop_changed() const { return drop_changed_; }
  // How far the timed drop went during the counted steps, mm, positive
  // downwards like the experiment's velocities.
  double travel() const { return travel_; }
  // Which way it went: MOVES_DOWN, MOVES_UP (measurement.h), or 0 when it
  // did not move or no drop is timed.
  int direction() const;

private:
  bool running_;
  int steps_;
  Step_Conditions conditions_;  // of the first counted step
  bool field_changed_;
  bool run_changed_;
  bool pulse_changed_;
  bool model_changed_;
  Drop_Sighting seen_;   // the selected drop, where it was last seen
  Drop_Sighting timed_;  // the drop the timing belongs to
  bool drop_changed_;
  double travel_;
};

#endif
