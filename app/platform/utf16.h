// Text for the wide-character calls of Windows. The program's texts and
// paths are UTF-8 everywhere, as the toolkit's are; the system's own calls
// take UTF-16, and its narrow calls and getenv() read bytes in a code page
// that is not UTF-8. The platform files convert at each call, and nothing
// else in the program sees a wide character.
//
// Windows only: on other systems this header declares nothing.
#ifndef APP_PLATFORM_UTF16_H
#define APP_PLATFORM_UTF16_H

#ifdef _WIN32

#include <string>

// The UTF-16 form of a UTF-8 text. A text that is not UTF-8 gives "", which
// no call takes as a file's name: a path with a broken character names no
// file, instead of one with a character replaced.
std::wstring utf16_of(const std::string& utf8);

// utf16_of() of a path, for the calls that open, make, rename or remove
// files. A path too long for the plain calls (260 characters, 248 for a
// folder) is made whole first, with the prefix that lets them take up to
// 32767 characters (\\?\), so that any name the disk allows can be used.
std::wstring utf16_path(const std::string& utf8);

// The UTF-8 form of a UTF-16 text (the system's names of files and
// folders, its environment); unpaired surrogates become U+FFFD.
std::string utf8_of(const std::wstring& utf16);

#endif

#endif
