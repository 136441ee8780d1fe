/*
 * Converts between the program's UTF-8 texts and the UTF-16 that the wide Windows calls take. Each
 * conversion calls the system twice: once to learn the length, then again to fill a string of that
 * size.
 */
#include "app/platform/utf16.h"

#ifdef _WIN32

#include <windows.h>

std::wstring utf16_of(const std::string& utf8) {
  if (utf8.empty()) return std::wstring();
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), nullptr, 0);
  // MB_ERR_INVALID_CHARS makes the count fail on a byte sequence that is not UTF-8, so the whole
  // text gives "" rather than a text with one character replaced.
  if (n <= 0) return std::wstring();
  std::wstring wide(size_t(n), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), &wide[0], n);
  return wide;
}

std::wstring utf16_path(const std::string& utf8) {
  const std::wstring path = utf16_of(utf8);
  // For example, a 300-character relative path is made full here and prefixed, while a
  // 100-character one goes through as it is.
  if (path.size() < 248 || path.compare(0, 4, L"\\\\?\\") == 0) return path;
  // The prefix turns off the system's own reading of the path (a "/" taken
  // as a separator, "..", the current folder): GetFullPathNameW does it first.
  DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (n == 0) return path;
  std::wstring full(n, L'\0');
  n = GetFullPathNameW(path.c_str(), n, &full[0], nullptr);
  // Asked with no buffer, the call counts the terminating null; filled, it does not. A result at
  // least the buffer's size is the size it would need, so the path is used as given.
  if (n == 0 || n >= full.size()) return path;
  full.resize(n);
  // For a UNC path the two leading backslashes are dropped, so \\server\share becomes
  // \\?\UNC\server\share.
  if (full.compare(0, 2, L"\\\\") == 0) return L"\\\\?\\UNC\\" + full.substr(2);  // \\server\share
  return L"\\\\?\\" + full;
}

std::string utf8_of(const std::wstring& utf16) {
  if (utf16.empty()) return std::string();
  const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), nullptr, 0, nullptr, nullptr);
  if (n <= 0) return std::string();
  std::string utf8(size_t(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), int(utf16.size()), &utf8[0], n, nullptr, nullptr);
  return utf8;
}

#endif
