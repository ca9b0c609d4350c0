# Turns the catalogue data file, laid out one member per line, into a C++ source holding the
# dialects as constant tables and the catalogue as compact JSON (each line break and the
# indentation after it dropped, one line feed at the end), so nothing is read at start-up.
# Usage: cmake -DINPUT=<dialects.json> -DOUTPUT=<dialects_data.cc> -P generate_dialects.cmake
file(READ "${INPUT}" pretty)
string(REGEX REPLACE "\n *" "" compact "${pretty}")
string(JSON dialect_count ERROR_VARIABLE json_error LENGTH "${compact}")
if(json_error)
  message(FATAL_ERROR "${INPUT} is not valid JSON: ${json_error}")
endif()
if(compact MATCHES "\\\\")
  message(FATAL_ERROR "${INPUT} holds an escape, which the printed catalogue never does")
endif()
string(FIND "${compact}" ")json\"" delimiter_at)
if(NOT delimiter_at EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the raw string delimiter )json\"")
endif()

# The members of a dialect in the order of the text; all but name and native are keyword lists.
set(members and background but examples feature given name native rule scenario scenarioOutline
            then when)

# A C++ string literal of a text that needs no escape in JSON, which is all the catalogue holds.
function(literal text out)
  if(text MATCHES "[\"\\\\\n\r\t]")
    message(FATAL_ERROR "${INPUT}: the text [${text}] would need an escape")
  endif()
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

set(lists "")
set(rows "")
set(list_index 0)
set(previous_code "")
math(EXPR last_dialect "${dialect_count} - 1")
foreach(d RANGE ${last_dialect})
  string(JSON code MEMBER "${compact}" ${d})
  if(NOT previous_code STREQUAL "" AND NOT previous_code STRLESS code)
    message(FATAL_ERROR "${INPUT}: the code ${code} does not follow ${previous_code} in byte order")
  endif()
  set(previous_code "${code}")
  string(JSON member_count LENGTH "${compact}" "${code}")
  list(LENGTH members expected_count)
  set(entries "")
  string(APPEND lists "// ${code}\n")
  foreach(m RANGE 12)
    list(GET members ${m} member)
    string(JSON found MEMBER "${compact}" "${code}" ${m})
    if(NOT found STREQUAL member OR NOT member_count EQUAL expected_count)
      message(FATAL_ERROR "${INPUT}: dialect ${code} does not hold exactly the members ${members}")
    endif()
    if(member STREQUAL "name" OR member STREQUAL "native")
      string(JSON text GET "${compact}" "${code}" ${member})
      literal("${text}" ${member}_literal)
      continue()
    endif()
    string(JSON keyword_count LENGTH "${compact}" "${code}" ${member})
    if(keyword_count EQUAL 0)
      message(FATAL_ERROR "${INPUT}: dialect ${code} has no ${member} keyword")
    endif()
    math(EXPR last_keyword "${keyword_count} - 1")
    set(keywords "")
    foreach(k RANGE ${last_keyword})
      string(JSON keyword GET "${compact}" "${code}" ${member} ${k})
      literal("${keyword}" keyword_literal)
      string(APPEND keywords "${keyword_literal}, ")
    endforeach()
    set(list_name "kList${list_index}")
    math(EXPR list_index "${list_index} + 1")
    string(APPEND lists "constexpr std::string_view ${list_name}[] = {${keywords}};\n")
    string(APPEND entries "{\"${member}\", ${list_name}}, ")
  endforeach()
  set(kinds_name "kKinds${d}")
  string(APPEND lists "constexpr KeywordMap::Entry ${kinds_name}[] = {${entries}};\n")
  string(APPEND rows "    {\"${code}\", ${name_literal}, ${native_literal}, KeywordMap(${kinds_name})},\n")
endforeach()

file(WRITE "${OUTPUT}" "// Generated from dialects.json: the ${dialect_count} built-in dialects as tables and as compact JSON.
#include \"dialects/dialects_builtin.h\"

namespace solvard {
namespace {

${lists}
constexpr SolvardDialect kRows[] = {
${rows}};

}  // namespace

constinit const std::span<const SolvardDialect> kBuiltinDialects = kRows;

constinit const std::string_view kDialectsJson = R\"json(${compact}
)json\";

}  // namespace solvard
")
