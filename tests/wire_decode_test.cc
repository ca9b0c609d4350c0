// The wire codec's decoder and skipper: bytes in, the decoded record's text form (or the error)
// and its re-encoding out.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "messages/records.h"
#include "messages/wire/codec.h"
#include "messages/wire/decode.h"
#include "messages/wire/encode.h"
#include "messages/wire/skip.h"
#include "wire_test_util.h"

namespace solvard::messages {
namespace {

using wire_test::Bytes;
using wire_test::Decoded;
using wire_test::DecodeErrorText;
using wire_test::Hex;

// What decoding gave and what the decoded record encodes to again.
struct Outcome {
  std::string dump;
  std::string reencoded;
};

// Decodes with texts copied, or with texts viewing the input when `view` is set.
template <Record R>
Outcome DecodeAndReencode(std::string_view bytes, bool view) {
  // Holds the record and whatever decoding allocates for it. It dies with this function, so both
  // results are built as owned strings before the return.
  Arena arena;
  R* record = arena.New<R>();
  // A failure does not end the function: the record is still printed and encoded, so a row can
  // state how much of it was kept. For "08 85" on Timestamp that is seconds 5, taken from the low
  // seven bits of 85, followed by the error.
  std::optional<DecodeError> error =
      view ? UnmarshalView(*record, bytes, arena) : Unmarshal(*record, bytes, arena);
  std::string dump = String(*record);
  // An empty text form gets no leading space, so an error on an empty record reads "! unexpected
  // EOF" and one after content reads "seconds: 5 ! unexpected EOF".
  if (error) dump += (dump.empty() ? "! " : " ! ") + std::string(error->text());
  // Encoding runs on a partly decoded record too. Plain fields at their zero value leave no bytes,
  // which is why "08 80 00" on TestRunFinished expects an empty output, while an empty member of a
  // oneof is still written, as "1A 00" on CommandActionComplete shows.
  return {dump, Hex(Marshal(*record))};
}

// One decode: the record type (by its decoder), the input, the text form of the record decoded
// (" ! " and the error text after it on a failure) and the bytes the record encodes to again
// ("=" for the input itself).
struct DecodeRow {
  // A plain function pointer hides the record type, so rows for different records fit in one
  // array. The flag asks for the viewing decode.
  Outcome (*decode)(std::string_view, bool);
  // Hex text that Bytes turns into the input. Where output is "=", this text itself is compared
  // with what Hex writes, so it must keep the same spelling: two capital digits a byte and single
  // spaces between them.
  const char* input;
  const char* dump;
  const char* output;
};

// Names the DecodeAndReencode instance for one record type, so that a row can hold its address
// without spelling out the signature.
template <Record R>
constexpr auto kDecode = &DecodeAndReencode<R>;

// Keys are varints holding the field number above three bits of wire type, and the number is cut
// to 32 bits. In "8A 80 80 80 80 01 03 0A 01 61" the key is 2^35 + 10: wire type 2 and number 2^32
// + 1, which is cut to 1 and so read as the source. Encoding writes the short key 0A, so the
// output differs from the input. The same cut makes "80 80 80 80 40" an illegal tag of -2147483648
// instead of a large number.
const DecodeRow kDecodeRows[] = {
    // Keys and frames.
    {kDecode<Envelope>, "", "", "="},
    {kDecode<Envelope>, "00", "! proto: Envelope: illegal tag 0 (wire type 0)", ""},
    {kDecode<Envelope>, "04", "! proto: Envelope: wiretype end group for non-group", ""},
    {kDecode<Envelope>, "0C", "! proto: Envelope: wiretype end group for non-group", ""},
    {kDecode<Envelope>, "08", "! proto: wrong wireType = 0 for field Source", ""},
    {kDecode<Envelope>, "0D", "! proto: wrong wireType = 5 for field Source", ""},
    {kDecode<Envelope>, "0A 05 0A 01", "! unexpected EOF", ""},
    {kDecode<Envelope>, "0A", "! unexpected EOF", ""},
    {kDecode<Envelope>, "8A", "! unexpected EOF", ""},
    {kDecode<Envelope>, "80 80 80 80 40",
     "! proto: Envelope: illegal tag -2147483648 (wire type 0)", ""},
    {kDecode<Envelope>, "8A 80 80 80 80 01 03 0A 01 61", "source { uri: \"a\" }", "0A 03 0A 01 61"},
    {kDecode<Envelope>, "FF FF FF FF FF FF FF FF FF FF", "! proto: integer overflow", ""},
    {kDecode<Envelope>, "FF FF FF FF FF FF FF FF FF 01",
     "! proto: Envelope: illegal tag -1 (wire type 7)", ""},
    {kDecode<Envelope>, "98 06 01", "", ""},
    {kDecode<Envelope>, "DA 01 00", "", ""},
    {kDecode<Envelope>, "0E", "! proto: wrong wireType = 6 for field Source", ""},
    {kDecode<Envelope>, "E6 01", "! proto: illegal wireType 6", ""},
    {kDecode<Envelope>, "E7 01", "! proto: illegal wireType 7", ""},

    // Lengths.
    {kDecode<Envelope>, "0A 80 80 80 80 80 80 80 80 80 01",
     "! proto: negative length found during unmarshaling", ""},
    {kDecode<Envelope>, "0A FF FF FF FF FF FF FF FF 7F",
     "! proto: negative length found during unmarshaling", ""},
    {kDecode<Envelope>, "0A FF FF FF FF 0F", "! unexpected EOF", ""},
    {kDecode<Envelope>, "0A FF FF FF FF FF FF FF FF FF FF", "! proto: integer overflow", ""},
    {kDecode<Source>, "0A 02 61", "! unexpected EOF", ""},
    {kDecode<Source>, "0A 00", "", ""},

    // The envelope's members.
    {kDecode<Envelope>, "0A 03 0A 01 61 0A 03 12 01 62", "source { data: \"b\" }",
     "0A 03 12 01 62"},
    {kDecode<Envelope>, "0A 03 0A 01 61 1A 00", "pickle { }", "1A 00"},
    {kDecode<Envelope>, "0A 03 0A 01 61 1A 01 0C",
     "source { uri: \"a\" } ! proto: Pickle: wiretype end group for non-group", "0A 03 0A 01 61"},
    {kDecode<Envelope>, "CA 01 00", "commandError: \"\"", "="},
    {kDecode<Envelope>, "CA 01 01 78 0A 00", "source { }", "0A 00"},
    {kDecode<Envelope>, "7A 00", "testRunFinished { }", "="},
    {kDecode<Envelope>, "C2 01 00", "commandGenerateSnippet { }", "="},
    {kDecode<Envelope>, "D2 01 00", "testStepMatched { }", "="},
    {kDecode<Envelope>, "82 01 00", "commandStart { }", "="},

    // Numbers and flags.
    {kDecode<Timestamp>, "10 FF FF FF FF FF FF FF FF FF 01", "nanos: -1", "="},
    {kDecode<Timestamp>, "08 01 08 02", "seconds: 2", "08 02"},
    {kDecode<Timestamp>, "08 85", "seconds: 5 ! unexpected EOF", "08 05"},
    {kDecode<Timestamp>, "08 FF FF FF FF FF FF FF FF FF FF",
     "seconds: -1 ! proto: integer overflow", "08 FF FF FF FF FF FF FF FF FF 01"},
    {kDecode<Timestamp>, "08 FF FF FF FF FF FF FF FF FF 7F", "seconds: -1",
     "08 FF FF FF FF FF FF FF FF FF 01"},
    {kDecode<Location>, "08 85 80 80 80 10", "line: 5", "08 05"},
    {kDecode<Location>, "08 87 80 80 80 10", "line: 7", "08 07"},
    {kDecode<Location>, "10 FF FF 83", "column: 65535 ! unexpected EOF", "10 FF FF 03"},
    {kDecode<Media>, "08 05", "encoding: 5", "="},
    {kDecode<Media>, "08 FF FF FF FF FF FF FF FF FF 01", "encoding: -1", "="},
    {kDecode<Media>, "12 00", "", ""},
    {kDecode<TestRunFinished>, "08 02", "success: true", "08 01"},
    {kDecode<TestRunFinished>, "08 80 00", "", ""},
    {kDecode<TestRunFinished>, "08 01 08 00", "", ""},
    {kDecode<TestRunFinished>, "08 81", "! unexpected EOF", ""},
    {kDecode<TestRunFinished>, "0D 00 00 00 00", "! proto: wrong wireType = 5 for field Success",
     ""},
    {kDecode<TestResult>, "1A 00", "", ""},
    {kDecode<TestResult>, "18 05", "", ""},
    {kDecode<TestResult>, "0A 00", "! proto: wrong wireType = 2 for field Status", ""},
    {kDecode<TestResult>, "08 FF FF FF FF 0F", "status: -1", "08 FF FF FF FF FF FF FF FF FF 01"},
    {kDecode<TestResult>, "08 07", "status: 7", "="},
    {kDecode<TestStepMatched>, "10 80 80 80 80 10", "", ""},
    {kDecode<TestStepMatched>, "10 FF FF FF FF 0F", "index: 4294967295", "="},
    {kDecode<SourcesOrder>, "08 FF FF FF FF 0F", "type: -1", "08 FF FF FF FF FF FF FF FF FF 01"},
    {kDecode<SourcesOrder>, "08 07", "type: 7", "="},
    {kDecode<RuntimeConfig>, "08 02", "isFailFast: true", "08 01"},
    {kDecode<RuntimeConfig>, "08 80 00", "", ""},
    {kDecode<StepMatchArgument_Group>, "08 FF FF FF FF 0F", "start: 4294967295", "="},
    {kDecode<StepMatchArgument_Group>, "08 80 80 80 80 10", "", ""},
    {kDecode<StepMatchArgument_Group>, "08 FF FF FF FF FF FF FF FF FF 01", "start: 4294967295",
     "08 FF FF FF FF 0F"},
    {kDecode<StepMatchArgument_Group>, "0A 00", "! proto: wrong wireType = 2 for field Start", ""},

    // Texts, last one wins, copied byte for byte.
    {kDecode<TestStepFinished>, "0A 01 61 0A 01 62", "pickleId: \"b\"", "0A 01 62"},
    {kDecode<Source>, "0A 02 FF FE", "uri: \"\\377\\376\"", "="},
    {kDecode<PickleRejected>, "0A 01 70", "", ""},
    {kDecode<PickleRejected>, "12 01 70", "pickleId: \"p\"", "="},
    {kDecode<StepMatchArgument_Group>, "12 00", "", ""},
    {kDecode<GeneratedExpression>, "0A 01 78 12 03 69 6E 74 12 00",
     "text: \"x\" parameterTypeNames: \"int\" parameterTypeNames: \"\"", "="},

    // Sub-records merge; lists grow.
    {kDecode<Source>, "1A 02 08 01 1A 04 12 02 61 62",
     "media { encoding: UTF8 content_type: \"ab\" }", "1A 06 08 01 12 02 61 62"},
    {kDecode<TestStepFinished>, "22 02 08 01 22 02 10 05", "timestamp { seconds: 1 nanos: 5 }",
     "22 04 08 01 10 05"},
    {kDecode<SolvardDocument>, "12 09 0A 02 08 01 1A 01 61 3A 00 12 09 0A 02 10 02 1A 01 62 3A 00",
     "feature { location { line: 1 column: 2 } language: \"b\" children { } children { } }",
     "12 0D 0A 04 08 01 10 02 1A 01 62 3A 00 3A 00"},
    {kDecode<SolvardDocument_Feature_Scenario_Examples>, "32 02 12 00 32 02 12 00",
     "table_header { cells { } cells { } }", "32 04 12 00 12 00"},
    {kDecode<SolvardDocument_Feature_Scenario_Examples>, "3A 00 3A 00",
     "table_body { } table_body { }", "="},
    {kDecode<CommandStart>, "1A 07 0A 01 61 12 02 65 6E 1A 06 0A 01 62 12 01 66",
     "sourcesConfig { absolutePaths: \"a\" absolutePaths: \"b\" language: \"f\" }",
     "1A 09 0A 01 61 0A 01 62 12 01 66"},
    {kDecode<StepMatchArgument>, "2A 02 08 05 2A 03 12 01 31", "group { start: 5 value: \"1\" }",
     "2A 05 08 05 12 01 31"},
    {kDecode<StepMatchArgument_Group>, "1A 02 1A 00", "children { children { } }", "="},
    {kDecode<TestCasePrepared>, "12 00 12 02 0A 00", "steps { } steps { sourceLocation { } }", "="},
    {kDecode<Pickle>, "3A 00", "locations { }", "="},
    {kDecode<SolvardDocument_Feature_Scenario>, "32 00", "steps { }", "="},
    {kDecode<SolvardDocument_Feature>, "12 04 0A 02 08 01 12 01",
     "tags { location { line: 1 } } ! unexpected EOF", "12 04 0A 02 08 01"},
    {kDecode<SolvardDocument_Feature>, "12 04 0A 02 08 81",
     "tags { location { line: 1 } } ! unexpected EOF", "12 04 0A 02 08 01"},

    // Oneof members replace, and only once complete.
    {kDecode<SolvardDocument_Feature_FeatureChild>, "0A 00", "rule { }", "="},
    {kDecode<SolvardDocument_Feature_FeatureChild_RuleChild>, "0A 00", "background { }", "="},
    {kDecode<SolvardDocument_Feature_FeatureChild>, "0A 00 1A 00", "scenario { }", "1A 00"},
    {kDecode<SolvardDocument_Feature_FeatureChild>, "1A 00 0A 00", "rule { }", "0A 00"},
    {kDecode<SolvardDocument_Feature_FeatureChild>, "0A 03 12 01 78 0A 03 1A 01 61",
     "rule { name: \"a\" }", "0A 03 1A 01 61"},
    {kDecode<SolvardDocument_Feature_FeatureChild>, "12 00 0A 02 12 05",
     "background { } ! unexpected EOF", "12 00"},
    {kDecode<SolvardDocument_Feature_Step>, "2A 00", "doc_string { }", "="},
    {kDecode<SolvardDocument_Feature_Step>, "32 00", "data_table { }", "="},
    {kDecode<SolvardDocument_Feature_Step>, "2A 04 1A 02 68 69 2A 00", "doc_string { }", "2A 00"},
    {kDecode<SolvardDocument_Feature_Step>, "2A 00 32 00", "data_table { }", "32 00"},
    {kDecode<SolvardDocument_Feature_Step>, "32 00 2A 00", "doc_string { }", "2A 00"},
    {kDecode<PickleStepArgument>, "0A 00", "doc_string { }", "="},
    {kDecode<PickleStepArgument>, "12 00", "data_table { }", "="},
    {kDecode<PickleStepArgument>, "0A 00 12 00", "data_table { }", "12 00"},
    {kDecode<PickleStepArgument>, "12 00 0A 00", "doc_string { }", "0A 00"},
    {kDecode<Pickle_PickleStep>, "2A 00", "argument { }", "="},
    {kDecode<Pickle_PickleStep>, "2A 02 0A 00 2A 02 12 00", "argument { data_table { } }",
     "2A 02 12 00"},
    {kDecode<Pickle_PickleStep>, "2A 02 0A 00 2A 00", "argument { doc_string { } }", "2A 02 0A 00"},
    {kDecode<CommandActionComplete>, "12 02 08 01 1A 01 78", "snippet: \"x\"", "1A 01 78"},
    {kDecode<CommandActionComplete>, "1A 01 78 12 02 08 01", "testResult { status: PASSED }",
     "12 02 08 01"},
    {kDecode<CommandActionComplete>, "12 02 08 01 12 03 12 01 79", "testResult { message: \"y\" }",
     "12 03 12 01 79"},
    {kDecode<CommandActionComplete>, "1A 01 78 12 01 0C",
     "snippet: \"x\" ! proto: TestResult: wiretype end group for non-group", "1A 01 78"},
    {kDecode<CommandActionComplete>, "1A 00", "snippet: \"\"", "="},
    {kDecode<CommandActionComplete>, "12 00", "testResult { }", "="},

    // The packed list.
    {kDecode<UriToLinesMapping>, "10 05", "lines: 5", "12 01 05"},
    {kDecode<UriToLinesMapping>, "12 02 05 06", "lines: 5 lines: 6", "="},
    {kDecode<UriToLinesMapping>, "10 01 12 01 02 10 03", "lines: 1 lines: 2 lines: 3",
     "12 03 01 02 03"},
    {kDecode<UriToLinesMapping>, "10 05 10 06", "lines: 5 lines: 6", "12 02 05 06"},
    {kDecode<UriToLinesMapping>, "12 03 03 AC 02", "lines: 3 lines: 300", "="},
    {kDecode<UriToLinesMapping>, "12 00", "", ""},
    {kDecode<UriToLinesMapping>, "12 01 80", "! unexpected EOF", ""},
    {kDecode<UriToLinesMapping>, "12 01 80 01", "! unexpected EOF", ""},
    {kDecode<UriToLinesMapping>, "12 05 01 02", "! unexpected EOF", ""},
    {kDecode<UriToLinesMapping>, "12 03 01 02 80", "lines: 1 lines: 2 ! unexpected EOF",
     "12 02 01 02"},
    {kDecode<UriToLinesMapping>, "12 0A FF FF FF FF FF FF FF FF FF FF", "! proto: integer overflow",
     ""},
    {kDecode<UriToLinesMapping>, "12 0B FF FF FF FF FF FF FF FF FF FF 01",
     "! proto: integer overflow", ""},
    {kDecode<UriToLinesMapping>, "10 FF FF FF FF FF FF FF FF FF FF", "! proto: integer overflow",
     ""},
    {kDecode<UriToLinesMapping>, "11", "! proto: wrong wireType = 1 for field Lines", ""},
    {kDecode<UriToLinesMapping>, "13", "! proto: wrong wireType = 3 for field Lines", ""},
    {kDecode<UriToLinesMapping>, "15", "! proto: wrong wireType = 5 for field Lines", ""},
    {kDecode<UriToLinesMapping>, "16", "! proto: wrong wireType = 6 for field Lines", ""},
    {kDecode<UriToLinesMapping>, "14",
     "! proto: UriToLinesMapping: wiretype end group for non-group", ""},

    // Wire types of declared fields.
    {kDecode<SolvardDocument>, "08", "! proto: wrong wireType = 0 for field Uri", ""},
    {kDecode<SolvardDocument_Feature>, "3C", "! proto: Feature: wiretype end group for non-group",
     ""},
    {kDecode<SolvardDocument_Comment>, "02", "! proto: Comment: illegal tag 0 (wire type 2)", ""},
    {kDecode<SolvardDocument_Feature_TableRow_TableCell>, "08",
     "! proto: wrong wireType = 0 for field Location", ""},
    {kDecode<SolvardDocument_Feature_TableRow>, "13", "! proto: wrong wireType = 3 for field Cells",
     ""},
    {kDecode<SolvardDocument_Feature_Step_DataTable>, "0C",
     "! proto: DataTable: wiretype end group for non-group", ""},
    {kDecode<SolvardDocument_Feature_Step_DocString>, "02",
     "! proto: DocString: illegal tag 0 (wire type 2)", ""},
    {kDecode<SolvardDocument_Feature_Tag>, "02", "! proto: Tag: illegal tag 0 (wire type 2)", ""},
    {kDecode<Pickle_PickleStep>, "28", "! proto: wrong wireType = 0 for field Argument", ""},
    {kDecode<Pickle_PickleStep>, "2C", "! proto: PickleStep: wiretype end group for non-group", ""},
    {kDecode<PickleStepArgument_PickleTable_PickleTableRow>, "02",
     "! proto: PickleTableRow: illegal tag 0 (wire type 2)", ""},
    {kDecode<TestCaseStarted_Platform>, "0C", "! proto: Platform: wiretype end group for non-group",
     ""},
    {kDecode<CommandStart>, "0C", "! proto: CommandStart: wiretype end group for non-group", ""},
    {kDecode<StepMatchArgument_Group>, "0C", "! proto: Group: wiretype end group for non-group",
     ""},

    // Undeclared fields are skipped and dropped, whatever their wire type.
    {kDecode<Pickle_PickleStep>, "18 05 22 01 41 0A 01 61", "text: \"a\"", "0A 01 61"},
    {kDecode<SolvardDocument_Feature_Step>, "22 01 41 20 05", "", ""},
    {kDecode<SolvardDocument_Feature>, "40 01", "", ""},
    {kDecode<StepMatchArgument>, "0A 03 69 6E 74 1A 00 22 00 18 05", "", ""},
    {kDecode<StepMatchArgument>, "12 03 69 6E 74", "parameterTypeName: \"int\"", "="},
    {kDecode<CommandRunTestStep>, "12 01 78", "", ""},
    {kDecode<CommandGenerateSnippet>, "1A 00 22 00", "", ""},
    {kDecode<CommandInitializeTestCase>, "12 00", "", ""},
    {kDecode<CommandStart>, "08 05 0A 01 78", "", ""},
    {kDecode<Location>, "19 01 02 03 04 05 06 07 08 1D 01 02 03 04 08 01", "line: 1", "08 01"},
    {kDecode<Location>, "19 01 02 03", "! unexpected EOF", ""},
    {kDecode<Location>, "1D 01 02 03", "! unexpected EOF", ""},
    {kDecode<Location>, "1B 08 01 1C 10 02", "column: 2", "10 02"},
    {kDecode<Location>, "1B 1B 1C 08 01 1C 10 02", "column: 2", "10 02"},
    {kDecode<Location>, "1B 14 08 01", "line: 1", "08 01"},
    {kDecode<Location>, "1B 08 01", "! unexpected EOF", ""},
    {kDecode<Location>, "1B 12 05 01", "! unexpected EOF", ""},
    {kDecode<Location>, "1B 12 FF FF FF FF FF FF FF FF 7F",
     "! proto: negative length found during unmarshaling", ""},
    {kDecode<Location>, "1A 80 80 80 80 80 80 80 80 80 01",
     "! proto: negative length found during unmarshaling", ""},
    {kDecode<Location>, "1A FF FF FF FF FF FF FF FF 7F",
     "! proto: negative length found during unmarshaling", ""},
    {kDecode<Location>, "1A 05 01", "! unexpected EOF", ""},
    {kDecode<Location>, "18 FF FF FF FF FF FF FF FF FF FF", "! proto: integer overflow", ""},
    {kDecode<Location>, "1E", "! proto: illegal wireType 6", ""},
    {kDecode<Location>, "1B 1F", "! proto: illegal wireType 7", ""},
};

TEST(WireDecode, Table) {
  // Copying and viewing have to give the same text form, error and bytes for a row, so one
  // expected value serves both runs.
  for (const bool view : {false, true}) {
    for (const DecodeRow& row : kDecodeRows) {
      // The bytes have to live until decode returns, because in view mode the record's texts point
      // into them while it is printed and encoded.
      const std::string input = Bytes(row.input);
      const Outcome outcome = row.decode(input, view);
      // The dump shows whether a repeated sub-record merged or replaced. On Source, two media
      // frames merge into one record with both encoding and content_type. On
      // CommandActionComplete, a second testResult replaces the first, so the status of "12 02 08
      // 01" is gone once "12 03 12 01 79" has been read.
      EXPECT_EQ(outcome.dump, row.dump) << row.input << (view ? " viewed" : "");
      // Going through a string_view compares characters; two plain pointers would compare
      // addresses, and the "=" mark might never match.
      const std::string output = row.output == std::string_view("=") ? row.input : row.output;
      // Re-encoding gives one fixed form whatever the input looked like. "10 01 12 01 02 10 03"
      // mixes single and packed lines, yet comes back as one packed run, "12 03 01 02 03". A
      // status of -1 read from five bytes is written as ten, since it is sign-extended to 64 bits.
      EXPECT_EQ(outcome.reencoded, output) << row.input << (view ? " viewed" : "");
    }
  }
}

// skipMessages measures one field without checking its end against the bytes present.
TEST(WireSkip, Measures) {
  // The result column holds either the measured size in decimal or the error text, so one
  // comparison covers both outcomes.
  const struct {
    const char* input;
    const char* result;
  } rows[] = {
      {"98 06 01", "3"},
      {"09 01 02 03 04 05 06 07 08", "9"},
      {"09 01 02", "9"},
      {"0D 01", "5"},
      {"0A 05 01", "7"},
      {"0B 08 01 0C", "4"},
      {"0B 0B 0C 0C", "4"},
      {"0B 14", "2"},
      {"0C", "1"},
      {"0B 0A 01 61 09 01 02 03 04 05 06 07 08 0C", "14"},
      {"0B 08 01", "unexpected EOF"},
      {"0B 09 01", "unexpected EOF"},
      {"0B", "unexpected EOF"},
      {"08", "unexpected EOF"},
      {"88", "unexpected EOF"},
      {"08 FF FF FF FF FF FF FF FF FF FF", "proto: integer overflow"},
      {"FF FF FF FF FF FF FF FF FF FF", "proto: integer overflow"},
      {"0E", "proto: illegal wireType 6"},
      {"0F", "proto: illegal wireType 7"},
      {"0B 0E 0C", "proto: illegal wireType 6"},
      {"12 80 80 80 80 80 80 80 80 80 01", "proto: negative length found during unmarshaling"},
      {"12 FF FF FF FF FF FF FF FF 7F", "proto: negative length found during unmarshaling"},
      {"12 F5 FF FF FF FF FF FF FF 7F", "9223372036854775807"},
  };
  // Fixed-width and delimited fields are measured from the key and length alone: "0A 05 01" gives
  // 1 + 1 + 5 = 7 with one content byte present. Varints and groups must be walked, so they do run
  // into the end. The sum is checked for overflow: "12 F5 FF FF FF FF FF FF FF 7F" has length 2^63
  // - 11 after 10 header bytes and just reaches 2^63 - 1, while a length of 2^63 - 1 with the same
  // header is reported as negative. The end of a group is not matched by number, hence "0B 14"
  // gives 2.
  for (const auto& row : rows) {
    // Starts at a value that no row expects, so a call that reports success without setting the
    // size fails the comparison.
    int64_t size = -1;
    std::optional<DecodeError> error = skipMessages(Bytes(row.input), 1, size);
    EXPECT_EQ(error ? std::string(error->text()) : std::to_string(size), row.result) << row.input;
  }
}

// The shared values are told by identity; formatted errors by their text.
TEST(WireDecode, SharedErrorValues) {
  Arena arena;
  Envelope envelope;
  // The key of the source is there, but the input ends where its length should begin.
  EXPECT_TRUE(Unmarshal(envelope, Bytes("0A"), arena)->Is(ErrUnexpectedEOF));
  // A 64-bit varint takes at most ten bytes, and here the tenth still has its high bit set. That
  // is an overflow even though the input ends at the same place.
  EXPECT_TRUE(Unmarshal(envelope, Bytes("0A FF FF FF FF FF FF FF FF FF FF"), arena)
                  ->Is(ErrIntOverflowMessages));
  // Nine bytes of 80 and then 01 set bit 63 alone, which is negative once the length is read as
  // signed.
  EXPECT_TRUE(Unmarshal(envelope, Bytes("0A 80 80 80 80 80 80 80 80 80 01"), arena)
                  ->Is(ErrInvalidLengthMessages));
  // The text of this error names the record and the tag, so it is built for the failure and is not
  // one of the shared values.
  std::optional<DecodeError> formatted = Unmarshal(envelope, Bytes("00"), arena);
  EXPECT_FALSE(formatted->Is(ErrUnexpectedEOF));
  // Two separate failures with the same text compare equal, although neither is a shared value
  // that Is could recognise.
  EXPECT_EQ(*formatted, *Unmarshal(envelope, Bytes("00"), arena));
  EXPECT_FALSE(*formatted == DecodeError(ErrUnexpectedEOF));
}

// Decoding merges into the record as it stands; no bytes leave it unchanged.
TEST(WireDecode, MergesIntoExistingRecord) {
  Arena arena;
  Source source{.uri = "kept", .data = "old"};
  // A decode returns no error on success, so EXPECT_FALSE here means that it succeeded.
  EXPECT_FALSE(Unmarshal(source, "", arena));
  EXPECT_EQ(String(source), "uri: \"kept\" data: \"old\"");
  // Field 2 replaces data with "new", and field 3 creates the media, which was not set before. The
  // uri is not in the input and stays.
  EXPECT_FALSE(Unmarshal(source, Bytes("12 03 6E 65 77 1A 02 08 01"), arena));
  EXPECT_EQ(String(source), "uri: \"kept\" data: \"new\" media { encoding: UTF8 }");
  // Two media frames arrive in one input: the first sets content_type to the empty text, the
  // second to "x". The encoding comes from the call before and has to survive both.
  EXPECT_FALSE(Unmarshal(source, Bytes("1A 02 12 00 1A 03 12 01 78"), arena));
  EXPECT_EQ(String(source),
            "uri: \"kept\" data: \"new\" media { encoding: UTF8 content_type: \"x\" }");
}

// Texts are copied into the arena: the input may be overwritten once decoded.
TEST(WireDecode, CopiesTexts) {
  Arena arena;
  std::string input = Bytes("0A 07 0A 05 68 65 6C 6C 6F");
  Envelope envelope;
  ASSERT_FALSE(Unmarshal(envelope, input, arena));
  // Same size, so the bytes are overwritten where they lie. A uri that still viewed the input
  // would now read "zzzzz".
  input.assign(input.size(), 'z');
  EXPECT_EQ(GetUri(GetSource(&envelope)), "hello");
}

// Whether the text's bytes lie inside `buffer`.
bool Inside(Text text, const std::string& buffer) {
  // Both ends are checked, so a text that starts inside but runs past the buffer does not count.
  // The end itself is allowed, which lets a text finish on the last byte.
  return text.data() >= buffer.data() && text.data() + text.size() <= buffer.data() + buffer.size();
}

// A viewing decode keeps no copy of any text: texts, list elements and oneof text members all
// view the input, which the envelope then needs for as long as it is used.
TEST(WireDecode, ViewedTextsPointIntoTheInput) {
  // The source takes 0x11 = 17 bytes: 3 for the uri, 5 for the data and 9 for the media with its
  // content type. The frames are named strings because the decoded texts are read long after the
  // decode call.
  const std::string source_frame =
      Bytes("0A 11 0A 01 61 12 03 78 79 7A 1A 07 12 05 74 65 78 74 2F");
  // Three list elements, "p1", an empty one and "p2". The empty one has to keep its place, so the
  // list ends up with three entries.
  const std::string paths_bytes = Bytes("0A 02 70 31 0A 00 0A 02 70 32");
  const std::string error_frame = Bytes("CA 01 04 6F 6F 70 73");
  Arena arena;
  Envelope source;
  ASSERT_FALSE(UnmarshalView(source, source_frame, arena));
  EXPECT_EQ(String(source),
            "source { uri: \"a\" data: \"xyz\" media { content_type: \"text/\" } }");
  EXPECT_TRUE(Inside(GetUri(GetSource(&source)), source_frame));
  EXPECT_TRUE(Inside(GetData(GetSource(&source)), source_frame));
  // The content type lies one record deeper, which shows that the viewing mode is handed down to
  // sub-records.
  EXPECT_TRUE(Inside(GetContentType(GetMedia(GetSource(&source))), source_frame));

  Envelope error;
  ASSERT_FALSE(UnmarshalView(error, error_frame, arena));
  EXPECT_EQ(GetCommandError(&error), "oops");
  // A text that is itself a oneof member is stored by another path than a plain field, so it is
  // checked separately.
  EXPECT_TRUE(Inside(GetCommandError(&error), error_frame));

  Envelope copied;
  ASSERT_FALSE(Unmarshal(copied, source_frame, arena));
  // The counterpart in copying mode: the same frame decoded by Unmarshal must leave its texts
  // outside the buffer. It also shows that Inside can answer false for equal text.
  EXPECT_FALSE(Inside(GetUri(GetSource(&copied)), source_frame));
  EXPECT_FALSE(Inside(GetData(GetSource(&copied)), source_frame));

  SourcesConfig config;
  ASSERT_FALSE(UnmarshalView(config, paths_bytes, arena));
  // An ASSERT, because the indexing below would run past the list if an element had been dropped.
  ASSERT_EQ(config.absolutePaths.size(), 3u);
  EXPECT_EQ(config.absolutePaths[0], "p1");
  EXPECT_EQ(config.absolutePaths[2], "p2");
  EXPECT_TRUE(Inside(config.absolutePaths[0], paths_bytes));
  EXPECT_TRUE(Inside(config.absolutePaths[2], paths_bytes));
}

// An envelope decoded by viewing stays whole while its buffer lives, whatever else is decoded or
// allocated in the meantime, and encodes back to the same bytes; the copying decode is unchanged
// by later writes to its input.
TEST(WireDecode, ViewedEnvelopeStaysCorrectWhileItsBufferLives) {
  // The kept envelope and the throwaway ones share this arena, so an allocation that disturbed
  // earlier records would show up in the kept one.
  Arena arena;
  const std::string first = Bytes("0A 0B 0A 03 61 62 63 12 04 64 61 74 61");
  Envelope kept;
  ASSERT_FALSE(UnmarshalView(kept, first, arena));
  // Taken before the loop as an owned string, which makes it a snapshot to compare with
  // afterwards.
  const std::string dump = String(kept);
  std::string scratch;
  // Each round decodes another envelope from a reused buffer, ruins that buffer and allocates
  // more. The copies alone add 100 * 1000 = 100000 bytes to the arena, while `first` is left
  // alone.
  for (int i = 0; i < 100; ++i) {
    scratch = Bytes("0A 05 0A 03 78 79 7A");
    Envelope other;
    ASSERT_FALSE(UnmarshalView(other, scratch, arena));
    // From here on the texts of `other` read as "q" bytes. Nothing looks at it again before it
    // goes out of scope; a viewed record must not be used once its buffer has changed.
    scratch.assign(scratch.size(), 'q');
    arena.Copy(std::string(1000, 'w'));
  }
  // Printing reads the sub-record in the arena and the texts in `first`, so it covers both places
  // the envelope depends on.
  EXPECT_EQ(String(kept), dump);
  EXPECT_EQ(dump, "source { uri: \"abc\" data: \"data\" }");
  // Compared as raw bytes, which works because the input already has its fields in ascending order
  // with the shortest keys and lengths, just as encoding writes them.
  EXPECT_EQ(Marshal(kept), first);
}

// Taking the source out of a frame views the frame too.
TEST(WireDecode, EnvelopeSourceViewsTheFrame) {
  const std::string frame = Bytes("0A 08 0A 01 61 12 03 78 79 7A");
  Arena arena;
  Source* source = DecodeEnvelopeSource(frame, arena);
  // Null stands for a frame that leaves no source set, so this has to stop the test before the
  // pointer is used.
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(String(*source), "uri: \"a\" data: \"xyz\"");
  // The record comes through the arena, but its texts do not: the frame must outlive the use of
  // the source.
  EXPECT_TRUE(Inside(source->uri, frame));
  EXPECT_TRUE(Inside(source->data, frame));
}

// Decoding a packed run into an empty list sizes it once: one element per final byte.
TEST(WireDecode, PackedRunReservesOnce) {
  Arena arena;
  UriToLinesMapping mapping;
  // The run is five bytes long but holds four values, since AC 02 is one number: 0x2C + 2 * 128 =
  // 300. The final bytes, those with the high bit clear, are 01, 02, 03 and 04, and counting them
  // gives the size to reserve.
  ASSERT_FALSE(Unmarshal(mapping, Bytes("12 05 01 AC 02 03 04"), arena));
  EXPECT_EQ(String(mapping), "lines: 1 lines: 300 lines: 3 lines: 4");
  // The address of the first element stands for the storage; it changes if the list is moved to a
  // new block.
  const uint64_t* first = mapping.lines.begin();
  ASSERT_FALSE(Unmarshal(mapping, Bytes("12 00"), arena));
  // An empty run adds no element and must not touch the storage either.
  EXPECT_EQ(mapping.lines.begin(), first);
}

// Nested records and skipped groups together open at most kMaxNestingDepth levels.
class WireNesting : public testing::Test {
 protected:
  // A group tree `levels` groups deep, the outermost included, each the only child of the one
  // above; the innermost holds `inner`.
  static std::string GroupChain(int levels, std::string inner = "") {
    // Built from the inside out: the loop wraps levels - 1 times, as the outermost group is the
    // decoded record itself and has no key. GroupChain(1) is just `inner`, and GroupChain(3) is 1A
    // 02 1A 00.
    std::string bytes = inner;
    for (int i = 1; i < levels; ++i) bytes = Field("1A", bytes);
    return bytes;
  }
  // `count` nested undeclared groups of field 9.
  static std::string SkippedGroups(int count) {
    // 4B is 9 * 8 + 3, a group start, and 4C is the matching end. SkippedGroups(2) gives 4B 4B 4C
    // 4C, so the second group lies inside the first.
    return std::string(count, '\x4B') + std::string(count, '\x4C');
  }
  // A length-delimited field: the key, the length of `value`, then `value`.
  static std::string Field(std::string_view key, const std::string& value) {
    // The key is given as hex text and may take several bytes, as "AA 01" does; the value is raw
    // bytes and is added as it is.
    std::string out = Bytes(key);
    out += Length(value.size());
    out += value;
    return out;
  }
  static std::string Length(size_t n) {
    std::string out;
    // Writes seven bits at a time, lowest first, with the high bit set on all but the last byte.
    // For 300 the cast keeps AC of 0x1AC, then 2 is left, giving AC 02. Zero skips the loop and
    // yields a single 00.
    for (; n >= 0x80; n >>= 7) out += static_cast<char>(n | 0x80);
    return out + static_cast<char>(n);
  }
};

TEST_F(WireNesting, GroupTree) {
  // The outermost group counts as the first level, so this chain uses up the limit exactly; the
  // next check goes one level further and must fail.
  EXPECT_EQ(DecodeErrorText<StepMatchArgument_Group>(GroupChain(kMaxNestingDepth)), "");
  EXPECT_EQ(DecodeErrorText<StepMatchArgument_Group>(GroupChain(kMaxNestingDepth + 1)),
            "proto: exceeded maximum nesting depth");
}

TEST_F(WireNesting, SkippedGroupsCountWithRecords) {
  // The Location takes one level itself, which leaves kMaxNestingDepth - 1 for the groups.
  EXPECT_EQ(DecodeErrorText<Location>(SkippedGroups(kMaxNestingDepth - 1)), "");
  EXPECT_EQ(DecodeErrorText<Location>(SkippedGroups(kMaxNestingDepth)),
            "proto: exceeded maximum nesting depth");
  // Records and skipped groups draw on one count: 50 and 50 pass, 50 and 51 fail. These literal
  // numbers fit a limit of 100 and have to change along with kMaxNestingDepth.
  EXPECT_EQ(DecodeErrorText<StepMatchArgument_Group>(GroupChain(50, SkippedGroups(50))), "");
  EXPECT_EQ(DecodeErrorText<StepMatchArgument_Group>(GroupChain(50, SkippedGroups(51))),
            "proto: exceeded maximum nesting depth");
}

// Through the envelope: envelope, command, argument and the groups below make the levels.
TEST_F(WireNesting, BelowEnvelope) {
  // Three records lie above the first group, and the keys are for fields 21, 4 and 5. With them
  // the deepest group sits at level groups + 3, so kMaxNestingDepth - 3 groups still fit.
  auto envelope_with_groups = [](int groups) {
    return Field("AA 01", Field("22", Field("2A", GroupChain(groups))));
  };
  EXPECT_EQ(DecodeErrorText<Envelope>(envelope_with_groups(kMaxNestingDepth - 3)), "");
  EXPECT_EQ(DecodeErrorText<Envelope>(envelope_with_groups(kMaxNestingDepth - 2)),
            "proto: exceeded maximum nesting depth");
}

// A million levels fail at the limit instead of exhausting the stack.
TEST_F(WireNesting, MillionLevels) {
  constexpr int kLevels = 1000000;
  std::string skipped;
  // The groups are opened and never closed. The depth has to be checked while going down; a
  // decoder that looked for the ends first would run out of input and report an unexpected EOF.
  for (int i = 0; i < kLevels; ++i) skipped += Bytes("DB 01");  // field 27, group start
  EXPECT_EQ(DecodeErrorText<Envelope>(skipped), "proto: exceeded maximum nesting depth");

  // Each group's content is the key and length of its one child, then the child's content.
  std::vector<size_t> content(kLevels, 0);
  // Runs from the inside out because a length depends on everything below it. With three levels
  // the sizes would be 0 for the innermost, 1 + 1 + 0 = 2 for the middle one and 1 + 1 + 2 = 4 for
  // the outermost.
  for (int i = kLevels - 2; i >= 0; --i)
    content[i] = 1 + Length(content[i + 1]).size() + content[i + 1];
  std::string chain;
  // Appends each key and length once, from the outside in. GroupChain would copy the whole tail
  // again at every level, which is quadratic work at this depth. For three levels the result is
  // the same 1A 02 1A 00.
  for (int i = 1; i < kLevels; ++i) {
    chain += '\x1A';
    chain += Length(content[i]);
  }
  // Confirms that the lengths add up to the bytes written, so the failure below comes from the
  // depth and not from a frame that is cut short.
  EXPECT_EQ(chain.size(), content[0]);
  // The first input reached the limit through skipped groups; this one reaches it through nested
  // records, which are decoded by other code.
  EXPECT_EQ(DecodeErrorText<StepMatchArgument_Group>(chain),
            "proto: exceeded maximum nesting depth");
}

// What a record keeps after a failure deep inside it.
TEST(WireDecode, KeepsWhatWasDecodedBeforeFailure) {
  // The last 10 is the key of the column with no value behind it. Sub-records in plain fields are
  // attached before their content is read, so the feature, its tag and the location keep the line
  // that was read before the error.
  EXPECT_EQ(Decoded<SolvardDocument>(Bytes("0A 01 61 12 07 12 05 0A 03 08 01 10")),
            "uri: \"a\" feature { tags { location { line: 1 } } } ! unexpected EOF");
  // A oneof member is set once it is complete. The second source replaces the first, and the third
  // fails on a data length of 5 with no bytes behind it, so "b" stays.
  EXPECT_EQ(Decoded<Envelope>(Bytes("0A 03 0A 01 61 0A 03 0A 01 62 0A 02 12 05")),
            "source { uri: \"b\" } ! unexpected EOF");
}

// The text form of the source that a full decode of the frame leaves set, or "none".
std::string SourceOfFullDecode(const std::string& bytes) {
  Arena arena;
  Envelope full;
  // The error is dropped on purpose: after a failure the envelope keeps the last whole member, and
  // that is what gets compared.
  Unmarshal(full, bytes, arena);
  // Gives null both when no member is set and when another member has replaced the source.
  const auto* holder = std::get_if<Envelope_Source>(&full.message);
  // A source without fields prints as an empty string, so "none" keeps "no source" apart from "0A
  // 00", which sets an empty one.
  return holder ? String(*holder->Source) : "none";
}

// The text form of the source that DecodeEnvelopeSource takes out of the frame, or "none".
std::string SourceTakenOut(const std::string& bytes) {
  Arena arena;
  Source* source = DecodeEnvelopeSource(bytes, arena);
  // The text is built while the arena still holds the record. Null maps to the same word as in
  // SourceOfFullDecode, so the two results can be compared directly.
  return source ? String(*source) : "none";
}

// Taking the source out of a frame without building the other members gives what a full decode
// leaves set: the last member decoded whole before any failure.
TEST(WireDecode, EnvelopeSourceMatchesAFullDecode) {
  // Among the cases are a later member replacing the source, as in "0A 03 0A 01 61 12 00", and a
  // later member that fails and so leaves it set, as in "0A 03 0A 01 61 12 02 08", where two bytes
  // are announced and one is present. The short way therefore cannot stop at the first source: it
  // has to judge every later member as whole or failing, just as a full decode would.
  const char* const inputs[] = {
      "",
      "0A 00",
      "0A 03 0A 01 61",
      "12 00",
      "0A 03 0A 01 61 12 00",
      "12 00 0A 03 0A 01 61",
      "0A 03 0A 01 61 0A 05 0A 03 62 63 64",
      "0A 03 0A 01 61 12 02 08",
      "0A 03 0A 01 61 0A 02 0A 05",
      "0A 03 0A 01 61 98 06 01",
      "0A 03 0A 01 61 00",
      "0A 05 1A 03 12 01 78",
      "CA 01 00 0A 01",
      "0A 07 0A 01 61 1A 02 08 01 22 04 0A 02 0A 00",
      "22 02 0A 00 0A 02 12 00",
      // Members other than the source, before it, after it or alone, whole or failing.
      "12 02 08 00",
      "12 02 08 0A 00",
      "12 00 08 01",
      "12 05 0A",
      "12 00 12 02 08 00",
      "0A 00 12 02 08 00",
      "0A 00 12 02 0A 00",
      "1A 02 0A 00",
      "1A 02 0A 00 0A 00",
      "D2 01 00",
      "D2 01 00 0A 00",
      "D2 01 00 0A 00 D2 01 02 08",
      "12 00 98 06 01",
      "12 00 98 06 01 0A 00",
      "12 00 10",
      // A key whose number is read by its low 32 bits as the source's.
      "8A 80 80 80 80 01 00",
      "12 00 8A 80 80 80 80 01 00",
  };
  // The expected value is computed by a full decode, so a new input needs no expected text beside
  // it.
  for (const char* input : inputs) {
    const std::string bytes = wire_test::Bytes(input);
    EXPECT_EQ(SourceTakenOut(bytes), SourceOfFullDecode(bytes)) << input;
  }
}

// The source's own bytes are checked at the depth a full decode reaches them: the envelope, the
// source (and its media) and then one level per undeclared group inside, up to the limit.
TEST(WireDecode, EnvelopeSourceMeetsTheNestingLimitLikeAFullDecode) {
  // Takes the key as hex text and the value as raw bytes, with the length as a varint between
  // them. A value of 200 bytes after key 0A starts 0A C8 01, as 200 no longer fits in seven bits.
  auto delimited = [](std::string_view key, const std::string& value) {
    std::string out = Bytes(key);
    size_t n = value.size();
    for (; n >= 0x80; n >>= 7) out += static_cast<char>(n | 0x80);
    out += static_cast<char>(n);
    return out + value;
  };
  auto groups = [](int count) { return std::string(count, '\x4B') + std::string(count, '\x4C'); };
  // A whole source that comes first in every row. If the second one is refused for its depth, this
  // one stays set, so "uri: \"a\"" in a row means refused and any other text means accepted.
  const std::string first = Bytes("0A 03 0A 01 61");
  // The envelope is level 1 and the source level 2, so kMaxNestingDepth - 2 groups fit in the
  // source. A media record takes one more level and leaves room for kMaxNestingDepth - 3. The rows
  // come in pairs, one at the limit and one a level past it.
  const struct {
    std::string second;
    const char* source;
  } rows[] = {
      {delimited("0A", groups(kMaxNestingDepth - 2)), ""},
      {delimited("0A", groups(kMaxNestingDepth - 1)), "uri: \"a\""},
      {delimited("0A", delimited("1A", groups(kMaxNestingDepth - 3))), "media { }"},
      {delimited("0A", delimited("1A", groups(kMaxNestingDepth - 2))), "uri: \"a\""},
  };
  for (const auto& row : rows) {
    const std::string bytes = first + row.second;
    // Both ways are checked against the written text and not just against each other, so a limit
    // that moved in both at once would still be noticed.
    EXPECT_EQ(SourceOfFullDecode(bytes), row.source);
    EXPECT_EQ(SourceTakenOut(bytes), row.source);
  }
}

}  // namespace
}  // namespace solvard::messages
