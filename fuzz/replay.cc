// Runs a fuzz target as a plain program over the inputs named on its command line.
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "replay: %s\n", message.c_str());
  std::exit(1);
}

std::string CannotRead(const fs::path& path, const std::string& reason) {
  return "cannot read " + path.string() + ": " + reason;
}

// The regular files of `folder`, sorted; a folder without any is an error.
std::vector<fs::path> FilesOf(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code entry_error;
    const bool regular = it->is_regular_file(entry_error);
    if (entry_error) Fail(CannotRead(it->path(), entry_error.message()));
    if (regular) files.push_back(it->path());
  }
  if (error) Fail(CannotRead(folder, error.message()));
  if (files.empty()) Fail("no files in " + folder.string());
  std::sort(files.begin(), files.end());
  return files;
}

// The inputs that the arguments name: each file, and the files of each folder.
std::vector<fs::path> InputsNamed(int argc, char** argv) {
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    const fs::path path = argv[i];
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error) Fail(CannotRead(path, error.message()));
    if (fs::is_directory(status)) {
      const std::vector<fs::path> files = FilesOf(path);
      inputs.insert(inputs.end(), files.begin(), files.end());
    } else {
      inputs.push_back(path);
    }
  }
  return inputs;
}

// The bytes of the file at `path`, in an allocation of exactly their size, so that the
// sanitizers catch a read past the end as they would under libFuzzer.
std::vector<uint8_t> ReadInput(const fs::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) Fail(CannotRead(path, std::strerror(errno)));
  std::vector<uint8_t> bytes;
  uint8_t buffer[1 << 16];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    bytes.insert(bytes.end(), buffer, buffer + count);
  const int error = std::ferror(file) ? errno : 0;
  std::fclose(file);
  if (error != 0) Fail(CannotRead(path, std::strerror(error)));
  bytes.shrink_to_fit();
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  LLVMFuzzerInitialize(&argc, &argv);
  if (argc < 2) Fail(std::string("usage: ") + argv[0] + " FILE-OR-FOLDER...");
  const std::vector<fs::path> inputs = InputsNamed(argc, argv);
  for (const fs::path& path : inputs) {
    const std::vector<uint8_t> bytes = ReadInput(path);
    // Names the input that a failed check or a sanitizer report that follows is about.
    std::fprintf(stderr, "running %s\n", path.c_str());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  }
  std::printf("replayed inputs: %zu\n", inputs.size());
  return 0;
}
