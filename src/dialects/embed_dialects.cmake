# Turns the catalogue data file, laid out one member per line, into a C++ source that holds it as
# compact JSON: each line break and the indentation after it are dropped, one line feed ends it.
# Usage: cmake -DINPUT=<dialects.json> -DOUTPUT=<dialects_text.cc> -P embed_dialects.cmake
file(READ "${INPUT}" pretty)
string(REGEX REPLACE "\n *" "" compact "${pretty}")
string(JSON dialect_count ERROR_VARIABLE json_error LENGTH "${compact}")
if(json_error)
  message(FATAL_ERROR "${INPUT} is not valid JSON: ${json_error}")
endif()
string(FIND "${compact}" ")json\"" delimiter_at)
if(NOT delimiter_at EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the raw string delimiter )json\"")
endif()
file(WRITE "${OUTPUT}" "// Generated from dialects.json: the ${dialect_count} built-in dialects as compact JSON.
#include \"dialects/dialects_builtin.h\"

namespace solvard {

const std::string_view DIALECTS_JSON = R\"json(${compact}
)json\";

}  // namespace solvard
")
