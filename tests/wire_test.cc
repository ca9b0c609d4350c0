// The wire codec's varints, exact sizes and encoder: hand-built records in, bytes out.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "messages/records.h"
#include "messages/wire/codec.h"
#include "messages/wire/encode.h"
#include "messages/wire/size.h"
#include "messages/wire/varint.h"
#include "wire_test_util.h"

namespace solvard::messages {
namespace {

using wire_test::Bytes;
using wire_test::Hex;
using wire_test::MakeList;
using wire_test::New;

// The longest varint: 64 bits fill nine bytes of seven bits each and leave one bit for a tenth, so
// it encodes as nine FF and a final 01.
constexpr uint64_t kMax64 = std::numeric_limits<uint64_t>::max();

TEST(WireVarint, Sizes) {
  // A varint byte carries seven bits, so the size changes between 127 and 128 and between 16383
  // and 16384. The last two rows hold the same 32 bits: signed -1 is extended to 64 bits and takes
  // ten bytes, while unsigned 4294967295 stays at five.
  const struct {
    uint64_t value;
    size_t size;
  } rows[] = {
      {0, 1},
      {127, 1},
      {128, 2},
      {16383, 2},
      {16384, 3},
      {4294967295, 5},
      {1ull << 63, 10},
      {kMax64, 10},
      {varintValue(int32_t{-1}), 10},
      {varintValue(uint32_t{4294967295}), 5},
  };
  // The rows have no names, so a failure is labelled with the value; the row for -1 prints as
  // 18446744073709551615.
  for (const auto& row : rows) EXPECT_EQ(sovMessages(row.value), row.size) << row.value;
}

// The function takes the offset just behind the varint and answers the offset where the varint
// begins. Callers can thus write a buffer from its back to its front, putting a length before
// contents that are already in place.
TEST(WireVarint, EncodesBeforeOffset) {
  // The buffer is filled with x, hex 78, so that a byte written outside the varint is seen.
  char buffer[6] = {'x', 'x', 'x', 'x', 'x', 'x'};
  // 300 encodes as AC 02. With offset 5 these two bytes land at positions 3 and 4, and 3 comes
  // back; position 5 and the three bytes in front must keep their 78.
  EXPECT_EQ(encodeVarintMessages(buffer, 5, 300), 3u);
  EXPECT_EQ(Hex({buffer, 6}), "78 78 78 AC 02 78");
  char large[11] = {};
  // Ten bytes before offset 11 occupy positions 1 to 10, so the varint may reach up to the very
  // end of the array.
  EXPECT_EQ(encodeVarintMessages(large, 11, kMax64), 1u);
  EXPECT_EQ(Hex({large + 1, 10}), "FF FF FF FF FF FF FF FF FF 01");
}

// The size and encoding of one record, checked against each other.
struct Encoding {
  // Comes from Size, which works without encoding; the tests compare it with the length of the
  // bytes.
  int64_t size;
  std::string bytes;
};

// The answer owns its bytes, so the record may be a temporary, as it is in the rows below, and
// need not outlive the call.
template <Record R>
Encoding Encode(const R& record) {
  return {Size(&record), Marshal(record)};
}

// Records built by hand and the bytes they encode to.
struct EncodeRow {
  const char* name;
  // Runs inside the test and not while the table is set up, with an arena that belongs to the row.
  // Sub-records and lists are allocated there and have to stay alive until the record is encoded.
  std::function<Encoding(Arena&)> build;
  // Upper-case byte pairs separated by single spaces, as Hex prints them; empty when the record
  // encodes to nothing.
  const char* hex;
};

const EncodeRow kEncodeRows[] = {
    // Numbers, flags and their extensions.
    {"location", [](Arena&) { return Encode(Location{.line = 3, .column = 7}); }, "08 03 10 07"},
    {"location 300", [](Arena&) { return Encode(Location{.line = 300}); }, "08 AC 02"},
    {"location max", [](Arena&) { return Encode(Location{.line = 4294967295}); },
     "08 FF FF FF FF 0F"},
    {"nanos -1", [](Arena&) { return Encode(Timestamp{.nanos = -1}); },
     "10 FF FF FF FF FF FF FF FF FF 01"},
    {"timestamp", [](Arena&) { return Encode(Timestamp{.seconds = 1, .nanos = 5}); },
     "08 01 10 05"},
    {"duration -1", [](Arena&) { return Encode(Duration{.seconds = -1}); },
     "08 FF FF FF FF FF FF FF FF FF 01"},
    {"media", [](Arena&) { return Encode(Media{.encoding = Media_UTF8, .content_type = "abc"}); },
     "08 01 12 03 61 62 63"},
    {"media -1", [](Arena&) { return Encode(Media{.encoding = -1}); },
     "08 FF FF FF FF FF FF FF FF FF 01"},
    {"status -1", [](Arena&) { return Encode(TestResult{.status = -1}); },
     "08 FF FF FF FF FF FF FF FF FF 01"},
    {"strict", [](Arena&) { return Encode(RuntimeConfig{.isStrict = true}); }, "18 01"},
    {"all flags",
     [](Arena&) {
       // The fields are numbered 1 to 4, giving the keys 08, 10, 18 and 20. Each true flag costs
       // two bytes, and a false one would cost none.
       return Encode(
           RuntimeConfig{.isFailFast = true, .isDryRun = true, .isStrict = true, .maxParallel = 1});
     },
     "08 01 10 01 18 01 20 01"},
    {"largest runtime config",
     [](Arena&) {
       // The longest form this record can take: three flags of two bytes each, then the key 20 and
       // ten bytes for the number, 17 in all.
       return Encode(RuntimeConfig{
           .isFailFast = true, .isDryRun = true, .isStrict = true, .maxParallel = kMax64});
     },
     "08 01 10 01 18 01 20 FF FF FF FF FF FF FF FF FF 01"},
    {"largest sources order",
     [](Arena&) { return Encode(SourcesOrder{.type = -1, .seed = kMax64}); },
     "08 FF FF FF FF FF FF FF FF FF 01 10 FF FF FF FF FF FF FF FF FF 01"},
    {"success and empty timestamp",
     [](Arena& a) {
       // A sub-record counts as present when its pointer is not null, even if no field in it is
       // set. That is why the empty timestamp leaves 12 00, while a false flag leaves nothing.
       return Encode(TestRunFinished{.success = true, .timestamp = a.New<Timestamp>()});
     },
     "08 01 12 00"},
    {"success false", [](Arena&) { return Encode(TestRunFinished{.success = false}); }, ""},

    // Texts and sub-records.
    {"empty location present",
     [](Arena& a) { return Encode(SourceReference{.location = a.New<Location>()}); }, "12 00"},
    {"source reference",
     [](Arena& a) {
       // The length in front of a sub-record counts its encoded bytes: 08 02 10 03 makes four,
       // hence 12 04.
       return Encode(
           SourceReference{.uri = "f", .location = New(a, Location{.line = 2, .column = 3})});
     },
     "0A 01 66 12 04 08 02 10 03"},
    {"source",
     [](Arena& a) {
       // The three parts take 11 bytes for the uri, 13 for the data and 35 for the media, 59
       // together. The media length 21 is hex for 33: two bytes for the encoding, then a key, a
       // length and 29 bytes of text. SourceEnvelope builds on the same record.
       return Encode(Source{
           .uri = "a.feature",
           .data = "Feature: x\n",
           .media = New(
               a, Media{.encoding = Media_UTF8, .content_type = "text/x.tamberon.solvard+plain"})});
     },
     "0A 09 61 2E 66 65 61 74 75 72 65 12 0B 46 65 61 74 75 72 65 3A 20 78 0A 1A 21 08 01 12 1D "
     "74 65 78 74 2F 78 2E 74 61 6D 62 65 72 6F 6E 2E 73 6F 6C 76 61 72 64 2B 70 6C 61 69 6E"},
    {"attachment",
     [](Arena& a) {
       // Lengths nest here: the location has 4 bytes, and the source reference around it has 3 for
       // its uri plus 6 for the location, which gives the 09 behind the first key.
       return Encode(Attachment{
           .source = New(a, SourceReference{.uri = "f",
                                            .location = New(a, Location{.line = 2, .column = 1})}),
           .data = "e"});
     },
     "0A 09 0A 01 66 12 04 08 02 10 01 12 01 65"},
    {"invalid utf-8 text", [](Arena&) { return Encode(Pickle{.name = "\xff\xfe"}); },
     "1A 02 FF FE"},

    // Lists.
    {"two empty texts",
     [](Arena& a) {
       // List elements are written even when empty, each as a key and a zero length. Leaving them
       // out, as for an empty plain text, would change the number of elements.
       return Encode(GeneratedExpression{.parameterTypeNames = MakeList<Text>(a, {"", ""})});
     },
     "12 00 12 00"},
    {"generated expression",
     [](Arena& a) {
       return Encode(
           GeneratedExpression{.text = "x", .parameterTypeNames = MakeList<Text>(a, {"int", ""})});
     },
     "0A 01 78 12 03 69 6E 74 12 00"},
    {"empty absolute path",
     [](Arena& a) { return Encode(SourcesConfig{.absolutePaths = MakeList<Text>(a, {""})}); },
     "0A 00"},
    {"present empty lists",
     [](Arena& a) {
       // A list without elements has no trace in the bytes, so a decoder cannot tell it from a
       // list that was never set.
       return Encode(Pickle{.steps = MakeList<Pickle_PickleStep*>(a, {}),
                            .tags = MakeList<Pickle_PickleTag*>(a, {})});
     },
     ""},
    {"empty comment list",
     [](Arena& a) {
       return Encode(SolvardDocument{.comments = MakeList<SolvardDocument_Comment*>(a, {})});
     },
     ""},
    {"empty pickle location",
     [](Arena& a) { return Encode(Pickle{.locations = MakeList(a, {a.New<Location>()})}); },
     "3A 00"},
    {"empty pickle step location",
     [](Arena& a) {
       return Encode(Pickle_PickleStep{.locations = MakeList(a, {a.New<Location>()})});
     },
     "12 00"},
    {"two list elements in order",
     [](Arena& a) {
       // Different line numbers make the order visible. A writer that works from the back of the
       // buffer has to take the last element first to get this result.
       return Encode(Pickle{
           .locations = MakeList(a, {New(a, Location{.line = 1}), New(a, Location{.line = 2})})});
     },
     "3A 02 08 01 3A 02 08 02"},
    {"absent list element as empty record",
     [](Arena& a) {
       // Null elements are written as empty records and not skipped, so a list of two still
       // decodes to two. The element type is spelled out because it cannot be deduced from
       // nullptr.
       return Encode(Pickle{.locations = MakeList<Location*>(a, {nullptr, nullptr})});
     },
     "3A 00 3A 00"},

    // The packed list.
    {"lines empty",
     [](Arena& a) { return Encode(UriToLinesMapping{.lines = MakeList<uint64_t>(a, {})}); }, ""},
    {"lines 300",
     [](Arena& a) { return Encode(UriToLinesMapping{.lines = MakeList<uint64_t>(a, {300})}); },
     "12 02 AC 02"},
    {"lines 0",
     [](Arena& a) { return Encode(UriToLinesMapping{.lines = MakeList<uint64_t>(a, {0})}); },
     "12 01 00"},
    {"lines 0 0",
     [](Arena& a) {
       // Inside a packed run zeros count as elements and are written. The field as a whole is left
       // out when the list is empty, not when its values are zero.
       return Encode(UriToLinesMapping{.lines = MakeList<uint64_t>(a, {0, 0})});
     },
     "12 02 00 00"},
    {"lines max",
     [](Arena& a) { return Encode(UriToLinesMapping{.lines = MakeList<uint64_t>(a, {kMax64})}); },
     "12 0A FF FF FF FF FF FF FF FF FF 01"},
    {"lines after path",
     [](Arena& a) {
       // The packed length counts bytes, not elements: 3 takes one byte and 300 takes two, so 03
       // stands in front of two numbers.
       return Encode(
           UriToLinesMapping{.absolutePath = "/a", .lines = MakeList<uint64_t>(a, {3, 300})});
     },
     "0A 02 2F 61 12 03 03 AC 02"},

    // Oneofs.
    {"envelope without member", [](Arena&) { return Encode(Envelope{}); }, ""},
    {"envelope holder without source",
     [](Arena&) { return Encode(Envelope{.message = Envelope_Source{}}); }, ""},
    {"envelope source",
     [](Arena& a) {
       // The holder selects the field and adds no bytes of its own. The source encodes to 0A 01
       // 61, and the envelope puts the key 0A and the length 03 in front.
       return Encode(Envelope{.message = Envelope_Source{New(a, Source{.uri = "a"})}});
     },
     "0A 03 0A 01 61"},
    {"envelope empty source",
     [](Arena& a) { return Encode(Envelope{.message = Envelope_Source{a.New<Source>()}}); },
     "0A 00"},
    {"envelope empty command error",
     [](Arena&) { return Encode(Envelope{.message = Envelope_CommandError{}}); }, "CA 01 00"},
    {"envelope command error",
     [](Arena&) { return Encode(Envelope{.message = Envelope_CommandError{"x"}}); }, "CA 01 01 78"},
    {"envelope empty test step matched",
     [](Arena& a) {
       // The highest member number, 26: 26 * 8 + 2 = 210 exceeds 127 and becomes the two key bytes
       // D2 01.
       return Encode(Envelope{.message = Envelope_TestStepMatched{a.New<TestStepMatched>()}});
     },
     "D2 01 00"},
    {"envelope empty test run finished",
     [](Arena& a) {
       // Number 15 is the last one whose key fits in one byte: 15 * 8 + 2 = 122, hex 7A. The next
       // row has 16, where 130 needs the two bytes 82 01.
       return Encode(Envelope{.message = Envelope_TestRunFinished{a.New<TestRunFinished>()}});
     },
     "7A 00"},
    {"envelope empty command start",
     [](Arena& a) {
       return Encode(Envelope{.message = Envelope_CommandStart{a.New<CommandStart>()}});
     },
     "82 01 00"},
    {"envelope empty run test step",
     [](Arena& a) {
       return Encode(Envelope{.message = Envelope_CommandRunTestStep{a.New<CommandRunTestStep>()}});
     },
     "AA 01 00"},
    {"envelope empty snippet",
     [](Arena& a) {
       // An empty text chosen in a oneof is still written, here as 1A 00, because the choice
       // itself is information. The action around it is therefore two bytes long and not empty.
       return Encode(
           Envelope{.message = Envelope_CommandActionComplete{
                        New(a, CommandActionComplete{.result = CommandActionComplete_Snippet{}})}});
     },
     "8A 01 02 1A 00"},
    {"action complete with result",
     [](Arena& a) {
       // The plain field completedId comes first and the chosen member after it, in order of
       // number: 0A for field 1, then 12 for field 2.
       return Encode(CommandActionComplete{.completedId = "a1",
                                           .result = CommandActionComplete_TestResult{
                                               New(a, TestResult{.status = TestResult_PASSED})}});
     },
     "0A 02 61 31 12 02 08 01"},
    {"action complete with empty snippet",
     [](Arena&) {
       return Encode(
           CommandActionComplete{.completedId = "a1", .result = CommandActionComplete_Snippet{}});
     },
     "0A 02 61 31 1A 00"},
    {"action complete with holder without result",
     [](Arena&) {
       // A holder whose record pointer is null writes nothing, the same as no member at all.
       // Compare the next row, where an empty record behind the pointer gives 12 00.
       return Encode(CommandActionComplete{.result = CommandActionComplete_TestResult{}});
     },
     ""},
    {"action complete with empty result",
     [](Arena& a) {
       return Encode(
           CommandActionComplete{.result = CommandActionComplete_TestResult{a.New<TestResult>()}});
     },
     "12 00"},
    {"pickle step argument without member",
     [](Arena& a) { return Encode(Pickle_PickleStep{.argument = a.New<PickleStepArgument>()}); },
     "2A 00"},

    // The document tree.
    {"feature child rule",
     [](Arena& a) {
       // The rule is 15 bytes long, hex 0F: six for the location, six for the keyword and three
       // for the name.
       return Encode(SolvardDocument_Feature_FeatureChild{
           .value = SolvardDocument_Feature_FeatureChild_Rule_{
               New(a, SolvardDocument_Feature_FeatureChild_Rule{
                          .location = New(a, Location{.line = 5, .column = 3}),
                          .keyword = "Rule",
                          .name = "R"})}});
     },
     "0A 0F 0A 04 08 05 10 03 12 04 52 75 6C 65 1A 01 52"},
    {"feature with rule child",
     [](Arena& a) {
       // The child is the record of the row above with its 17 bytes, so the list entry begins with
       // the key 3A of field 7 and the length 11, which is hex for 17.
       auto* child = New(a, SolvardDocument_Feature_FeatureChild{
                                .value = SolvardDocument_Feature_FeatureChild_Rule_{
                                    New(a, SolvardDocument_Feature_FeatureChild_Rule{
                                               .location = New(a, Location{.line = 5, .column = 3}),
                                               .keyword = "Rule",
                                               .name = "R"})}});
       return Encode(SolvardDocument_Feature{.children = MakeList(a, {child})});
     },
     "3A 11 0A 0F 0A 04 08 05 10 03 12 04 52 75 6C 65 1A 01 52"},
    {"feature child without member",
     [](Arena& a) {
       // The child has no member chosen, yet it remains an element of the list and shows as an
       // empty record.
       return Encode(SolvardDocument_Feature{
           .children = MakeList(a, {a.New<SolvardDocument_Feature_FeatureChild>()})});
     },
     "3A 00"},
    {"rule child keys",
     [](Arena& a) {
       // The same scenario type has a different key in each parent: field 2 in a rule child gives
       // 12, and field 3 in a feature child, in the row below, gives 1A.
       return Encode(SolvardDocument_Feature_FeatureChild_RuleChild{
           .value = SolvardDocument_Feature_FeatureChild_RuleChild_Scenario{
               a.New<SolvardDocument_Feature_Scenario>()}});
     },
     "12 00"},
    {"feature child keys",
     [](Arena& a) {
       return Encode(SolvardDocument_Feature_FeatureChild{
           .value = SolvardDocument_Feature_FeatureChild_Scenario{
               a.New<SolvardDocument_Feature_Scenario>()}});
     },
     "1A 00"},
    {"step with doc string",
     [](Arena& a) {
       // The step's argument is a oneof in the step itself with the numbers 5 and 6; number 4 is
       // not declared. The doc string follows the text as 2A, and inside it the content is field
       // 3, key 1A.
       return Encode(SolvardDocument_Feature_Step{
           .location = New(a, Location{.line = 3, .column = 5}),
           .keyword = "Given ",
           .text = "x",
           .argument = SolvardDocument_Feature_Step_DocString_{
               New(a, SolvardDocument_Feature_Step_DocString{.content = "hi"})}});
     },
     "0A 04 08 03 10 05 12 06 47 69 76 65 6E 20 1A 01 78 2A 04 1A 02 68 69"},
    {"step with empty doc string",
     [](Arena& a) {
       // The next two rows differ in the pointer alone. An empty doc string leaves 2A 00 at the
       // end, so the step still has an argument, while a holder with a null pointer leaves no
       // byte.
       return Encode(
           SolvardDocument_Feature_Step{.location = New(a, Location{.line = 3, .column = 5}),
                                        .keyword = "* ",
                                        .text = "y",
                                        .argument = SolvardDocument_Feature_Step_DocString_{
                                            a.New<SolvardDocument_Feature_Step_DocString>()}});
     },
     "0A 04 08 03 10 05 12 02 2A 20 1A 01 79 2A 00"},
    {"step with holder without doc string",
     [](Arena& a) {
       return Encode(
           SolvardDocument_Feature_Step{.location = New(a, Location{.line = 3, .column = 5}),
                                        .keyword = "* ",
                                        .text = "y",
                                        .argument = SolvardDocument_Feature_Step_DocString_{}});
     },
     "0A 04 08 03 10 05 12 02 2A 20 1A 01 79"},
    {"table row",
     [](Arena& a) {
       // The first cell takes nine bytes. The second takes six, because its empty value is left
       // out; the cell itself is kept, so the column count survives.
       return Encode(SolvardDocument_Feature_TableRow{
           .location = New(a, Location{.line = 7, .column = 5}),
           .cells = MakeList(
               a, {New(a,
                       SolvardDocument_Feature_TableRow_TableCell{
                           .location = New(a, Location{.line = 7, .column = 7}), .value = "a"}),
                   New(a, SolvardDocument_Feature_TableRow_TableCell{
                              .location = New(a, Location{.line = 7, .column = 11})})})});
     },
     "0A 04 08 07 10 05 12 09 0A 04 08 07 10 07 12 01 61 12 06 0A 04 08 07 10 0B"},
    {"tag",
     [](Arena& a) {
       return Encode(SolvardDocument_Feature_Tag{
           .location = New(a, Location{.line = 1, .column = 1}), .name = "@a"});
     },
     "0A 04 08 01 10 01 12 02 40 61"},
    {"data table sharing its first row's location",
     [](Arena& a) {
       // Two records may point to the same location, since encoding only reads it. It is written
       // out in full at both places, once for the table and once inside the row.
       auto* location = New(a, Location{.line = 4, .column = 2});
       auto* row = New(a, SolvardDocument_Feature_TableRow{.location = location});
       return Encode(SolvardDocument_Feature_Step_DataTable{.location = location,
                                                            .rows = MakeList(a, {row})});
     },
     "0A 04 08 04 10 02 12 06 0A 04 08 04 10 02"},
    {"empty step in scenario",
     [](Arena& a) {
       return Encode(SolvardDocument_Feature_Scenario{
           .steps = MakeList(a, {a.New<SolvardDocument_Feature_Step>()})});
     },
     "32 00"},

    // Pickles.
    {"pickle step",
     [](Arena& a) {
       // The argument is a record of its own that contains the oneof, which adds a level compared
       // with the step in the document tree. The doc string has 9 bytes, and with its key and
       // length the argument has 11, hex 0B.
       return Encode(Pickle_PickleStep{
           .text = "pay 5",
           .locations = MakeList(a, {New(a, Location{.line = 4, .column = 11})}),
           .argument = New(a, PickleStepArgument{
                                  .message = PickleStepArgument_DocString{New(
                                      a, PickleStepArgument_PickleDocString{
                                             .location = New(a, Location{.line = 5, .column = 7}),
                                             .content = "x"})}})});
     },
     "0A 05 70 61 79 20 35 12 04 08 04 10 0B 2A 0B 0A 09 0A 04 08 05 10 07 1A 01 78"},
    {"pickle data table argument",
     [](Arena& a) {
       // Built from the inside out, because a parent needs the pointers of its children. Each
       // level adds a key and a length: 9 bytes for the cell, 11 for the row and 13 for the table,
       // hence 09, 0B and 0D.
       auto* cell = New(a, PickleStepArgument_PickleTable_PickleTableRow_PickleTableCell{
                               .location = New(a, Location{.line = 6, .column = 9}), .value = "5"});
       auto* row =
           New(a, PickleStepArgument_PickleTable_PickleTableRow{.cells = MakeList(a, {cell})});
       return Encode(
           PickleStepArgument{.message = PickleStepArgument_DataTable{New(
                                  a, PickleStepArgument_PickleTable{.rows = MakeList(a, {row})})}});
     },
     "12 0D 0A 0B 0A 09 0A 04 08 06 10 09 12 01 35"},

    // Test-run events and commands.
    {"test step finished",
     [](Arena& a) {
       // Mixes a varint between length-delimited fields. The status is the constant 6, and the
       // test result takes five bytes: two for the status and three for the message.
       return Encode(TestStepFinished{
           .pickleId = "ab",
           .index = 3,
           .testResult = New(a, TestResult{.status = TestResult_FAILED, .message = "x"}),
           .timestamp = New(a, Timestamp{.seconds = 1, .nanos = 5})});
     },
     "0A 02 61 62 10 03 1A 05 08 06 12 01 78 22 04 08 01 10 05"},
    {"test case finished with empty result",
     [](Arena& a) { return Encode(TestCaseFinished{.testResult = a.New<TestResult>()}); }, "1A 00"},
    {"pickle rejected", [](Arena&) { return Encode(PickleRejected{.pickleId = "p"}); }, "12 01 70"},
    {"step match argument",
     [](Arena& a) {
       // A group inside a group. The child has 5 bytes; the parent has 2 for the start, 4 for the
       // value and 7 for the child with its key and length, together 13 or hex 0D.
       auto* child = New(a, StepMatchArgument_Group{.start = 5, .value = "1"});
       return Encode(StepMatchArgument{
           .parameterTypeName = "int",
           .group = New(a, StepMatchArgument_Group{
                               .start = 5, .value = "12", .children = MakeList(a, {child})})});
     },
     "12 03 69 6E 74 2A 0D 08 05 12 02 31 32 1A 05 08 05 12 01 31"},
    {"step match argument with empty group",
     [](Arena& a) { return Encode(StepMatchArgument{.group = a.New<StepMatchArgument_Group>()}); },
     "2A 00"},
    {"command start",
     [](Arena& a) {
       // The deepest chain of lengths in this row starts here: the mapping has 9 bytes, the
       // filters around it 11. The order adds 5 bytes with a 2-byte head, so the sources config
       // has 13 + 7 = 20 bytes, hex 14.
       auto* mapping = New(
           a, UriToLinesMapping{.absolutePath = "/a", .lines = MakeList<uint64_t>(a, {3, 300})});
       return Encode(CommandStart{
           .baseDirectory = "/w",
           .sourcesConfig = New(
               a, SourcesConfig{.filters = New(a, SourcesFilterConfig{.uriToLinesMapping =
                                                                          MakeList(a, {mapping})}),
                                .order = New(a, SourcesOrder{.type = SourcesOrderType_RANDOM,
                                                             .seed = 300})}),
           .runtimeConfig = New(a, RuntimeConfig{.isFailFast = true, .maxParallel = 4})});
     },
     "12 02 2F 77 1A 14 1A 0B 1A 09 0A 02 2F 61 12 03 03 AC 02 22 05 08 01 10 AC 02 22 04 08 01 "
     "20 04"},
    {"sources config with empty order",
     [](Arena& a) { return Encode(SourcesConfig{.order = a.New<SourcesOrder>()}); }, "22 00"},
};

TEST(WireEncode, Table) {
  for (const EncodeRow& row : kEncodeRows) {
    // A new arena for each row keeps the rows independent, so that they may be reordered or
    // removed freely.
    Arena arena;
    const Encoding encoding = row.build(arena);
    EXPECT_EQ(Hex(encoding.bytes), row.hex) << row.name;
    // Checked for each row, because a size that disagrees with the bytes would put wrong lengths
    // in front of nested records as well.
    EXPECT_EQ(encoding.size, static_cast<int64_t>(encoding.bytes.size())) << row.name;
  }
}

// A payload above 127 bytes needs a length of two bytes, which none of the rows above reaches: 200
// is written as C8 01. One key byte, two length bytes and 200 elements of one byte each make 203.
TEST(WireEncode, LongPackedRun) {
  Arena arena;
  UriToLinesMapping mapping;
  for (int i = 0; i < 200; ++i) mapping.lines.Append(arena, 1);
  const std::string bytes = Marshal(mapping);
  EXPECT_EQ(Hex(bytes.substr(0, 3)), "12 C8 01");
  EXPECT_EQ(bytes.substr(3), std::string(200, '\x01'));
  EXPECT_EQ(Size(&mapping), 203);
}

// A null pointer has size 0 for records and holders alike. The casts are needed because a bare
// nullptr does not say which type is meant.
TEST(WireEncode, SizeOfAbsentRecordAndHolder) {
  EXPECT_EQ(Size(static_cast<const Envelope*>(nullptr)), 0);
  EXPECT_EQ(Size(static_cast<const Location*>(nullptr)), 0);
  EXPECT_EQ(Size(static_cast<const Envelope_Source*>(nullptr)), 0);
}

// What MarshalTo writes into the front of a 16-byte buffer: the bytes written, then the
// untouched rest.
template <class T>
std::string WrittenToFront(const T& value) {
  // The value has to encode to at most 16 bytes. The dashes mark what was not written, and the
  // rest is printed as it is, so five bytes leave eleven dashes after the bar.
  std::string buffer(16, '-');
  const size_t written = MarshalTo(value, std::span<char>(buffer));
  return Hex(buffer.substr(0, written)) + " | " + buffer.substr(written);
}

// A holder sizes and writes the member's whole field: key, length and record or text.
TEST(WireEncode, Holders) {
  Arena arena;
  // These are holders alone, without an Envelope around them. A holder already knows its field
  // number, so it produces the same bytes as an envelope that has it as its member.
  const Envelope_Source source{New(arena, Source{.uri = "a"})};
  const Envelope_Source without_source{};
  const Envelope_CommandError empty_error{};
  const Envelope_TestStepMatched matched{arena.New<TestStepMatched>()};
  EXPECT_EQ(Size(&source), 5);
  EXPECT_EQ(WrittenToFront(source), "0A 03 0A 01 61 | -----------");
  // With a null record the holder answers 0 and leaves the whole buffer as it was; not even the
  // key may appear.
  EXPECT_EQ(Size(&without_source), 0);
  EXPECT_EQ(WrittenToFront(without_source), " | ----------------");
  // The text is empty but its field is not: two key bytes and a zero length.
  EXPECT_EQ(Size(&empty_error), 3);
  EXPECT_EQ(WrittenToFront(empty_error), "CA 01 00 | -------------");
  EXPECT_EQ(Size(&matched), 3);
  EXPECT_EQ(WrittenToFront(matched), "D2 01 00 | -------------");

  std::string tail(8, '-');
  // Five bytes go to the end of the eight, and the first three stay dashes, hex 2D. The answer is
  // the number of bytes written, not the offset at which they begin.
  EXPECT_EQ(MarshalToSizedBuffer(source, std::span<char>(tail)), 5u);
  EXPECT_EQ(Hex(tail), "2D 2D 2D 0A 03 0A 01 61");
}

// MarshalTo fills the front of a larger buffer, MarshalToSizedBuffer its back; the Envelope entry
// points agree with the generic ones.
TEST(WireEncode, BufferPlacement) {
  Arena arena;
  // The same five bytes are expected from each entry point, so the checks below differ in where
  // the bytes end up and not in what they are.
  const Envelope envelope{.message = Envelope_Source{New(arena, Source{.uri = "a"})}};
  EXPECT_EQ(WrittenToFront(envelope), "0A 03 0A 01 61 | -----------");
  std::string back(8, '-');
  EXPECT_EQ(MarshalToSizedBuffer(envelope, std::span<char>(back)), 5u);
  EXPECT_EQ(Hex(back), "2D 2D 2D 0A 03 0A 01 61");
  EXPECT_EQ(Hex(Marshal(envelope)), "0A 03 0A 01 61");
  EXPECT_EQ(Size(&envelope), 5);
  // Naming the template argument rules out an overload that is not a template, so the two calls
  // can take different paths and still have to agree.
  EXPECT_EQ(Marshal<Envelope>(envelope), Marshal(envelope));

  const Location location{.line = 3, .column = 7};
  // An ordinary record goes through the same placement check, so the result does not rest on the
  // envelope alone.
  EXPECT_EQ(WrittenToFront(location), "08 03 10 07 | ------------");
}

// The envelope of the 59-byte source: 61 bytes behind the key 0A and the length 3B.
TEST(WireEncode, SourceEnvelope) {
  Arena arena;
  const Envelope envelope{
      .message = Envelope_Source{New(
          arena,
          Source{.uri = "a.feature",
                 .data = "Feature: x\n",
                 .media = New(arena, Media{.encoding = Media_UTF8,
                                           .content_type = "text/x.tamberon.solvard+plain"})})}};
  const std::string bytes = Marshal(envelope);
  // The source brings 11 + 13 + 35 = 59 bytes, and since 59 is below 128 its length fits in one
  // byte; with the key that makes two more.
  EXPECT_EQ(bytes.size(), 61u);
  // The last two bytes of this prefix belong to the source: the key of its uri and the length 9.
  EXPECT_EQ(Hex(bytes.substr(0, 4)), "0A 3B 0A 09");
}

}  // namespace
}  // namespace solvard::messages
