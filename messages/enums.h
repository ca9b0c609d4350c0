// The four enumerations of the message schema: values, name and value tables, text form and
// descriptor paths.
//
// Record fields hold an enumeration as a plain int32_t, so any 32-bit number can be stored, named
// or not; the getters hand it back as the enumeration type.
#pragma once

#include <cstdint>
#include <string>

#include "messages/descriptor.h"
#include "messages/record.h"

namespace solvard::messages {

enum SourcesOrderType : int32_t {
  SourcesOrderType_ORDER_OF_DEFINITION = 0,
  SourcesOrderType_RANDOM = 1,
};

enum StepDefinitionPatternType : int32_t {
  StepDefinitionPatternType_TAMBERON_EXPRESSION = 0,
  StepDefinitionPatternType_REGULAR_EXPRESSION = 1,
};

enum Media_Encoding : int32_t {
  Media_BASE64 = 0,
  Media_UTF8 = 1,
};

enum TestResult_Status : int32_t {
  TestResult_UNKNOWN = 0,
  TestResult_PASSED = 1,
  TestResult_SKIPPED = 2,
  TestResult_PENDING = 3,
  TestResult_UNDEFINED = 4,
  TestResult_AMBIGUOUS = 5,
  TestResult_FAILED = 6,
};

// Value-to-name tables, in ascending number.
inline constexpr EnumValue SourcesOrderType_name[] = {
    {0, "ORDER_OF_DEFINITION"},
    {1, "RANDOM"},
};
inline constexpr EnumValue StepDefinitionPatternType_name[] = {
    {0, "TAMBERON_EXPRESSION"},
    {1, "REGULAR_EXPRESSION"},
};
inline constexpr EnumValue Media_Encoding_name[] = {
    {0, "BASE64"},
    {1, "UTF8"},
};
inline constexpr EnumValue TestResult_Status_name[] = {
    {0, "UNKNOWN"},   {1, "PASSED"},    {2, "SKIPPED"}, {3, "PENDING"},
    {4, "UNDEFINED"}, {5, "AMBIGUOUS"}, {6, "FAILED"},
};

// Name-to-value tables, in ascending name.
inline constexpr EnumValue SourcesOrderType_value[] = {
    {0, "ORDER_OF_DEFINITION"},
    {1, "RANDOM"},
};
inline constexpr EnumValue StepDefinitionPatternType_value[] = {
    {1, "REGULAR_EXPRESSION"},
    {0, "TAMBERON_EXPRESSION"},
};
inline constexpr EnumValue Media_Encoding_value[] = {
    {0, "BASE64"},
    {1, "UTF8"},
};
inline constexpr EnumValue TestResult_Status_value[] = {
    {5, "AMBIGUOUS"}, {6, "FAILED"},    {1, "PASSED"},  {3, "PENDING"},
    {2, "SKIPPED"},   {4, "UNDEFINED"}, {0, "UNKNOWN"},
};

// Descriptor paths: a top-level enumeration's position among the file's enumerations, a nested
// one's record path followed by its position among that record's enumerations.
inline constexpr int kSourcesOrderTypePath[] = {0};
inline constexpr int kStepDefinitionPatternTypePath[] = {1};
inline constexpr int kMediaEncodingPath[] = {5, 0};
inline constexpr int kTestResultStatusPath[] = {23, 0};

// The enumerations as the field descriptions refer to them, under their registered names.
inline constexpr EnumType kSourcesOrderType{"io.tamberon.messages.SourcesOrderType",
                                            SourcesOrderType_name, kSourcesOrderTypePath};
inline constexpr EnumType kStepDefinitionPatternType{
    "io.tamberon.messages.StepDefinitionPatternType", StepDefinitionPatternType_name,
    kStepDefinitionPatternTypePath};
inline constexpr EnumType kMediaEncoding{"io.tamberon.messages.Media_Encoding", Media_Encoding_name,
                                         kMediaEncodingPath};
inline constexpr EnumType kTestResultStatus{"io.tamberon.messages.TestResult_Status",
                                            TestResult_Status_name, kTestResultStatusPath};

// The value's name, or the number in decimal when it has none.
inline std::string String(SourcesOrderType v) { return kSourcesOrderType.String(v); }
inline std::string String(StepDefinitionPatternType v) {
  return kStepDefinitionPatternType.String(v);
}
inline std::string String(Media_Encoding v) { return kMediaEncoding.String(v); }
inline std::string String(TestResult_Status v) { return kTestResultStatus.String(v); }

// The compressed schema descriptor and the enumeration's descriptor path (a new list).
inline DescriptorRef EnumDescriptor(SourcesOrderType) { return DescriptorOf(kSourcesOrderType); }
inline DescriptorRef EnumDescriptor(StepDefinitionPatternType) {
  return DescriptorOf(kStepDefinitionPatternType);
}
inline DescriptorRef EnumDescriptor(Media_Encoding) { return DescriptorOf(kMediaEncoding); }
inline DescriptorRef EnumDescriptor(TestResult_Status) { return DescriptorOf(kTestResultStatus); }

}  // namespace solvard::messages
