#include "app/notebook/recording.h"

#include "app/notebook/stopwatch.h"

#include <cmath>
#include <string>

namespace {

// Whether the timed drop's real travel rules out the distance typed. A
// travel that is not a number (a drop thrown out by absurd inputs) rules
// out every distance. The limits hold as a student reads them: 1,1 typed
// for a travel of exactly 1 mm is 10 % off, not a rounding error more.
bool miscounted(double distance, double travel) {
  const double off = std::fabs(distance - std::fabs(travel)) - 1e-9;
  return !(off <= DISTANCE_TOLERANCE_MM || off <= DISTANCE_TOLERANCE * std::fabs(travel));
}

std::string drop_name(int spray, int drop) {
  return "gota " + std::to_string(drop) + " da borrifada " + std::to_string(spray);
}

}  // namespace

std::string check_recording(const Recording_Request& r, const Stopwatch& stopwatch, Measurement& row) {
  if (r.spray <= 0 || r.drop <= 0) return "Nenhuma gota escolhida: clique numa gota na janela do experimento.";
  if (stopwatch.running()) return "Pare o cronômetro antes de registrar.";
  if (stopwatch.steps() == 0) return "O cronômetro marca 0,00 s: meça o tempo da gota antes de registrar.";
  double distance;
  if (!read_distance(r.distance, distance))
    return "A distância deve ser um número maior que 0 e no máximo 5 (mm), por exemplo 1,0.";
  // Inputs beyond reason ("nan", "inf") move the drops for one step at
  // most; such a row could not even be written as a number.
  if (!std::isfinite(stopwatch.density()) || !std::isfinite(stopwatch.voltage()))
    return "A densidade ou a tensão desta corrida não é um número: reinicie com valores válidos.";
  if (stopwatch.field_changed())
    return "O campo mudou enquanto o cronômetro corria: zere o cronômetro e meça de novo.";
  if (stopwatch.run_changed())
    return "O cronômetro correu durante mais de uma borrifada: zere o cronômetro e meça de novo.";
  // With the field off the charge plays no part: a pulse changes nothing
  // that the timing measures.
  if (stopwatch.pulse_changed() && stopwatch.field() != 0)
    return "Um pulso de raios X atingiu as gotas enquanto o cronômetro corria, e a carga pode ter mudado: zere "
           "o cronômetro e meça de novo.";
  if (stopwatch.model_changed())
    return "As configurações do professor mudaram enquanto o cronômetro corria: zere o cronômetro e meça de novo.";
  if (stopwatch.spray() != r.spray)
    return "O tempo foi medido na borrifada " + std::to_string(stopwatch.spray()) +
           ", e a gota escolhida é da borrifada " + std::to_string(r.spray) + ".";
  if (stopwatch.timed_spray() == 0)
    return "O cronômetro começou a contar antes de a gota ser escolhida: zere o cronômetro e meça de novo.";
  if (stopwatch.drop_changed())
    return "Outra gota foi escolhida enquanto o cronômetro corria: zere o cronômetro e meça de novo.";
  if (stopwatch.timed_spray() != r.spray || stopwatch.timed_drop() != r.drop)
    return "O tempo é da " + drop_name(stopwatch.timed_spray(), stopwatch.timed_drop()) +
           ", e a escolhida agora é a " + drop_name(r.spray, r.drop) +
           ": escolha de novo aquela gota, ou zere o cronômetro e meça esta.";
  const int moved = stopwatch.direction();
  if (moved != 0 && moved != r.direction)
    return std::string("O sentido não confere: a gota ") + (moved == MOVES_DOWN ? "desceu" : "subiu") +
           " enquanto o cronômetro corria. Marque \"" + direction_name(moved) + "\".";
  if (miscounted(distance, stopwatch.travel()))
    return "A distância não confere com o caminho que a gota fez enquanto o cronômetro corria: conte de novo "
           "as linhas da grade que ela cruzou (elas estão a 1 mm uma da outra).";

  row.session = r.session;
  row.spray = r.spray;
  row.drop = r.drop;
  row.field = stopwatch.field();
  row.density = stopwatch.density();
  row.voltage = stopwatch.voltage();
  row.distance = distance;
  row.direction = r.direction < 0 ? MOVES_UP : MOVES_DOWN;
  row.time = stopwatch.seconds();
  row.pulses = stopwatch.pulses();
  row.model = stopwatch.model();
  return "";
}
