// The one place that remembers why the last LoadImage/LoadAnimImage/LoadSound failed, and
// words the faults that every kind of asset file shares.
#include "load_error.h"
#include "platform.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <unistd.h>

namespace {

std::string last_load_error;

// Relative names are relative to the program's folder, which is the working directory.
std::string FullPath(const std::string& file) {
  if (!file.empty() && file[0] == '/') return file;
  char folder[PATH_MAX];
  if (getcwd(folder, sizeof folder) == nullptr) return file;
  const std::string base = folder;
  return base + (base.back() == '/' ? "" : "/") + file;
}

}  // namespace

void SetLoadError(const std::string& file, const std::string& why) {
  last_load_error = FullPath(file) + ": " + why;
}

std::string FileFault(int error) {
  return error == ENOENT ? "file not found" : std::strerror(error);
}

std::string LoadError() { return last_load_error; }
