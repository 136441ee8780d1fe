// The notebook's file format, for the autosave file and the export alike.
//
// UTF-8 with a byte-order mark (so that a spreadsheet takes it for UTF-8 and
// shows the accents), one header row in Portuguese, then one row per
// measurement; fields separated by semicolons, numbers with a decimal comma,
// so that a spreadsheet in a Portuguese locale reads them as numbers. Each
// line ends with a line feed. Numbers are written with the fewest digits
// that read back exactly, so a file read back gives the same rows.
//
//   grupo;sessão;borrifada;gota;campo;densidade (g/cm³);tensão (V);distância (mm);sentido;tempo (s);pulsos;modelo;velocidade (mm/s)
//   ;2026-12-17 14:30:05;3;7;desligado;1,065;299,5;1;desce;22,27;0;v1;0,04490345756...
//   grupo 3;2026-12-17 14:30:41;1;2;para cima;1,065;299,5;0,5;sobe;9,81;2;v1 browniano;-0,05096839959...
//
// The group is empty for rows recorded on the computer that wrote the file,
// and names where an imported row came from. "pulsos" counts the X-ray
// pulses the drop had had (its charge state), "modelo" is the text of the
// teacher's options it moved under (app/model/model_options.h).
//
// Columns are found by their title in the header, not by their place, so
// that files written by other versions of the program read too:
// - a column the file lacks takes its default value when it may be missing
//   (files written before the group column read with the group empty,
//   those before the pulse and model columns with no pulse and the clean
//   model); a
//   line that lacks one of the columns every version wrote is no header;
// - a column this version does not know is skipped on purpose: a later
//   version's file reads, without what only that version knows (and a
//   rewrite or an export writes this version's columns);
// - a header may come again further down (files joined, or an older
//   autosave file to which this version goes on appending): it applies to
//   the lines after it. Lines before any header are read as this version
//   writes them.
//
// Adding a column (a setting of the model kept with each row, say) takes a
// member of Measurement whose default is what the rows of older files
// mean, and one entry in the column table of csv.cpp, which may be missing,
// placed before "velocidade (mm/s)". The velocity stays the last column:
// it is derived from the columns before it, so a line cut short or altered
// does not read as a row.
#ifndef APP_NOTEBOOK_CSV_H
#define APP_NOTEBOOK_CSV_H

#include "app/model/measurement.h"

#include <string>
#include <vector>

// The byte-order mark that opens every file.
extern const char CSV_BOM[];
// The header row this version writes, without its line feed.
extern const char CSV_HEADER[];

// One row as a line, with its line feed. The group and the session go
// through formula_safe(): a session of the form the program writes (see
// read_csv_line) is written as it is.
std::string csv_line(const Measurement& row);

// A text field as a spreadsheet must take it: text that a spreadsheet would
// run as a formula (it begins with =, +, -, @, a tab or a carriage return)
// gets a leading apostrophe, which makes it plain text. Other text is
// returned as it is.
std::string formula_safe(const std::string& text);

// A whole file: mark, header, rows.
std::string csv_document(const std::vector<Measurement>& rows);

// Reads one line written as this version writes them (without its line
// feed; a carriage return before it is ignored). True with the row filled
// when the line is a well-formed row: every column, a session of the form
// the program writes ("AAAA-MM-DD hh:mm:ss"), known names, finite numbers,
// a spray and drop from 1, a distance in (0, 5] mm, a positive time, a
// pulse count from 0, a model text that reads (read_model_options), a
// velocity that agrees with distance, direction and time, and a group
// that is empty or a short printable text.
bool read_csv_line(const std::string& line, Measurement& row);

// What reading a whole file gave.
struct Csv_Contents {
  std::vector<Measurement> rows;
  // Lines that were neither a row, nor a header, nor empty, exactly as
  // they stood (a line cut short by a crash, or damaged). Kept so that a
  // rewrite of the file does not lose them.
  std::vector<std::string> damaged;
  // Header lines met.
  int headers;
  // False when the last line has no line feed: it was cut short while being
  // written (it is still read as a row when it is whole and consistent).
  bool ends_with_newline;
  // Whether a row appended now would be read as this version writes it:
  // false when the last header is another version's.
  bool own_layout;
};
Csv_Contents read_csv(const std::string& contents);

// Whether the line (without its line feed) is a notebook's header, this
// version's or another's: it names every column that every version wrote.
bool is_csv_header(const std::string& line);

#endif
