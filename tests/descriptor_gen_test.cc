// The schema compiler run on small schema files: every file it cannot compile ends the build step
// with a message naming the fault (and its line), and a good file becomes a source file holding
// the compressed descriptor.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kHeader = "syntax = \"proto3\";\npackage p;\n";

// A file that does not exist reads as an empty string, which is how Compile reports a run that
// wrote no output.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What one run of the compiler gave: its exit status, its standard error and its output file.
struct Outcome {
  // The compiler's exit status, or -1 if the run did not end by a normal exit.
  int status;
  std::string errors;
  std::string output;
};

class DescriptorGen : public ::testing::Test {
 protected:
  // The process id and test name in the directory name keep tests that run at the same time from
  // sharing files.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("descriptor_gen_test_" + std::to_string(getpid()) + "_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  Outcome Compile(std::string_view schema) {
    const fs::path input = dir_ / "schema.proto";
    const fs::path output = dir_ / "out.cc";
    const fs::path errors = dir_ / "errors.txt";
    // One test may compile many schemas through the same paths. Without this, the output of an
    // earlier run could be taken for that of the current one.
    fs::remove(output);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the compiler reads it.
    std::ofstream(input, std::ios::binary) << schema;
    // The single quotes keep each path one shell argument even if the temporary directory has a
    // space in its name. Standard error goes to a file so that it can be compared.
    const std::string command = std::string(DESCRIPTOR_GEN) + " '" + input.string() + "' '" +
                                output.string() + "' 2> '" + errors.string() + "'";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not an exit code, so it must be decoded. WEXITSTATUS has
    // a meaning only when WIFEXITED holds.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(errors), ReadAll(output)};
  }

  fs::path dir_;
};

struct BadSchema {
  // A label for failure messages only; it takes no part in the comparison.
  const char* fault;
  std::string schema;
  const char* message;  // the whole line the compiler prints
};

TEST_F(DescriptorGen, RejectsWhatItCannotCompile) {
  const std::string h(kHeader);
  const BadSchema cases[] = {
      {"empty file", "", "descriptor_gen: line 1: expected 'syntax', got ''"},
      {"proto2", "syntax = \"proto2\";\npackage p;\n",
       "descriptor_gen: line 1: only proto3 is supported"},
      {"no package", "syntax = \"proto3\";\nmessage A {}\n",
       "descriptor_gen: line 2: expected 'package', got 'message'"},
      {"unterminated string", "syntax = \"proto3", "descriptor_gen: line 1: unterminated string"},
      {"stray character", h + "message A {\n  int32 x = 1;\n  @\n}\n",
       "descriptor_gen: line 5: unexpected character '@'"},
      {"service", h + "service S {}\n",
       "descriptor_gen: line 3: expected message or enum, got 'service'"},
      {"field number 0", h + "message A {\n  int32 x = 0;\n}\n",
       "descriptor_gen: line 4: field number 0"},
      {"number above the largest field number", h + "message A {\n  int32 x = 536870912;\n}\n",
       "descriptor_gen: line 4: number out of range: 536870912"},
      {"number that overflows", h + "message A {\n  int32 x = 99999999999;\n}\n",
       "descriptor_gen: line 4: number out of range: 99999999999"},
      {"unknown type", h + "message A {\n  Foo x = 1;\n}\n",
       "descriptor_gen: line 4: unknown type Foo"},
      {"number used twice", h + "message A {\n  int32 a = 1;\n  int32 b = 1;\n}\n",
       "descriptor_gen: line 5: A.b: number already used by a"},
      {"reserved number used", h + "message A {\n  reserved 2;\n  int32 a = 2;\n}\n",
       "descriptor_gen: line 5: A.a: number already used by reserved"},
      {"number reserved twice", h + "message A {\n  reserved 2, 2;\n}\n",
       "descriptor_gen: A: number reserved twice"},
      {"type defined twice", h + "message A {}\nmessage A {}\n",
       "descriptor_gen: duplicate type p.A"},
      {"missing semicolon", h + "message A {\n  int32 a = 1\n}\n",
       "descriptor_gen: line 5: expected ';', got '}'"},
      {"oneof without a name", h + "message A {\n  oneof {\n  }\n}\n",
       "descriptor_gen: line 4: expected a oneof name, got '{'"},
      {"message never closed", h + "message A {\n  int32 a = 1;\n",
       "descriptor_gen: line 5: expected a field type, got ''"},
  };
  for (const BadSchema& c : cases) {
    const Outcome run = Compile(c.schema);
    EXPECT_EQ(run.status, 1) << c.fault;
    // Standard error is compared as a whole, so a second message after the first would fail the
    // case too.
    EXPECT_EQ(run.errors, std::string(c.message) + "\n") << c.fault;
    EXPECT_EQ(run.output, "") << c.fault << ": no output is written";
  }
}

// An enumeration whose first value is not 0 is refused with the enumeration's name.
TEST_F(DescriptorGen, RejectsAnEnumThatDoesNotStartAtZero) {
  const Outcome run = Compile(std::string(kHeader) + "enum E {\n  X = 1;\n}\n");
  EXPECT_EQ(run.status, 1);
  // Only this part of the message is fixed here, hence a search instead of the full comparison
  // made for the other faults.
  EXPECT_NE(run.errors.find("the first value of enum E must be 0"), std::string::npos)
      << run.errors;
  EXPECT_EQ(run.output, "");
}

// The bytes of the C++ array in the generated source.
std::string ArrayBytes(const std::string& source) {
  std::string bytes;
  // Starting at the first brace skips any "0x" in the text before the array, and the "};" after it
  // bounds the search.
  size_t at = source.find('{');
  const size_t end = source.find("};", at);
  while ((at = source.find("0x", at)) != std::string::npos && at < end) {
    size_t used = 0;
    // Reads up to two hexadecimal digits, and stoi stores in used how many it took. For "0x1f,"
    // that is 2, so the search goes on 4 characters further, at the comma; "0x7," takes 1 digit
    // and moves on 3.
    bytes += static_cast<char>(std::stoi(source.substr(at + 2, 2), &used, 16));
    at += 2 + used;
  }
  return bytes;
}

std::string Gunzip(const std::string& compressed) {
  z_stream stream{};
  // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own
  // format.
  EXPECT_EQ(inflateInit2(&stream, 16 + MAX_WBITS), Z_OK);
  // zlib declares next_in without const by default, although inflate only reads from it.
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  stream.avail_in = static_cast<uInt>(compressed.size());
  // The buffer of 65536 bytes must hold the whole result, as inflate is called once. A larger
  // descriptor would not reach Z_STREAM_END, and the expectation below would fail.
  std::string out(1 << 16, '\0');
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
  // Cuts the buffer to the bytes really written, so that the size can be compared with the one
  // noted in the source.
  out.resize(stream.total_out);
  inflateEnd(&stream);
  return out;
}

// A small schema using every construct the compiler reads gives a source file whose array
// inflates to a descriptor naming the file, the package, the types, the JSON names and the
// resolved type references.
TEST_F(DescriptorGen, CompilesAGoodSchema) {
  // The field content_type is there for its derived JSON name, contentType. Inner and Kind are
  // used by their short names and must come out as full names with a leading dot, such as
  // ".p.Outer.Inner".
  const Outcome run = Compile(std::string(kHeader) +
                              "// a comment\n"
                              "message Outer {\n"
                              "  message Inner {\n    string content_type = 1;\n  }\n"
                              "  enum Kind {\n    KIND_NONE = 0;\n    KIND_SOME = 1;\n  }\n"
                              "  reserved 4;\n"
                              "  repeated Inner inners = 1;\n"
                              "  Kind kind = 2;\n"
                              "  oneof value {\n    string text = 3;\n    Inner inner = 5;\n  }\n"
                              "}\n");
  // Stops the test here if the compiler failed, since there would be no array to unpack, and
  // prints what it said.
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  // Searching backwards from position 0 can only match at the very start, so this checks the
  // prefix.
  EXPECT_EQ(run.output.rfind("// Generated by descriptor_gen", 0), 0u);
  const std::string descriptor = Gunzip(ArrayBytes(run.output));
  for (const char* expected : {"schema.proto", "p", "Outer", "Inner", "contentType", "Kind",
                               "KIND_SOME", ".p.Outer.Inner", ".p.Outer.Kind", "value"})
    EXPECT_NE(descriptor.find(expected), std::string::npos) << expected;
  // The generated source also states the inflated size as a number followed by "inflated", and it
  // must agree with the size just unpacked.
  EXPECT_NE(run.output.find(std::to_string(descriptor.size()) + " inflated"), std::string::npos);
}

}  // namespace
