// What stands at a path: lets callers tell a missing file from one they may not touch.
#include <sys/stat.h>

#include "platform.h"

int FileType(const std::string& name) {
  struct stat st;
  if (stat(name.c_str(), &st) != 0) return 0;
  if (S_ISDIR(st.st_mode)) return 2;
  return 1;
}
