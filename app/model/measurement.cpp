/*
 * Turns field states and drop directions into the notebook's words and back, and reads a typed
 * distance.
 */
#include "app/model/measurement.h"

#include "app/model/decimal.h"

const char* field_name(int field) { return field < 0 ? "para cima" : field > 0 ? "para baixo" : "desligado"; }

bool field_from_name(const std::string& name, int& field) {
  // Tries each state -1, 0, +1, so only exactly what field_name writes is accepted; on no match
  // `field` is left unchanged.
  for (int f = -1; f <= 1; f++)
    if (name == field_name(f)) {
      field = f;
      return true;
    }
  return false;
}

const char* direction_name(int direction) { return direction < 0 ? "sobe" : "desce"; }

bool direction_from_name(const std::string& name, int& direction) {
  for (int d : {MOVES_UP, MOVES_DOWN})
    if (name == direction_name(d)) {
      direction = d;
      return true;
    }
  return false;
}

bool read_distance(const std::string& text, double& mm) {
  double v;
  // The negated test also rejects a not-a-number reading; `mm` changes only on success.
  if (!read_decimal(text, v) || !(v > 0 && v <= MAX_DISTANCE)) return false;
  mm = v;
  return true;
}
