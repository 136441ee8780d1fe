// The rules for recording a timing in the notebook.
#ifndef APP_NOTEBOOK_RECORDING_H
#define APP_NOTEBOOK_RECORDING_H

#include "app/model/measurement.h"

#include <string>

class Stopwatch;

// What the student asks to record, besides the stopwatch's reading.
struct Recording_Request {
  int spray;             // the selected drop's spray; 0 when no drop is selected
  int drop;              // the selected drop's number within its spray, from 1
  std::string distance;  // the distance as typed, mm
  int direction;         // MOVES_DOWN or MOVES_UP, as the student chose
  std::string session;   // the session the row belongs to
};

// How far a typed distance may be from the timed drop's real travel before
// the record is refused: more than both of these apart is a miscount. A
// distance 10 % off already puts about 5 % into the radius and more into
// the charge; a grid line miscounted is 100 % or 50 % off.
const double DISTANCE_TOLERANCE = 0.10;    // of the travel
const double DISTANCE_TOLERANCE_MM = 0.1;  // mm

// Checks a request against the stopwatch. When it can be recorded, fills
// `row` (conditions, X-ray pulses, model and time from the stopwatch) and
// returns "". Otherwise returns the message for the student, in
// Portuguese, and leaves `row` alone. Refused: no drop selected; the
// stopwatch still running; a time of 0; a distance that is not a number in
// (0, 5] mm; a density or voltage that is not a finite number; a field
// that changed while the stopwatch ran; a time taken across two sprays or
// changed inputs; a time taken with the field on across an X-ray pulse (the
// charge may have changed); a time taken across a change of the teacher's
// options; a time taken in
// another spray than the selected drop's; a time that began without the
// selected drop, or while another drop was selected; a direction against
// the drop's real motion; a distance too far from its real travel (the
// message does not tell the travel: the student counts again).
std::string check_recording(const Recording_Request& request, const Stopwatch& stopwatch, Measurement& row);

#endif
