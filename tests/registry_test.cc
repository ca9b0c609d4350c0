// Tests of the message library's start-up: the registry's contents and order, the decoder's error
// values, and the compressed schema descriptor checked against the record descriptions.
#include "messages/registry.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "messages/descriptor.h"
#include "messages/enums.h"
#include "messages/records.h"

namespace solvard::messages {
namespace {

// The registry is checked against hand-written names, while the schema descriptor is checked by a
// small wire-format reader defined here, which does not go through the protobuf library. For the
// descriptor tests, RegisteredDescriptor starts the library, inflates the registered bytes and
// parses them into a DescFile tree. MessageAt, FullNameAt and Preorder navigate that tree by index
// paths, and CheckAllRecords walks it in step with the compile-time SchemaRecords list. The tests
// share the process-wide MessageRegistry, so each one that reads it calls InitMessages first,
// directly or through RegisteredDescriptor.
constexpr std::string_view kPackage = "io.tamberon.messages";

// ---- Registry ----

// Every record's schema path in registration order.
constexpr std::string_view kRecordPaths[] = {
    "Timestamp",
    "Duration",
    "Envelope",
    "Location",
    "SourceReference",
    "Media",
    "Source",
    "SolvardDocument",
    "SolvardDocument.Comment",
    "SolvardDocument.Feature",
    "SolvardDocument.Feature.Tag",
    "SolvardDocument.Feature.FeatureChild",
    "SolvardDocument.Feature.FeatureChild.Rule",
    "SolvardDocument.Feature.FeatureChild.RuleChild",
    "SolvardDocument.Feature.Background",
    "SolvardDocument.Feature.Scenario",
    "SolvardDocument.Feature.Scenario.Examples",
    "SolvardDocument.Feature.TableRow",
    "SolvardDocument.Feature.TableRow.TableCell",
    "SolvardDocument.Feature.Step",
    "SolvardDocument.Feature.Step.DataTable",
    "SolvardDocument.Feature.Step.DocString",
    "Attachment",
    "Pickle",
    "Pickle.PickleTag",
    "Pickle.PickleStep",
    "PickleStepArgument",
    "PickleStepArgument.PickleDocString",
    "PickleStepArgument.PickleTable",
    "PickleStepArgument.PickleTable.PickleTableRow",
    "PickleStepArgument.PickleTable.PickleTableRow.PickleTableCell",
    "PickleAccepted",
    "PickleRejected",
    "TestRunStarted",
    "TestCasePreparedStep",
    "TestCasePrepared",
    "TestCaseStarted",
    "TestCaseStarted.Platform",
    "TestCaseFinished",
    "TestStepMatched",
    "TestStepStarted",
    "TestStepFinished",
    "TestHookStarted",
    "TestHookFinished",
    "TestResult",
    "TestRunFinished",
    "CommandStart",
    "SourcesConfig",
    "SourcesFilterConfig",
    "UriToLinesMapping",
    "SourcesOrder",
    "RuntimeConfig",
    "SupportCodeConfig",
    "TestCaseHookDefinitionConfig",
    "StepDefinitionConfig",
    "StepDefinitionPattern",
    "ParameterTypeConfig",
    "CommandActionComplete",
    "CommandRunBeforeTestRunHooks",
    "CommandRunAfterTestRunHooks",
    "CommandInitializeTestCase",
    "CommandRunBeforeTestCaseHook",
    "CommandRunAfterTestCaseHook",
    "CommandRunTestStep",
    "StepMatchArgument",
    "StepMatchArgument.Group",
    "CommandGenerateSnippet",
    "GeneratedExpression",
};

std::string Qualified(std::string_view name) {
  return std::string(kPackage) + "." + std::string(name);
}

// The parameter is there only so that R can be deduced; the result keeps the order of the type
// list, which lets the test compare it index by index with the registry.
template <class... R>
std::vector<std::type_index> SchemaTypeIndexes(RecordTypes<R...>) {
  return {typeid(R)...};
}

TEST(RegistryTest, RecordTypesInSchemaOrder) {
  InitMessages();
  const Registry& registry = MessageRegistry();
  // Must stop the test on a mismatch, because the loop below indexes kRecordPaths with the
  // registry's positions.
  ASSERT_EQ(registry.types().size(), std::size(kRecordPaths));
  std::vector<std::type_index> types = SchemaTypeIndexes(SchemaRecords{});
  for (size_t i = 0; i < registry.types().size(); ++i) {
    EXPECT_EQ(registry.types()[i].full_name, Qualified(kRecordPaths[i]));
    // Name and C++ type are compared separately, so two records of swapped types fail even when
    // the list of names is right.
    EXPECT_EQ(registry.types()[i].type, types[i]) << kRecordPaths[i];
  }

  std::optional<std::type_index> rule =
      registry.FindType("io.tamberon.messages.SolvardDocument.Feature.FeatureChild.Rule");
  ASSERT_TRUE(rule.has_value());
  EXPECT_EQ(*rule, std::type_index(typeid(SolvardDocument_Feature_FeatureChild_Rule)));
  EXPECT_EQ(registry.TypeName(typeid(SolvardDocument_Feature_Step_DocString)),
            "io.tamberon.messages.SolvardDocument.Feature.Step.DocString");
  // Lookup uses the dotted schema path, so the underscore spelling of the C++ type name finds
  // nothing.
  EXPECT_FALSE(registry.FindType("io.tamberon.messages.SolvardDocument_Feature").has_value());
  // An empty name is the answer for a C++ type that has no registered record name.
  EXPECT_EQ(registry.TypeName(typeid(Envelope_Source)), "");

  auto longest = std::max_element(
      registry.types().begin(), registry.types().end(),
      [](const auto& a, const auto& b) { return a.full_name.size() < b.full_name.size(); });
  EXPECT_EQ(longest->full_name,
            "io.tamberon.messages.PickleStepArgument.PickleTable.PickleTableRow.PickleTableCell");
  // The package and its dot take 21 characters and the path 61, which gives 82.
  EXPECT_EQ(longest->full_name.size(), 82u);
}

TEST(RegistryTest, EnumerationsWithBothTables) {
  InitMessages();
  const Registry& registry = MessageRegistry();
  std::vector<std::string_view> names;
  for (const RegisteredEnum& e : registry.enums()) names.push_back(e.full_name);
  // Unlike records, nested enumerations are registered with an underscore between the holder and
  // the enumeration: Media_Encoding, not Media.Encoding. The comparison also fixes the
  // registration order.
  EXPECT_EQ(names, (std::vector<std::string_view>{"io.tamberon.messages.SourcesOrderType",
                                                  "io.tamberon.messages.StepDefinitionPatternType",
                                                  "io.tamberon.messages.Media_Encoding",
                                                  "io.tamberon.messages.TestResult_Status"}));

  const RegisteredEnum* encoding = registry.FindEnum("io.tamberon.messages.Media_Encoding");
  ASSERT_NE(encoding, nullptr);
  // Comparing addresses rather than contents shows that the registry refers to the library's own
  // tables and holds no copies.
  EXPECT_EQ(encoding->names.data(), Media_Encoding_name);
  EXPECT_EQ(encoding->values.data(), Media_Encoding_value);
  EXPECT_EQ(registry.FindEnum("io.tamberon.messages.Media.Encoding"), nullptr);
  const RegisteredEnum* status = registry.FindEnum("io.tamberon.messages.TestResult_Status");
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->values.front().name, "AMBIGUOUS");
}

TEST(RegistryTest, DescriptorFileAndIdempotentStartUp) {
  InitMessages();
  const Registry& registry = MessageRegistry();
  ASSERT_EQ(registry.files().size(), 1u);
  std::optional<std::span<const uint8_t>> file = registry.FindFile("messages.proto");
  ASSERT_TRUE(file.has_value());
  // Same address and same size: the registry hands out a view of the descriptor bytes, not a copy.
  EXPECT_EQ(file->data(), CompressedDescriptor().data());
  EXPECT_EQ(file->size(), CompressedDescriptor().size());
  EXPECT_FALSE(registry.FindFile("other.proto").has_value());

  // A repeated start-up must leave the registry as it was. The 68 types are the entries of
  // kRecordPaths, so adding a record means changing both.
  InitMessages();
  EXPECT_EQ(registry.types().size(), 68u);
  EXPECT_EQ(registry.enums().size(), 4u);
  EXPECT_EQ(registry.files().size(), 1u);
}

TEST(RegistryTest, SecondRegistrationOfANameIsRefused) {
  // A local registry keeps these deliberate clashes out of the shared one that the other tests
  // read.
  Registry registry;
  EXPECT_TRUE(registry.RegisterType(typeid(Location), "io.tamberon.messages.Location"));
  // The name is the key: a different C++ type under a taken name is refused, and the checks after
  // it show that the first entry survives. Enumerations and files follow the same rule below.
  EXPECT_FALSE(registry.RegisterType(typeid(Source), "io.tamberon.messages.Location"));
  EXPECT_EQ(registry.types().size(), 1u);
  EXPECT_EQ(registry.TypeName(typeid(Location)), "io.tamberon.messages.Location");
  EXPECT_TRUE(registry.RegisterEnum("e", Media_Encoding_name, Media_Encoding_value));
  EXPECT_FALSE(registry.RegisterEnum("e", TestResult_Status_name, TestResult_Status_value));
  EXPECT_EQ(registry.FindEnum("e")->names.data(), Media_Encoding_name);
  EXPECT_TRUE(registry.RegisterFile("f", CompressedDescriptor()));
  EXPECT_FALSE(registry.RegisterFile("f", {}));
  EXPECT_EQ(registry.FindFile("f")->size(), CompressedDescriptor().size());
}

TEST(ErrorValueTest, ExactTexts) {
  EXPECT_EQ(ErrInvalidLengthMessages.message, "proto: negative length found during unmarshaling");
  EXPECT_EQ(ErrInvalidLengthMessages.message.size(), 48u);
  EXPECT_EQ(ErrIntOverflowMessages.message, "proto: integer overflow");
  EXPECT_EQ(ErrIntOverflowMessages.message.size(), 23u);
  // The two errors must be distinct objects, so that they can be told apart by address as well as
  // by text.
  EXPECT_NE(&ErrInvalidLengthMessages, &ErrIntOverflowMessages);
}

// ---- A minimal reader of the standard descriptor messages ----

struct DescField {
  std::string name;
  int number = 0;
  int label = 0;
  int type = 0;
  std::string type_name;
  // Stays -1 for a field outside any oneof, because 0 is a valid index, that of the first oneof.
  int oneof_index = -1;
  std::string json_name;
};

struct DescEnum {
  std::string name;
  std::vector<std::pair<std::string, int>> values;
};

// One message entry, holding its nested messages by value, so the whole tree owns its strings and
// outlives the buffer it was parsed from.
struct DescMessage {
  std::string name;
  std::vector<DescField> fields;
  std::vector<DescMessage> nested;
  std::vector<DescEnum> enums;
  std::vector<std::string> oneofs;
  std::vector<std::pair<int, int>> reserved;  // [start, end)
  int unknown_fields = 0;                     // options and anything not read above
};

struct DescFile {
  std::string name;
  std::string package;
  std::string syntax;
  std::vector<DescMessage> messages;
  std::vector<DescEnum> enums;
  int dependencies = 0;
};

// Calls f(number, varint, bytes) for each field of one message in the wire form; only varint and
// length-delimited fields occur in a descriptor. Answers false on malformed input.
template <class F>
bool ForEachWireField(std::string_view message, F&& f) {
  size_t pos = 0;
  auto varint = [&](uint64_t& value) {
    value = 0;
    // Seven bits per byte, lowest group first, with the top bit meaning that more follow: 0xAC
    // 0x02 gives 44 + (2 << 7) = 300. Shifts 0 to 63 allow ten bytes; a longer run is malformed.
    for (int shift = 0; shift < 64; shift += 7) {
      if (pos >= message.size()) return false;
      uint8_t byte = static_cast<uint8_t>(message[pos++]);
      value |= uint64_t(byte & 0x7F) << shift;
      if (byte < 0x80) return true;
    }
    return false;
  };
  while (pos < message.size()) {
    uint64_t key = 0, value = 0;
    if (!varint(key)) return false;
    // The low three bits of a key are the wire type and the rest is the field number: 0x18 is
    // field 3 as a varint, 0x0A is field 1 as length-delimited.
    int number = static_cast<int>(key >> 3);
    if ((key & 7) == 0) {
      if (!varint(value)) return false;
      f(number, value, std::string_view{});
    } else if ((key & 7) == 2) {
      // Comparing with the bytes left, instead of adding value to pos, cannot overflow however
      // large the declared length is; pos never exceeds the size, so the subtraction cannot wrap
      // either.
      if (!varint(value) || value > message.size() - pos) return false;
      f(number, 0, message.substr(pos, value));
      pos += value;
    } else {
      return false;
    }
  }
  return true;
}

// The numbers are those of FieldDescriptorProto. Entries not listed here are skipped without being
// counted, unlike those directly inside a message.
bool ReadField(std::string_view bytes, DescField& out) {
  return ForEachWireField(bytes, [&](int n, uint64_t v, std::string_view b) {
    if (n == 1) out.name = b;
    if (n == 3) out.number = static_cast<int>(v);
    if (n == 4) out.label = static_cast<int>(v);
    if (n == 5) out.type = static_cast<int>(v);
    if (n == 6) out.type_name = b;
    if (n == 9) out.oneof_index = static_cast<int>(v);
    if (n == 10) out.json_name = b;
  });
}

bool ReadEnum(std::string_view bytes, DescEnum& out) {
  bool ok = true;
  // The callback also clears ok when a nested value is malformed. The right side of the assignment
  // is evaluated before ok is read, so that inner failure is kept even if the outer walk succeeds.
  ok &= ForEachWireField(bytes, [&](int n, uint64_t, std::string_view b) {
    if (n == 1) out.name = b;
    if (n != 2) return;
    // Starts as an empty name and 0, so a value whose number is absent reads as 0.
    std::pair<std::string, int> value;
    ok &= ForEachWireField(b, [&](int vn, uint64_t vv, std::string_view vb) {
      if (vn == 1) value.first = vb;
      if (vn == 2) value.second = static_cast<int>(vv);
    });
    out.values.push_back(value);
  });
  return ok;
}

// Reads one DescriptorProto, calling itself for nested messages. Each child is parsed in place in
// the vector element just appended; the recursion appends only to the child's own vectors, so the
// reference stays valid.
bool ReadMessage(std::string_view bytes, DescMessage& out) {
  bool ok = true;
  ok &= ForEachWireField(bytes, [&](int n, uint64_t, std::string_view b) {
    switch (n) {
      case 1:
        out.name = b;
        break;
      case 2:
        ok &= ReadField(b, out.fields.emplace_back());
        break;
      case 3:
        ok &= ReadMessage(b, out.nested.emplace_back());
        break;
      case 4:
        ok &= ReadEnum(b, out.enums.emplace_back());
        break;
      case 8:
        // A oneof entry contributes its name only; its position in the list is what a field's
        // oneof_index refers to.
        ok &= ForEachWireField(b, [&](int on, uint64_t, std::string_view ob) {
          if (on == 1) out.oneofs.emplace_back(ob);
        });
        break;
      case 9: {
        // The end is exclusive, as in the wire form, so reserving the single number 3 is stored as
        // {3, 4}.
        std::pair<int, int> range;
        ok &= ForEachWireField(b, [&](int rn, uint64_t rv, std::string_view) {
          if (rn == 1) range.first = static_cast<int>(rv);
          if (rn == 2) range.second = static_cast<int>(rv);
        });
        out.reserved.push_back(range);
        break;
      }
      default:
        // Counted rather than treated as an error, so the file still parses; CheckRecord then
        // requires the count to be zero.
        ++out.unknown_fields;
    }
  });
  return ok;
}

// Top of the parse, for a FileDescriptorProto. Fields other than these are ignored, and imports
// are only counted.
bool ReadFile(std::string_view bytes, DescFile& out) {
  bool ok = true;
  ok &= ForEachWireField(bytes, [&](int n, uint64_t, std::string_view b) {
    if (n == 1) out.name = b;
    if (n == 2) out.package = b;
    if (n == 3) ++out.dependencies;
    if (n == 4) ok &= ReadMessage(b, out.messages.emplace_back());
    if (n == 5) ok &= ReadEnum(b, out.enums.emplace_back());
    if (n == 12) out.syntax = b;
  });
  return ok;
}

// The largest inflated descriptor accepted: far above the schema's, so a broken stream stops.
constexpr size_t kMaxInflatedSize = 1 << 20;

bool Gunzip(std::span<const uint8_t> compressed, std::string& out) {
  z_stream stream{};
  // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own
  // wrapper.
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return false;
  // The cast is needed because next_in is not a pointer to const by default; inflate only reads
  // from it.
  stream.next_in = const_cast<Bytef*>(compressed.data());
  stream.avail_in = static_cast<uInt>(compressed.size());
  int status = Z_OK;
  char chunk[4096];
  // Ends on the end of the stream, on an error or past the size limit. Truncated input ends it
  // too: with no input left and no progress possible, inflate returns Z_BUF_ERROR. The limit is
  // tested before each call, so out can exceed it by at most one chunk.
  while (status == Z_OK && out.size() <= kMaxInflatedSize) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof chunk;
    status = inflate(&stream, Z_NO_FLUSH);
    // avail_out is the unused part of the chunk, so only the bytes produced by this call are
    // appended; the last chunk is usually partial.
    out.append(chunk, sizeof chunk - stream.avail_out);
  }
  inflateEnd(&stream);
  // Leaving the loop through the size limit keeps the status at Z_OK, so that also counts as
  // failure.
  return status == Z_STREAM_END;
}

// The registered descriptor, inflated and read.
DescFile RegisteredDescriptor() {
  InitMessages();
  std::optional<std::span<const uint8_t>> compressed = MessageRegistry().FindFile("messages.proto");
  DescFile file;
  std::string inflated;
  // Fatal assertions need a void function, so these record a failure and go on; the caller then
  // gets whatever was parsed, possibly an empty DescFile.
  EXPECT_TRUE(compressed.has_value());
  EXPECT_TRUE(compressed && Gunzip(*compressed, inflated));
  EXPECT_TRUE(ReadFile(inflated, file));
  return file;
}

// Follows indexes down the tree: the first picks a top-level message, each later one a message
// nested in the previous. With the order of kRecordPaths, {7, 1} leads to SolvardDocument.Feature.
// An empty path or an index out of range gives null.
const DescMessage* MessageAt(const DescFile& file, std::span<const int> path) {
  const std::vector<DescMessage>* level = &file.messages;
  const DescMessage* message = nullptr;
  for (int index : path) {
    if (index < 0 || static_cast<size_t>(index) >= level->size()) return nullptr;
    message = &(*level)[index];
    level = &message->nested;
  }
  return message;
}

// The dotted full name of the entry at a path, enumerations included when `enum_last` is set.
std::string FullNameAt(const DescFile& file, std::span<const int> path, bool enum_last) {
  std::string name(file.package);
  // With enum_last the final index counts enumerations, not messages, so it is left out of the
  // message walk. The path must then not be empty, or the subtraction wraps.
  size_t messages = enum_last ? path.size() - 1 : path.size();
  for (size_t depth = 1; depth <= messages; ++depth) {
    // The result is dereferenced unchecked, so the message part of the path must exist;
    // CheckRecord asserts that before calling here.
    name += "." + MessageAt(file, path.first(depth))->name;
  }
  if (enum_last) {
    int index = path.back();
    // A one-element path names an enumeration at file level; a longer one looks in the message
    // reached by all but the last index.
    const std::vector<DescEnum>& enums =
        messages == 0 ? file.enums : MessageAt(file, path.first(messages))->enums;
    name += "." + enums.at(static_cast<size_t>(index)).name;
  }
  return name;
}

// Every message in preorder: each followed by the messages nested in it.
void Preorder(const std::vector<DescMessage>& level, std::vector<int>& path,
              std::vector<std::vector<int>>& out) {
  for (size_t i = 0; i < level.size(); ++i) {
    // path is one shared buffer: pushed here, copied into out, extended by the recursion and
    // popped afterwards, so it returns to the caller unchanged. A message holding one nested
    // message, followed by a second message, gives {0}, {0, 0}, {1}.
    path.push_back(static_cast<int>(i));
    out.push_back(path);
    Preorder(level[i].nested, path, out);
    path.pop_back();
  }
}

// ---- The descriptor against the record descriptions ----

constexpr int kLabelOptional = 1, kLabelRepeated = 3;
// Type codes of FieldDescriptorProto, limited to those the record descriptions can produce.
constexpr int kTypeInt64 = 3, kTypeUint64 = 4, kTypeInt32 = 5, kTypeBool = 8, kTypeString = 9,
              kTypeMessage = 11, kTypeUint32 = 13, kTypeEnum = 14;

// What the descriptor should say about a field, derived from its C++ type. type_name is empty for
// scalars and starts with a dot for messages and enumerations, which marks a fully qualified name.
struct ExpectedField {
  int label;
  int type;
  std::string type_name;
};

// Maps a field's C++ storage type to its descriptor label and type at compile time. A new storage
// type needs its own branch, since whatever is not matched is treated as a list of records.
template <class F>
ExpectedField Expect(const DescFile& file, const F& field) {
  using T = typename F::Type;
  if constexpr (std::is_same_v<T, Text>) {
    return {kLabelOptional, kTypeString, ""};
  } else if constexpr (std::is_same_v<T, bool>) {
    return {kLabelOptional, kTypeBool, ""};
  } else if constexpr (std::is_same_v<T, int32_t>) {
    // Plain integers and enumerations are both stored as int32_t; only the enum_type pointer tells
    // them apart, and its path gives the type name.
    if (!field.enum_type) return {kLabelOptional, kTypeInt32, ""};
    return {kLabelOptional, kTypeEnum, "." + FullNameAt(file, field.enum_type->path, true)};
  } else if constexpr (std::is_same_v<T, int64_t>) {
    return {kLabelOptional, kTypeInt64, ""};
  } else if constexpr (std::is_same_v<T, uint32_t>) {
    return {kLabelOptional, kTypeUint32, ""};
  } else if constexpr (std::is_same_v<T, uint64_t>) {
    return {kLabelOptional, kTypeUint64, ""};
  } else if constexpr (std::is_pointer_v<T>) {
    // A pointer stands for a single nested record, so its label is optional and its type name
    // comes from the record pointed to.
    return {kLabelOptional, kTypeMessage, "." + std::string(std::remove_pointer_t<T>::kFullName)};
  } else if constexpr (std::is_same_v<T, List<Text>>) {
    return {kLabelRepeated, kTypeString, ""};
  } else if constexpr (std::is_same_v<T, List<uint64_t>>) {
    return {kLabelRepeated, kTypeUint64, ""};
  } else {
    using E = std::remove_pointer_t<typename IsList<T>::Element>;
    return {kLabelRepeated, kTypeMessage, "." + std::string(E::kFullName)};
  }
}

template <class F>
void CheckField(const DescFile& file, const DescField& d, const F& field, int oneof_index) {
  // Adds the descriptor's field name to failures raised below, which would otherwise look alike
  // for every field.
  SCOPED_TRACE(d.name);
  ExpectedField expected = Expect(file, field);
  EXPECT_EQ(d.name, field.name);
  EXPECT_EQ(d.number, static_cast<int>(field.number));
  EXPECT_EQ(d.json_name, field.json_name);
  EXPECT_EQ(d.label, expected.label);
  EXPECT_EQ(d.type, expected.type);
  EXPECT_EQ(d.type_name, expected.type_name);
  EXPECT_EQ(d.oneof_index, oneof_index);
}

template <Record R>
void CheckRecord(const DescFile& file, const std::vector<int>& preorder_path) {
  SCOPED_TRACE(R::kFullName);
  // The record's own path must equal its position in the preorder walk, which ties the order of
  // SchemaRecords to the order of the descriptor.
  EXPECT_EQ(std::vector<int>(std::begin(R::kPath), std::end(R::kPath)), preorder_path);
  const DescMessage* message = MessageAt(file, R::kPath);
  // Stops here on a bad path, since FullNameAt and the lines below use the message without
  // checking.
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(FullNameAt(file, R::kPath, false), R::kFullName);
  EXPECT_EQ(message->unknown_fields, 0);
  size_t i = 0;
  // Hands out the descriptor fields in order, one per call, then null. Record fields are matched
  // by position, so reordering either side fails even when the names agree.
  auto next = [&]() -> const DescField* {
    return i < message->fields.size() ? &message->fields[i++] : nullptr;
  };
  ForEachField<R>([&](const auto& field) {
    using T = typename std::decay_t<decltype(field)>::Type;
    if constexpr (IsVariant<T>::value) {
      // A variant is one field in the record but several in the descriptor: its name must match a
      // oneof, and each member takes the next descriptor field and must carry that oneof's index.
      auto oneof = std::find(message->oneofs.begin(), message->oneofs.end(), field.name);
      ASSERT_NE(oneof, message->oneofs.end());
      int index = static_cast<int>(oneof - message->oneofs.begin());
      ForEachMember<T>([&](auto, const auto& member) {
        const DescField* d = next();
        ASSERT_NE(d, nullptr);
        CheckField(file, *d, member, index);
      });
    } else {
      const DescField* d = next();
      // A fatal assertion inside the lambda leaves only the lambda, so the walk goes on with the
      // next record field; next() keeps answering null once the fields run out.
      ASSERT_NE(d, nullptr);
      CheckField(file, *d, field, -1);
    }
  });
  // Catches descriptor fields left over after the last record field, which the walk itself would
  // not notice.
  EXPECT_EQ(i, message->fields.size());
}

template <class... R>
void CheckAllRecords(const DescFile& file, RecordTypes<R...>) {
  std::vector<std::vector<int>> preorder;
  std::vector<int> path;
  Preorder(file.messages, path, preorder);
  // Guards the indexing in the fold below. That fold uses the comma operator, which runs left to
  // right, so each record type meets the path at its own position.
  ASSERT_EQ(preorder.size(), sizeof...(R));
  size_t i = 0;
  (CheckRecord<R>(file, preorder[i++]), ...);
}

TEST(SchemaDescriptorTest, FileHeader) {
  DescFile file = RegisteredDescriptor();
  EXPECT_EQ(file.name, "messages.proto");
  EXPECT_EQ(file.package, kPackage);
  EXPECT_EQ(file.syntax, "proto3");
  // No imports: Timestamp and Duration are messages of this file itself.
  EXPECT_EQ(file.dependencies, 0);
  // Top-level messages only; the other 22 of the 68 registered records are nested.
  EXPECT_EQ(file.messages.size(), 46u);
  // The other two of the four registered enumerations are nested, in Media and TestResult.
  EXPECT_EQ(file.enums.size(), 2u);
}

TEST(SchemaDescriptorTest, EntriesAgreeWithTheRecordDescriptions) {
  CheckAllRecords(RegisteredDescriptor(), SchemaRecords{});
}

TEST(SchemaDescriptorTest, EnumerationsAgreeWithTheirTables) {
  DescFile file = RegisteredDescriptor();
  for (const EnumType* type :
       {&kSourcesOrderType, &kStepDefinitionPatternType, &kMediaEncoding, &kTestResultStatus}) {
    SCOPED_TRACE(type->full_name);
    std::string dotted = FullNameAt(file, type->path, true);
    std::string registered = dotted;
    // Starts after the package and its dot, so that only dots inside the schema path change:
    // io.tamberon.messages.Media.Encoding becomes io.tamberon.messages.Media_Encoding.
    std::replace(registered.begin() + kPackage.size() + 1, registered.end(), '.', '_');
    EXPECT_EQ(registered, type->full_name);

    // Null means the enumeration sits at file level and is looked up in the file's own list.
    const DescMessage* holder =
        type->path.size() == 1 ? nullptr : MessageAt(file, type->path.first(type->path.size() - 1));
    const DescEnum& e = (holder ? holder->enums : file.enums).at(type->path.back());
    // Fatal, because the loop below indexes both lists by the same position; the order of the
    // values must therefore agree too.
    ASSERT_EQ(e.values.size(), type->values.size());
    for (size_t i = 0; i < e.values.size(); ++i) {
      EXPECT_EQ(e.values[i].first, type->values[i].name);
      EXPECT_EQ(e.values[i].second, type->values[i].number);
    }
  }
}

TEST(SchemaDescriptorTest, ReservedNumbers) {
  // Ranges as the descriptor stores them, with exclusive ends. Neighbouring numbers stay separate
  // entries, so 3 and 4 are {3, 4}, {4, 5} and not {3, 5}.
  const std::map<std::string, std::vector<std::pair<int, int>>> expected = {
      {"Pickle.PickleStep", {{3, 4}, {4, 5}}},         {"TestResult", {{3, 4}}},
      {"CommandInitializeTestCase", {{2, 3}}},         {"CommandRunBeforeTestCaseHook", {{2, 3}}},
      {"CommandRunAfterTestCaseHook", {{2, 3}}},       {"CommandRunTestStep", {{2, 3}}},
      {"StepMatchArgument", {{1, 2}, {3, 4}, {4, 5}}}, {"CommandGenerateSnippet", {{3, 4}, {4, 5}}},
  };
  DescFile file = RegisteredDescriptor();
  std::vector<std::vector<int>> preorder;
  std::vector<int> path;
  Preorder(file.messages, path, preorder);
  for (const std::vector<int>& p : preorder) {
    std::string name = FullNameAt(file, p, false).substr(kPackage.size() + 1);
    auto it = expected.find(name);
    // Stays empty for a message absent from the table, so a reservation on any other message fails
    // as well.
    std::vector<std::pair<int, int>> reserved;
    if (it != expected.end()) reserved = it->second;
    EXPECT_EQ(MessageAt(file, p)->reserved, reserved) << name;
  }
}

}  // namespace
}  // namespace solvard::messages
