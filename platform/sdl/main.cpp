// The program's entry: run from the folder that holds the program, so the assets are
// found beside it, then hand over to the game, which ends the process itself.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include "platform.h"

void MainRoutine();

int main() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  if (length <= 0) Fail(std::string("cannot find the program's folder: ") + std::strerror(errno));
  std::string folder(path, static_cast<size_t>(length));
  const size_t slash = folder.rfind('/');
  folder.erase(slash == 0 ? 1 : slash);
  if (chdir(folder.c_str()) != 0) Fail("cannot enter " + folder + ": " + std::strerror(errno));
  MainRoutine();
  End();
}
