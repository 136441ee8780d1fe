// The notebook's file format, for the autosave file and the export alike.
//
// UTF-8 with a byte-order mark (so that a spreadsheet takes it for UTF-8 and
// shows the accents), one header row in Portuguese, then one row per
// measurement; fields separated by semicolons, numbers with a decimal comma,
// so that a spreadsheet in a Portuguese locale reads them as numbers. Each
// line ends with a line feed. Numbers are written with the fewest digits
// that read back exactly, so a file read back gives the same rows.
//
//   sessão;borrifada;gota;campo;densidade (g/cm³);tensão (V);distância (mm);sentido;tempo (s);velocidade (mm/s)
//   2026-12-17 14:30:05;3;7;desligado;1,065;299,5;1;desce;22,27;0,04490345756...
#ifndef APP_NOTEBOOK_CSV_H
#define APP_NOTEBOOK_CSV_H

#include "app/notebook/measurement.h"

#include <string>
#include <vector>

// The byte-order mark that opens every file.
extern const char CSV_BOM[];
// The header row, without its line feed.
extern const char CSV_HEADER[];

// One row as a line, with its line feed. The session goes through
// formula_safe(): one of the form the program writes (see read_csv_line)
// is written as it is.
std::string csv_line(const Measurement& row);

// A text field as a spreadsheet must take it: text that a spreadsheet would
// run as a formula (it begins with =, +, -, @, a tab or a carriage return)
// gets a leading apostrophe, which makes it plain text. Other text is
// returned as it is.
std::string formula_safe(const std::string& text);

// A whole file: mark, header, rows.
std::string csv_document(const std::vector<Measurement>& rows);

// Reads one line (without its line feed; a carriage return before it is
// ignored). True with the row filled when the line is a well-formed row:
// ten fields, a session of the form the program writes
// ("AAAA-MM-DD hh:mm:ss"), known names, finite numbers, a spray and drop
// from 1, a distance in (0, 5] mm, a positive time, and a velocity that
// agrees with distance, direction and time.
bool read_csv_line(const std::string& line, Measurement& row);

// What reading a whole file gave.
struct Csv_Contents {
  std::vector<Measurement> rows;
  // Lines that were neither a row, nor the header, nor empty, exactly as
  // they stood (a line cut short by a crash, or damaged). Kept so that a
  // rewrite of the file does not lose them.
  std::vector<std::string> damaged;
  // False when the last line has no line feed: it was cut short while being
  // written (it is still read as a row when it is whole and consistent).
  bool ends_with_newline;
};
Csv_Contents read_csv(const std::string& contents);

#endif
