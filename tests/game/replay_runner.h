// Runs the replay tool as a separate process in a scratch folder holding the assets,
// and reads fields back out of its trace lines.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

struct ReplayRun {
  int status = -1;
  std::vector<std::string> lines;  // stdout, one trace line each
  std::string err;
};

class ReplayFolder {
 public:
  ReplayFolder() {
    namespace fs = std::filesystem;
    static int counter = 0;
    dir_ = fs::temp_directory_path() /
           ("morlavix-replay-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy(fs::path(MORLAVIX_SOURCE_DIR) / "graphics", dir_ / "graphics");
    fs::copy(fs::path(MORLAVIX_SOURCE_DIR) / "sounds", dir_ / "sounds");
  }
  ~ReplayFolder() { std::filesystem::remove_all(dir_); }

  const std::filesystem::path& dir() const { return dir_; }

  void WriteFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string ReadFile(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  ReplayRun Run(const std::string& script, const std::string& extra = "") const {
    WriteFile("script.keys", script);
    return Start("--dir '" + dir_.string() + "' " + extra + " '" + (dir_ / "script.keys").string() +
                 "'");
  }

  // The tool started in this folder with `args` as they stand (shell words, redirections).
  // Its standard output goes to `out`, read back only when that is left to the default.
  ReplayRun Start(const std::string& args, std::string out = "") const {
    bool read_out = out.empty();
    if (read_out) out = (dir_ / "out.txt").string();
    std::string err = (dir_ / "err.txt").string();
    std::string cmd = "cd '" + dir_.string() + "' && '" + MORLAVIX_BINARY_DIR +
                      "/morlavix-replay' " + args + " >'" + out + "' 2>'" + err + "'";
    ReplayRun run;
    int rc = std::system(cmd.c_str());
    run.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    std::ifstream in(read_out ? out : "");
    for (std::string line; std::getline(in, line);) run.lines.push_back(line);
    run.err = ReadFile("err.txt");
    return run;
  }

 private:
  std::filesystem::path dir_;
};

// The integer value of a top-level field of a trace line.
inline long long Field(const std::string& line, const std::string& name) {
  std::smatch m;
  if (!std::regex_search(line, m, std::regex("\"" + name + "\":(-?[0-9]+)"))) {
    ADD_FAILURE() << "no field " << name << " in " << line.substr(0, 200);
    return 0;
  }
  return std::stoll(m[1]);
}

// The raw JSON of a top-level array field ("texts", "sounds", "dudes").
inline std::string ArrayField(const std::string& line, const std::string& name) {
  std::size_t start = line.find("\"" + name + "\":[");
  if (start == std::string::npos) return "";
  start += name.size() + 3;  // the opening bracket
  int depth = 0;
  for (std::size_t i = start; i < line.size(); i++) {
    if (line[i] == '[') depth++;
    if (line[i] == ']' && --depth == 0) return line.substr(start, i - start + 1);
  }
  return "";
}
