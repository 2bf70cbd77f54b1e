// Binary files by handle over plain POSIX descriptors: nothing is buffered, so a
// failed write leaves the file as it was and never truncates it.
#include "platform.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct OpenedFile {
  int fd = -1;
  bool write_failed = false;
};

// Index = handle - 1; closed slots keep fd -1 and are reused.
std::vector<OpenedFile> files;
std::string last_error;

void NoteErrno() { last_error = std::strerror(errno); }

int Open(const std::string& name, int flags) {
  const int fd = ::open(name.c_str(), flags | O_CLOEXEC, 0644);
  if (fd < 0) {
    NoteErrno();
    return 0;
  }
  for (size_t i = 0; i < files.size(); ++i) {
    if (files[i].fd < 0) {
      files[i] = OpenedFile{fd, false};
      return static_cast<int>(i) + 1;
    }
  }
  files.push_back(OpenedFile{fd, false});
  return static_cast<int>(files.size());
}

OpenedFile* Find(int handle) {
  if (handle < 1 || handle > static_cast<int>(files.size()) || files[handle - 1].fd < 0) {
    last_error = "not an open file";
    return nullptr;
  }
  return &files[handle - 1];
}

// Reads up to `size` bytes, stopping early only at the end of the file.
ssize_t ReadFully(int fd, unsigned char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

// Returns 0 or the errno of the failure; a write that takes nothing counts as a full disk.
int WriteFully(int fd, const unsigned char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    done += static_cast<size_t>(n);
  }
  return 0;
}

}  // namespace

int ReadFile(const std::string& name) { return Open(name, O_RDONLY); }

int OpenFile(const std::string& name, int read, int write) {
  if (read && write) return Open(name, O_RDWR);
  if (write) return Open(name, O_WRONLY);
  return Open(name, O_RDONLY);
}

int CreateNewFile(const std::string& name) { return Open(name, O_RDWR | O_CREAT | O_EXCL); }

int ReadShort(int file) {
  OpenedFile* f = Find(file);
  if (!f) return 0;
  unsigned char bytes[2] = {0, 0};
  if (ReadFully(f->fd, bytes, 2) < 0) {
    NoteErrno();
    return 0;
  }
  return bytes[0] | (bytes[1] << 8);
}

void WriteShort(int file, int value) {
  OpenedFile* f = Find(file);
  if (!f) return;
  const unsigned char bytes[2] = {static_cast<unsigned char>(value & 0xFF),
                                  static_cast<unsigned char>((value >> 8) & 0xFF)};
  if (const int error = WriteFully(f->fd, bytes, 2)) {
    last_error = std::strerror(error);
    f->write_failed = true;
  }
}

int CloseFile(int file) {
  OpenedFile* f = Find(file);
  if (!f) return 0;
  bool ok = !f->write_failed;
  if (::close(f->fd) != 0) {
    NoteErrno();
    ok = false;
  }
  f->fd = -1;
  return ok ? 1 : 0;
}

std::string FileError() { return last_error; }

int FileType(const std::string& name) {
  struct stat st;
  if (stat(name.c_str(), &st) != 0) return 0;
  return S_ISDIR(st.st_mode) ? 2 : 1;
}
