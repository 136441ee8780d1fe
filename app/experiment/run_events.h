// What happens in a run of the experiment, told to whoever listens.
//
// The spray, the motion step, the X-ray button and the restart publish
// what they have just done; the measurement notebook, the X-ray button's
// bookkeeping and tests listen. The experiment names none of them: each
// listener subscribes itself, and is called in the order of subscription.
// The list is the application's (run_events in app_state.h).
#ifndef APP_EXPERIMENT_RUN_EVENTS_H
#define APP_EXPERIMENT_RUN_EVENTS_H

#include <utility>
#include <vector>

struct Run_Event {
  enum Kind {
    SPRAYED,    // a spray made a new population and drew it
    STEPPED,    // a motion step drew the drops, moved or found all at rest
    PULSED,     // an X-ray pulse acted on the drops in view
    RESTARTED,  // "Reiniciar" stopped the run and emptied the view
    REDRAWN,    // the drops were drawn again where they are (a new scale, a new selection)
  };
  Kind kind;

  // STEPPED: whether the step moved the drops (false for the step that
  // found every drop at rest, which ends the run), and the field direction,
  // oil density (g/cm^3) and plate voltage (V) it moved them under.
  bool moved;
  int field;
  double density;
  double voltage;

  explicit Run_Event(Kind k, bool moved_ = false, int field_ = 0, double density_ = 0, double voltage_ = 0)
      : kind(k), moved(moved_), field(field_), density(density_), voltage(voltage_) {}
};

class Run_Events {
public:
  using Listener = void (*)(const Run_Event& event, void* data);

  // Adds `listener`, called with `data`; a pair already listening is not
  // added again, so a part that subscribes whenever it is set up hears each
  // event once.
  void listen(Listener listener, void* data = nullptr);
  // Removes the pair; nothing when it does not listen.
  void forget(Listener listener, void* data = nullptr);
  // Whether the pair listens.
  bool listening(Listener listener, void* data = nullptr) const;

  // Calls every listener with `event`. A listener may subscribe or remove
  // listeners (itself included) while it is called: one added then hears
  // the next event, not this one; one removed is not called again, even
  // later in this publish. Allocates nothing unless a listener is added:
  // the motion step publishes 100 times a second.
  void publish(const Run_Event& event);

private:
  void compact();

  // A removed pair is blanked (null listener) while a publish walks the
  // list, and erased once the outermost publish is over.
  std::vector<std::pair<Listener, void*>> listeners_;
  int publishing_ = 0;
};

#endif
