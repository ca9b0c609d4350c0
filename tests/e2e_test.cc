// End-to-end cases: each directory under e2e/ runs the program once and compares its whole
// standard output, standard error and exit status with the files beside it.
//
// A case directory holds `args` (the arguments, one per line; the program runs in that
// directory), optionally `stdin` (bytes for standard input; otherwise standard input is empty),
// and the expected `stdout`, `stderr` and `status` (missing output files mean empty output).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Outcome {
  std::string out;
  std::string err;
  int status = -1;
};

// Runs the program in dir with args, feeding stdin_path (or /dev/null) and capturing both outputs
// in files, so that no pipe can fill up.
Outcome RunProgram(const fs::path& dir, const std::vector<std::string>& args, const fs::path& stdin_path) {
  fs::path out_path = fs::temp_directory_path() / ("solvard_e2e_out_" + std::to_string(getpid()));
  fs::path err_path = fs::temp_directory_path() / ("solvard_e2e_err_" + std::to_string(getpid()));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, stdin_path.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  std::vector<char*> argv;
  std::string program = SOLVARD_BINARY;
  std::string name = "solvard";
  argv.push_back(name.data());
  std::vector<std::string> owned = args;
  for (std::string& arg : owned) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  Outcome outcome;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    outcome.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  }
  posix_spawn_file_actions_destroy(&actions);
  outcome.out = ReadFile(out_path);
  outcome.err = ReadFile(err_path);
  fs::remove(out_path);
  fs::remove(err_path);
  return outcome;
}

class EndToEnd : public testing::TestWithParam<std::string> {};

TEST_P(EndToEnd, MatchesExpectedOutput) {
  fs::path dir = fs::path(SOLVARD_E2E_DIR) / GetParam();
  fs::path stdin_path = fs::exists(dir / "stdin") ? dir / "stdin" : fs::path("/dev/null");
  Outcome got = RunProgram(dir, Lines(ReadFile(dir / "args")), stdin_path);
  EXPECT_EQ(got.status, std::stoi(ReadFile(dir / "status")));
  EXPECT_EQ(got.out, ReadFile(dir / "stdout"));
  EXPECT_EQ(got.err, ReadFile(dir / "stderr"));
}

std::vector<std::string> CaseNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(SOLVARD_E2E_DIR))
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

INSTANTIATE_TEST_SUITE_P(Cases, EndToEnd, testing::ValuesIn(CaseNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
