/*
 * Maps an errno value to a short Portuguese reason a student reads; any code without a case of its
 * own falls back to the C library's strerror text.
 */
#include "app/notebook/system_error.h"

#include <cerrno>
#include <cstring>

std::string system_error_text(int code) {
  switch (code) {
    // Both permission errors share one wording.
    case EACCES:
    case EPERM:
      return "sem permissão";
    case ENOENT:
      return "não existe";
    case ENOSPC:
      return "o disco está cheio";
    case EDQUOT:
      return "a cota de disco acabou";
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
    default:
      return std::strerror(code);
  }
}
