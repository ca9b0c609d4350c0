// Byte streams: the buffered writer's flushing and sticky error, descriptor input, whole files.
#include "stream/io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace solvard {
namespace {

namespace fs = std::filesystem;

// A pipe whose two ends close with the object.
struct Pipe {
  explicit Pipe(int flags = 0) { EXPECT_EQ(pipe2(fds, O_CLOEXEC | flags), 0); }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  void CloseRead() { Close(fds[0]); }
  void CloseWrite() { Close(fds[1]); }
  static void Close(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  int read_fd() const { return fds[0]; }
  int write_fd() const { return fds[1]; }

  int fds[2] = {-1, -1};
};

// Whatever the descriptor gives until its end.
std::string Drain(int fd) {
  std::string bytes;
  char chunk[4096];
  for (ssize_t n; (n = read(fd, chunk, sizeof chunk)) > 0;) bytes.append(chunk, size_t(n));
  return bytes;
}

// What is in the pipe now, without waiting for more.
std::string Available(int fd) {
  int flags = fcntl(fd, F_GETFL);
  fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  std::string bytes = Drain(fd);
  fcntl(fd, F_SETFL, flags);
  return bytes;
}

// Distinct bytes, so that a piece out of place or lost shows.
std::string Pattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = char('a' + (i * 7 + i / 26) % 26);
  return bytes;
}

std::string ReadWithStream(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

fs::path TempPath(const std::string& name) {
  return fs::temp_directory_path() / ("solvard_io_" + name + "_" + std::to_string(getpid()));
}

// --- The buffered writer --------------------------------------------------------------------

TEST(BufferedWriter, HoldsSmallWritesUntilTheBufferIsFullOrFlushed) {
  Pipe pipe;
  BufferedWriter out(pipe.write_fd());
  const std::string first(BufferedWriter::kBufferSize - 1, 'x');
  out.Write(first);
  out.Write("y");
  EXPECT_EQ(Available(pipe.read_fd()), "");  // exactly full, still held
  out.Write("z");
  EXPECT_EQ(Available(pipe.read_fd()), first + "y");
  out.Flush();
  EXPECT_EQ(Available(pipe.read_fd()), "z");
  out.Flush();  // nothing held: nothing written
  EXPECT_EQ(Available(pipe.read_fd()), "");
  EXPECT_FALSE(out.error());
}

// A write of the buffer's size or more goes straight through, after what the buffer held, and
// leaves the buffer empty; one that fits the room left joins the buffer.
TEST(BufferedWriter, LargeWritesGoThroughInOrder) {
  for (size_t large : {BufferedWriter::kBufferSize, BufferedWriter::kBufferSize * 5 + 3}) {
    SCOPED_TRACE(large);
    Pipe pipe;
    BufferedWriter out(pipe.write_fd());
    const std::string big = Pattern(large);
    out.Write("head");
    out.Write(big);
    EXPECT_EQ(Available(pipe.read_fd()), "head" + big);
    out.Write("tail");
    EXPECT_EQ(Available(pipe.read_fd()), "");
    out.Flush();
    EXPECT_EQ(Available(pipe.read_fd()), "tail");
  }
}

// The first failure is kept; every later write and flush is dropped, and nothing that fails
// later replaces the first reason.
TEST(BufferedWriter, FirstFailureIsStickyAndDropsTheRest) {
  struct Case {
    const char* what;
    int fd;
    const char* error;
  };
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  Pipe closed_reader;
  closed_reader.CloseRead();
  const Case cases[] = {
      {"/dev/full", full, "write standard output: No space left on device"},
      {"closed descriptor", 1000, "write standard output: Bad file descriptor"},
      {"pipe without reader", closed_reader.write_fd(), "write standard output: Broken pipe"},
  };
  // A pipe without a reader raises SIGPIPE; the test wants the write's EPIPE instead.
  sighandler_t previous = signal(SIGPIPE, SIG_IGN);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BufferedWriter small(c.fd);
    small.Write("abc");
    EXPECT_FALSE(small.error());  // held, not yet written
    small.Flush();
    ASSERT_TRUE(small.error());
    EXPECT_EQ(*small.error(), c.error);

    BufferedWriter large(c.fd);
    large.Write(Pattern(BufferedWriter::kBufferSize * 2));
    ASSERT_TRUE(large.error());
    EXPECT_EQ(*large.error(), c.error);
  }
  signal(SIGPIPE, previous);
  close(full);

  // Once failed, the writer writes nothing more, even to a descriptor that would take it.
  Pipe pipe;
  const int taken_over = dup(pipe.write_fd());
  BufferedWriter out(taken_over);
  close(taken_over);
  out.Write("lost");
  out.Flush();
  ASSERT_TRUE(out.error());
  const std::string first = *out.error();
  ASSERT_EQ(dup2(pipe.write_fd(), taken_over), taken_over);
  out.Write("after");
  out.Write(Pattern(BufferedWriter::kBufferSize * 3));
  out.Flush();
  EXPECT_EQ(*out.error(), first);
  close(taken_over);
  EXPECT_EQ(Available(pipe.read_fd()), "");
}

// A non-blocking descriptor that is full answers EAGAIN: the writer waits until the reader makes
// room, and every byte arrives in order.
TEST(BufferedWriter, WaitsOnANonBlockingPipeThatFills) {
  Pipe pipe(O_NONBLOCK);
  const std::string filler(65536, '.');
  size_t filled = 0;
  for (ssize_t n; (n = write(pipe.write_fd(), filler.data(), filler.size())) > 0;)
    filled += size_t(n);
  ASSERT_GT(filled, 0u);
  fcntl(pipe.read_fd(), F_SETFL, 0);  // the reader blocks; the writer's end stays non-blocking

  std::string received;
  std::thread reader([&] { received = Drain(pipe.read_fd()); });
  BufferedWriter out(pipe.write_fd());
  const std::string big = Pattern(300000);
  out.Write("small");
  out.Write(big);
  out.Write("end");
  out.Flush();
  EXPECT_FALSE(out.error());
  pipe.CloseWrite();
  reader.join();
  EXPECT_EQ(received, std::string(filled, '.') + "small" + big + "end");
}

// --- Descriptor and memory input ------------------------------------------------------------

TEST(FdInput, ReadsWhatArrivesAndAnswersZeroAtTheEnd) {
  Pipe pipe;
  ASSERT_EQ(write(pipe.write_fd(), "hello", 5), 5);
  pipe.CloseWrite();
  FdInput in(pipe.read_fd(), "the pipe");
  char buffer[16];
  ReadResult first = in.Read(buffer, 3);
  EXPECT_FALSE(first.error);
  EXPECT_EQ(std::string(buffer, first.count), "hel");
  ReadResult second = in.Read(buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, second.count), "lo");
  ReadResult end = in.Read(buffer, sizeof buffer);
  EXPECT_FALSE(end.error);
  EXPECT_EQ(end.count, 0u);
}

TEST(FdInput, FailureNamesTheInput) {
  char buffer[16];
  FdInput closed(1000, "standard input");
  ReadResult bad = closed.Read(buffer, sizeof buffer);
  ASSERT_TRUE(bad.error);
  EXPECT_EQ(*bad.error, "read standard input: Bad file descriptor");
  EXPECT_EQ(bad.count, 0u);

  const int dir = open(fs::temp_directory_path().c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(dir, 0);
  FdInput directory(dir, "the directory");
  ReadResult is_dir = directory.Read(buffer, sizeof buffer);
  close(dir);
  ASSERT_TRUE(is_dir.error);
  EXPECT_EQ(*is_dir.error, "read the directory: Is a directory");
}

TEST(FdInput, WaitsOnAnEmptyNonBlockingPipe) {
  Pipe pipe(O_NONBLOCK);
  std::thread writer([&] {
    // The reader may or may not be waiting yet; either way it must get the bytes.
    EXPECT_EQ(write(pipe.write_fd(), "late", 4), 4);
  });
  FdInput in(pipe.read_fd(), "the pipe");
  char buffer[16];
  ReadResult got = in.Read(buffer, sizeof buffer);
  writer.join();
  EXPECT_FALSE(got.error);
  EXPECT_EQ(std::string(buffer, got.count), "late");
}

TEST(StringInput, HandsOutItsBytesInPiecesThenZero) {
  StringInput in("abcdefg");
  char buffer[3];
  std::string got;
  for (ReadResult r; (r = in.Read(buffer, sizeof buffer)).count > 0;) {
    EXPECT_FALSE(r.error);
    EXPECT_LE(r.count, sizeof buffer);
    got.append(buffer, r.count);
  }
  EXPECT_EQ(got, "abcdefg");
}

// --- Whole files ----------------------------------------------------------------------------

TEST(ReadWholeFile, ReadsRegularFilesOfEverySizeExactly) {
  const fs::path path = TempPath("regular");
  for (size_t size :
       {size_t{0}, size_t{1}, size_t{65535}, size_t{65536}, size_t{65537}, size_t{1} << 20}) {
    SCOPED_TRACE(size);
    const std::string bytes = Pattern(size);
    std::ofstream(path, std::ios::binary) << bytes;
    FileContents file = ReadWholeFile(path);
    EXPECT_FALSE(file.error);
    EXPECT_EQ(file.bytes.view(), bytes);
  }
  fs::remove(path);
}

// A file of /proc tells the size 0 but has bytes: they are read all the same.
TEST(ReadWholeFile, ReadsAFileThatTellsNoSize) {
  const fs::path path = "/proc/self/mountinfo";
  ASSERT_EQ(fs::file_size(path), 0u);
  FileContents file = ReadWholeFile(path);
  ASSERT_FALSE(file.error);
  EXPECT_FALSE(file.bytes.view().empty());
  EXPECT_EQ(file.bytes.view(), ReadWithStream(path));
}

TEST(ReadWholeFile, FailuresNameThePath) {
  const fs::path missing = TempPath("missing");
  FileContents absent = ReadWholeFile(missing);
  ASSERT_TRUE(absent.error);
  EXPECT_EQ(*absent.error, "open " + missing.string() + ": No such file or directory");

  const std::string dir = fs::temp_directory_path();
  FileContents directory = ReadWholeFile(dir);
  ASSERT_TRUE(directory.error);
  EXPECT_EQ(*directory.error, "read " + dir + ": Is a directory");
}

// A FIFO, written by another thread, in pieces of any size: the buffer grows as bytes arrive.
TEST(ReadWholeFile, ReadsAFifoThatGivesMoreThanTheFirstBuffer) {
  const fs::path path = TempPath("fifo");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  const std::string bytes = Pattern(700001);
  std::thread writer([&] { std::ofstream(path, std::ios::binary) << bytes; });
  FileContents file = ReadWholeFile(path);
  writer.join();
  fs::remove(path);
  EXPECT_FALSE(file.error);
  EXPECT_EQ(file.bytes.view(), bytes);
}

// The bound holds for every kind of file: what tells its size is refused before it is read,
// what does not is refused once it gives one byte more than the bound.
TEST(ReadWholeFile, RefusesFilesLargerThanTheBound) {
  const size_t bound = 100000;
  const std::string too_large = "file is larger than 100000 bytes";

  const fs::path regular = TempPath("bounded");
  std::ofstream(regular, std::ios::binary) << Pattern(bound);
  EXPECT_EQ(ReadWholeFile(regular, bound).bytes.view(), Pattern(bound));
  std::ofstream(regular, std::ios::app | std::ios::binary) << "!";
  FileContents over = ReadWholeFile(regular, bound);
  ASSERT_TRUE(over.error);
  EXPECT_EQ(*over.error, "read " + regular.string() + ": " + too_large);
  fs::remove(regular);

  FileContents zeros = ReadWholeFile("/dev/zero", bound);
  ASSERT_TRUE(zeros.error);
  EXPECT_EQ(*zeros.error, "read /dev/zero: " + too_large);

  const fs::path fifo = TempPath("bounded_fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (size_t size : {bound, bound + 1}) {
    SCOPED_TRACE(size);
    std::thread writer([&] {
      std::ofstream out(fifo, std::ios::binary);
      out << Pattern(size);
    });
    FileContents file = ReadWholeFile(fifo, bound);
    writer.join();
    if (size <= bound) {
      EXPECT_FALSE(file.error);
      EXPECT_EQ(file.bytes.view(), Pattern(size));
    } else {
      ASSERT_TRUE(file.error);
      EXPECT_EQ(*file.error, "read " + fifo.string() + ": " + too_large);
    }
  }
  fs::remove(fifo);
}

// A sparse file one byte over the largest readable size costs no disk and is refused at once.
TEST(ReadWholeFile, RefusesARegularFileOverTheLargestFrame) {
  const fs::path path = TempPath("sparse");
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, off_t{kMaxFileSize} + 1), 0);
  close(fd);
  FileContents file = ReadWholeFile(path);
  fs::remove(path);
  ASSERT_TRUE(file.error);
  EXPECT_EQ(*file.error, "read " + path.string() + ": file is larger than 2147483647 bytes");
  EXPECT_TRUE(file.bytes.view().empty());
}

}  // namespace
}  // namespace solvard
