/*
 * Turns system error codes into the short Portuguese reasons the program shows. On Windows,
 * errno_of_windows_error first folds many Windows codes onto the few errno values named here, so
 * both systems give the same words for the same trouble.
 */
#include "app/platform/system_error.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#endif

std::string system_error_text(int code) {
  switch (code) {
    case EACCES:
    case EPERM:
      return "sem permissão";
    case ENOENT:
      return "não existe";
    case ENOSPC:
      return "o disco está cheio";
#ifdef EDQUOT
    case EDQUOT:
      return "a cota de disco acabou";
#endif
    case EROFS:
      return "o disco só permite leitura";
    case EISDIR:
      return "é uma pasta, não um arquivo";
    case ENOTDIR:
      return "uma parte do caminho não é uma pasta";
    case ENAMETOOLONG:
      return "o nome é longo demais";
    case EIO:
      return "erro de entrada e saída no disco";
    case ELOOP:
      return "links simbólicos em círculo";
    case EEXIST:
      return "já existe";
    case EBUSY:
      return "o arquivo está em uso por outro programa";
    case EINVAL:
      return "o nome não é válido";
    default:
      // Any other code gets the C library's own text for it, in whatever language the library
      // gives.
      return std::strerror(code);
  }
}

#ifdef _WIN32

int errno_of_windows_error(unsigned long code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_DRIVE:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
    case ERROR_CANNOT_MAKE:
      return EACCES;
    // Sharing and lock violations all become EBUSY, which folder_lock and durable_file test to
    // tell a file in use from other failures.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
      return EBUSY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_NO_UNICODE_TRANSLATION:
      return EINVAL;
    case ERROR_CANT_RESOLVE_FILENAME:
      return ELOOP;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
      return EIO;
    default:
      // Zero is no errno value, so callers can tell an unmapped code apart: ERROR_NOT_READY, for
      // one, ends up as "erro <code> do Windows".
      return 0;
  }
}

std::string last_windows_error_text() {
  const DWORD code = GetLastError();
  const int e = errno_of_windows_error(code);
  // A code without a reason of its own is given as the number, which the
  // system's documentation explains.
  return e ? system_error_text(e) : "erro " + std::to_string(code) + " do Windows";
}

#endif
