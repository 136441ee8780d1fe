// The notebook's stopwatch, which measures the experiment's own time.
//
// It advances by 0.01 s for every motion step the experiment actually takes
// while it runs, never by the wall clock: a slow or busy computer that takes
// fewer steps per second slows the drops and the stopwatch alike, so the
// measured velocities stay those of the model. With no run in progress it
// stands still even when started.
//
// It also notes the conditions of the steps it counted (field, spray,
// density, voltage), so that a time taken across a change of the field or
// across two sprays can be refused when it is recorded.
#ifndef APP_NOTEBOOK_STOPWATCH_H
#define APP_NOTEBOOK_STOPWATCH_H

class Stopwatch {
public:
  // Stopped at 0 s.
  Stopwatch();

  // Whether it counts the steps taken.
  bool running() const { return running_; }
  // Starts counting from the present reading.
  void start() { running_ = true; }
  // Stops, keeping the reading.
  void stop() { running_ = false; }
  void toggle() { running_ = !running_; }
  // Stops and goes back to 0 s, forgetting the conditions seen.
  void reset();

  // One motion step was taken under these conditions (field as
  // field_direction, density and voltage of the inputs, the spray's number).
  // Counted only while running.
  void step(int field, double density, double voltage, int spray);

  // The reading: whole steps, and seconds (steps / 100, the nearest double
  // to the two-decimal reading).
  int steps() const { return steps_; }
  double seconds() const { return steps_ / 100.0; }

  // Conditions of the first counted step; meaningful once steps() > 0.
  int field() const { return field_; }
  double density() const { return density_; }
  double voltage() const { return voltage_; }
  int spray() const { return spray_; }
  // A later counted step had another field than the first.
  bool field_changed() const { return field_changed_; }
  // A later counted step belonged to another spray or had other inputs.
  bool run_changed() const { return run_changed_; }

private:
  bool running_;
  int steps_;
  int field_;
  double density_;
  double voltage_;
  int spray_;
  bool field_changed_;
  bool run_changed_;
};

#endif
