// The encodings of the CSV files a spreadsheet saves, turned into UTF-8, the
// only text the notebook keeps and writes.
//
// A spreadsheet in a Portuguese locale on Windows saves CSV in Windows-1252
// ("Ação" as the bytes 41 E7 E3 6F); asked for Unicode it
// saves UTF-16 with a byte-order mark. Both are converted whole when a file
// is imported; a text that is valid UTF-8 is never touched.
#ifndef APP_NOTEBOOK_TEXT_ENCODING_H
#define APP_NOTEBOOK_TEXT_ENCODING_H

#include <string>

// What a file's bytes were.
enum Text_Encoding {
  TEXT_UTF8,          // valid UTF-8 (with or without its mark): as it was
  TEXT_UTF16_LE,      // UTF-16 with its mark FF FE
  TEXT_UTF16_BE,      // UTF-16 with its mark FE FF
  TEXT_WINDOWS_1252,  // not valid UTF-8: each byte read as Windows-1252
};

// Whether `text` is valid UTF-8 (no overlong forms, no surrogates, nothing
// above U+10FFFF).
bool valid_utf8(const std::string& text);

// Turns `bytes` into UTF-8 in place and says what they were. UTF-16 goes by
// its mark (its unpaired surrogates become U+FFFD); any other text that is
// not valid UTF-8 is read as Windows-1252, whose five unassigned bytes
// become the control characters of the same number, so that nothing is
// lost. The result is always valid UTF-8; a UTF-8 mark stays.
Text_Encoding to_utf8(std::string& bytes);

// The valid UTF-8 form of a text that may hold stray bytes: valid
// sequences stay, every other byte is read as Windows-1252 (a line of an
// autosave file that an older version wrote with a group in that encoding).
std::string repaired_utf8(const std::string& text);

// The encoding's name as the student reads it ("Windows-1252", "UTF-16").
const char* encoding_name(Text_Encoding encoding);

#endif
