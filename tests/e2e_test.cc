// End-to-end cases: each directory under e2e/ runs the program once and compares its whole
// standard output, standard error and exit status with the files beside it. The tests after the
// case table need what a directory cannot hold: a second run, a failing stream, a large input.
//
// A case directory holds `args` (the arguments, one per line; the program runs in that
// directory), optionally `stdin` (bytes for standard input; otherwise standard input is empty),
// and the expected `stdout`, `stderr` and `status` (missing output files mean empty output).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "dialects/dialect.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A path in the temporary directory that no other run of this test program uses.
fs::path TempPath(const std::string& name) {
  return fs::temp_directory_path() / ("solvard_e2e_" + name + "_" + std::to_string(getpid()));
}

// One run of the program: where it runs, its arguments and its standard streams.
struct Invocation {
  Invocation(fs::path dir, std::vector<std::string> args)
      : dir(std::move(dir)), args(std::move(args)) {}

  fs::path dir;
  std::vector<std::string> args;
  fs::path stdin_path = "/dev/null";
  int stdin_fd = -1;     // when set, standard input is this descriptor instead of stdin_path
  fs::path stdout_path;  // when set, standard output goes there instead of being captured
  int stdout_fd = -1;    // when set, standard output is this descriptor and is not captured
};

struct Outcome {
  std::string out;
  std::string err;
  int status = -1;
};

// A program started and not yet waited for, with the files that capture its outputs.
struct Started {
  pid_t pid = -1;
  fs::path out_path;  // empty when standard output is not captured
  fs::path err_path;
};

// Starts the program with its outputs captured in files, so that no pipe can fill up.
Started StartProgram(const Invocation& run) {
  Started started;
  if (run.stdout_path.empty() && run.stdout_fd < 0) started.out_path = TempPath("out");
  started.err_path = TempPath("err");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (run.stdin_fd >= 0)
    posix_spawn_file_actions_adddup2(&actions, run.stdin_fd, 0);
  else
    posix_spawn_file_actions_addopen(&actions, 0, run.stdin_path.c_str(), O_RDONLY, 0);
  if (run.stdout_fd >= 0)
    posix_spawn_file_actions_adddup2(&actions, run.stdout_fd, 1);
  else
    posix_spawn_file_actions_addopen(
        &actions, 1, (run.stdout_path.empty() ? started.out_path : run.stdout_path).c_str(),
        O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, started.err_path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addchdir_np(&actions, run.dir.c_str());
  std::vector<char*> argv;
  std::string program = SOLVARD_BINARY;
  std::string name = "solvard";
  argv.push_back(name.data());
  std::vector<std::string> owned = run.args;
  for (std::string& arg : owned) argv.push_back(arg.data());
  argv.push_back(nullptr);
  if (posix_spawn(&started.pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
    started.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return started;
}

// Waits for the program's end and collects its status and captured outputs.
Outcome FinishProgram(const Started& started) {
  Outcome outcome;
  if (started.pid > 0) {
    int wstatus = 0;
    waitpid(started.pid, &wstatus, 0);
    outcome.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  }
  if (!started.out_path.empty()) {
    outcome.out = ReadFile(started.out_path);
    fs::remove(started.out_path);
  }
  outcome.err = ReadFile(started.err_path);
  fs::remove(started.err_path);
  return outcome;
}

Outcome RunProgram(const Invocation& run) { return FinishProgram(StartProgram(run)); }

// Runs the program with standard input empty, its outputs captured and its address space bounded
// to `limit` bytes, which posix_spawn cannot set: the child sets it between fork and exec.
Outcome RunWithAddressSpaceLimit(const Invocation& run, rlim_t limit) {
  Started started;
  started.out_path = TempPath("out");
  started.err_path = TempPath("err");
  std::string program = SOLVARD_BINARY;
  std::vector<std::string> owned = run.args;
  owned.insert(owned.begin(), "solvard");
  std::vector<char*> argv;
  for (std::string& arg : owned) argv.push_back(arg.data());
  argv.push_back(nullptr);
  started.pid = fork();
  if (started.pid == 0) {
    // Only calls that are safe between fork and exec.
    const rlimit bound = {limit, limit};
    if (setrlimit(RLIMIT_AS, &bound) != 0 || chdir(run.dir.c_str()) != 0) _exit(127);
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(started.out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(started.err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
      _exit(127);
    execve(program.c_str(), argv.data(), environ);
    _exit(127);
  }
  return FinishProgram(started);
}

class EndToEnd : public testing::TestWithParam<std::string> {};

TEST_P(EndToEnd, MatchesExpectedOutput) {
  fs::path dir = fs::path(SOLVARD_E2E_DIR) / GetParam();
  fs::path stdin_path = fs::exists(dir / "stdin") ? dir / "stdin" : fs::path("/dev/null");
  Invocation run(dir, Lines(ReadFile(dir / "args")));
  run.stdin_path = stdin_path;
  Outcome got = RunProgram(run);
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

constexpr char kNoSpace[] = "solvard: write standard output: No space left on device\n";

// The feature files bundled in examples/, by name in sorted order.
std::vector<std::string> ExampleFiles() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(SOLVARD_EXAMPLES_DIR))
    if (entry.path().extension() == ".feature") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(EndToEndRun, DialectsPrintsTheCatalogueAndOneMoreLineFeed) {
  Outcome got = RunProgram(Invocation(SOLVARD_E2E_DIR, {"-dialects"}));
  EXPECT_EQ(got.status, 0);
  EXPECT_EQ(got.out, std::string(solvard::solvardDialects()) + "\n");
  EXPECT_EQ(got.err, "");
}

// A write that fails is reported once, whether it fails in the middle of the run (the JSON of
// calculator.feature is larger than the output buffer) or only at the final flush.
TEST(EndToEndRun, FailedWriteToStandardOutputEndsWithStatus1) {
  const std::vector<std::string> cases[] = {
      {"-version"},
      {"-dialects"},
      {"-json", "broken.feature"},
      {"-json", "calculator.feature"},
      {"calculator.feature", "broken.feature"},
  };
  for (const std::vector<std::string>& args : cases) {
    Invocation run(SOLVARD_EXAMPLES_DIR, args);
    run.stdout_path = "/dev/full";
    Outcome got = RunProgram(run);
    EXPECT_EQ(got.status, 1) << args[0];
    EXPECT_EQ(got.err, kNoSpace) << args[0];
  }
}

TEST(EndToEndRun, StandardInputThatCannotBeReadEndsWithStatus1) {
  Invocation run(SOLVARD_E2E_DIR, {"-json"});
  run.stdin_path = SOLVARD_E2E_DIR;  // reading a directory fails with EISDIR
  Outcome got = RunProgram(run);
  EXPECT_EQ(got.status, 1);
  EXPECT_EQ(got.out, "");
  EXPECT_EQ(got.err, "failed to parse Solvard: read standard input: Is a directory\n");
}

// The peer of a stream socket closes with bytes unread in its own queue, so that, once the frame
// sent before is read, the next read fails with ECONNRESET: the frame's output still comes out.
TEST(EndToEndRun, ReadFailureAfterAFrameFlushesItsOutputFirst) {
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
  const char frame[] = "\x05\x0a\x03\x0a\x01\x61";  // a source envelope with uri "a"
  ASSERT_EQ(write(pair[1], frame, sizeof frame - 1), ssize_t(sizeof frame - 1));
  ASSERT_EQ(write(pair[0], "x", 1), 1);  // left unread by pair[1]
  close(pair[1]);
  Invocation run(SOLVARD_E2E_DIR, {"-json", "-no-ast"});
  run.stdin_fd = pair[0];
  Outcome got = RunProgram(run);
  close(pair[0]);
  EXPECT_EQ(got.status, 1);
  EXPECT_EQ(got.out, "{\"source\":{\"uri\":\"a\"}}\n");
  EXPECT_EQ(got.err, "failed to parse Solvard: read standard input: Connection reset by peer\n");
}

TEST(EndToEndRun, BinaryOutputFedBackThroughStandardInputGivesTheSameBytes) {
  Outcome first = RunProgram(Invocation(SOLVARD_EXAMPLES_DIR, ExampleFiles()));
  ASSERT_EQ(first.status, 0);
  ASSERT_FALSE(first.out.empty());
  fs::path saved = TempPath("frames");
  WriteFile(saved, first.out);
  Invocation again(SOLVARD_EXAMPLES_DIR, {});
  again.stdin_path = saved;
  Outcome second = RunProgram(again);
  fs::remove(saved);
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.out, first.out);
  EXPECT_EQ(second.err, "");
}

// A line longer than the scanner holds is no located parse error: the attachments before it are
// written, then the run ends without reading the next path.
TEST(EndToEndRun, OverlongLineEndsTheRunAfterTheAttachmentsBeforeIt) {
  fs::path dir = TempPath("long");
  fs::create_directory(dir);
  WriteFile(dir / "long.feature", "hello\n" + std::string(65536, 'a') + "\n");
  Outcome got =
      RunProgram(Invocation(dir, {"-json", "-no-source", "long.feature", "missing.feature"}));
  fs::remove_all(dir);
  EXPECT_EQ(got.status, 1);
  EXPECT_EQ(got.out,
            "{\"attachment\":{\"source\":{\"uri\":\"long.feature\",\"location\":{\"line\":1,"
            "\"column\":1}},\"data\":\"(1:1): expected: #EOF, #Language, #TagLine, #FeatureLine, "
            "#Comment, #Empty, got 'hello'\"}}\n");
  const std::string prefix =
      "failed to parse Solvard: parse feature file: long.feature, unexpected error: ";
  EXPECT_EQ(got.err.substr(0, prefix.size()), prefix);
  EXPECT_TRUE(got.err.ends_with("token too long\n\n")) << got.err;
}

// Waits until the process sleeps or has ended: it has gone as far as it can without more input
// or more room for its output.
void WaitUntilBlockedOrEnded(pid_t pid) {
  for (;;) {
    std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    size_t name_end = stat.rfind(')');
    if (name_end == std::string::npos || name_end + 2 >= stat.size()) return;
    char state = stat[name_end + 2];
    if (state == 'S' || state == 'Z') return;
    sched_yield();
  }
}

// Standard streams that a parent left non-blocking answer EAGAIN while they have nothing to give
// or no room: the program waits for them instead of failing.
TEST(EndToEndRun, NonBlockingStandardInputIsWaitedFor) {
  int pipe_fds[2];
  ASSERT_EQ(pipe2(pipe_fds, O_CLOEXEC | O_NONBLOCK), 0);
  Invocation run(SOLVARD_E2E_DIR, {"-json", "-no-ast"});
  run.stdin_fd = pipe_fds[0];
  Started started = StartProgram(run);
  WaitUntilBlockedOrEnded(started.pid);
  const char frame[] = "\x05\x0a\x03\x0a\x01\x61";  // a source envelope with uri "a"
  EXPECT_EQ(write(pipe_fds[1], frame, sizeof frame - 1), ssize_t(sizeof frame - 1));
  close(pipe_fds[1]);
  Outcome got = FinishProgram(started);
  close(pipe_fds[0]);
  EXPECT_EQ(got.status, 0);
  EXPECT_EQ(got.out, "{\"source\":{\"uri\":\"a\"}}\n");
  EXPECT_EQ(got.err, "");
}

TEST(EndToEndRun, NonBlockingStandardOutputIsWaitedFor) {
  int pipe_fds[2];
  ASSERT_EQ(pipe2(pipe_fds, O_CLOEXEC | O_NONBLOCK), 0);
  std::string filler(4096, '.');
  size_t filled = 0;
  for (ssize_t n; (n = write(pipe_fds[1], filler.data(), filler.size())) > 0;) filled += size_t(n);
  Invocation run(SOLVARD_E2E_DIR, {"-version"});
  run.stdout_fd = pipe_fds[1];
  Started started = StartProgram(run);
  close(pipe_fds[1]);
  WaitUntilBlockedOrEnded(started.pid);
  std::string out;
  for (;;) {
    char buffer[4096];
    ssize_t n = read(pipe_fds[0], buffer, sizeof buffer);
    if (n > 0) out.append(buffer, size_t(n));
    if (n == 0) break;
    if (n < 0) sched_yield();
  }
  close(pipe_fds[0]);
  Outcome got = FinishProgram(started);
  EXPECT_EQ(got.status, 0);
  ASSERT_GE(out.size(), filled);
  EXPECT_EQ(out.find_first_not_of('.'), filled);
  EXPECT_EQ(out.substr(filled), "solvard 8.0.0\n");
  EXPECT_EQ(got.err, "");
}

// A FIFO named as a source gives its bytes in pieces and tells no size: the run reads it to its
// end and writes what a regular file of the same bytes and name gives.
TEST(EndToEndRun, FifoNamedAsASourceIsReadToItsEnd) {
  std::string text = "Feature: Piped\n";
  for (int i = 0; text.size() < 300000; ++i)
    text += "  Scenario: s" + std::to_string(i) + "\n    Given step " + std::to_string(i) + "\n";
  fs::path dir = TempPath("fifo");
  fs::create_directory(dir);
  const fs::path source = dir / "piped.feature";
  ASSERT_EQ(mkfifo(source.c_str(), 0600), 0);
  std::thread writer([&] { std::ofstream(source, std::ios::binary) << text; });
  Outcome piped = RunProgram(Invocation(dir, {"-json", "piped.feature"}));
  writer.join();
  fs::remove(source);
  WriteFile(source, text);
  Outcome regular = RunProgram(Invocation(dir, {"-json", "piped.feature"}));
  fs::remove_all(dir);
  EXPECT_EQ(piped.status, 0);
  EXPECT_EQ(piped.err, "");
  ASSERT_EQ(regular.status, 0);
  EXPECT_GT(regular.out.size(), text.size());
  EXPECT_EQ(piped.out, regular.out);
}

// A source larger than the largest frame a run reads back is refused, after the envelopes of the
// sources before it, without reading it or the paths after it. The file is sparse: it costs no
// disk.
TEST(EndToEndRun, SourceLargerThanTheLargestFrameEndsTheRun) {
  fs::path dir = TempPath("large");
  fs::create_directory(dir);
  fs::copy_file(fs::path(SOLVARD_EXAMPLES_DIR) / "calculator.feature", dir / "a.feature");
  const int fd = open((dir / "big.feature").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, off_t{1} << 31), 0);
  close(fd);
  Outcome first = RunProgram(Invocation(dir, {"-json", "a.feature"}));
  Outcome got =
      RunProgram(Invocation(dir, {"-json", "a.feature", "big.feature", "missing.feature"}));
  fs::remove_all(dir);
  ASSERT_EQ(first.status, 0);
  EXPECT_EQ(got.status, 1);
  EXPECT_EQ(got.out, first.out);
  EXPECT_EQ(got.err,
            "failed to parse Solvard: read feature file: big.feature - read big.feature: file is "
            "larger than 2147483647 bytes\n");
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

// /dev/zero never ends: with memory bounded, the run runs out of it while reading, and ends with
// a message and status 1 after the envelopes of the sources before it, instead of aborting.
TEST(EndToEndRun, OutOfMemoryEndsTheRunWithAMessage) {
  if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer needs more address space";
  constexpr rlim_t kAddressSpace = rlim_t{512} << 20;
  Invocation run(SOLVARD_EXAMPLES_DIR, {"-json", "calculator.feature", "/dev/zero", "x.feature"});
  Outcome got = RunWithAddressSpaceLimit(run, kAddressSpace);
  Outcome first = RunWithAddressSpaceLimit(
      Invocation(SOLVARD_EXAMPLES_DIR, {"-json", "calculator.feature"}), kAddressSpace);
  ASSERT_EQ(first.status, 0);
  EXPECT_EQ(got.status, 1);
  EXPECT_EQ(got.out, first.out);
  EXPECT_EQ(got.err, "solvard: out of memory\n");
}

}  // namespace
