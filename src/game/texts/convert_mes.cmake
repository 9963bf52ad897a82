# Turns the UTF-8 source of the "Mes" text into the Shift-JIS bytes the game reads
# (CR LF between pages, no line end after the final "@"), and into a C++ source that
# carries those bytes.
#   cmake -DIN=Mes.txt -DOUT_DIR=dir -P convert_mes.cmake
file(READ "${IN}" text)
string(REPLACE "\r" "" text "${text}")
string(REGEX REPLACE "\n+$" "" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(MAKE_DIRECTORY "${OUT_DIR}")
file(WRITE "${OUT_DIR}/Mes.utf8" "${text}")

find_program(ICONV iconv REQUIRED)
execute_process(
  COMMAND "${ICONV}" -f UTF-8 -t CP932 "${OUT_DIR}/Mes.utf8"
  OUTPUT_FILE "${OUT_DIR}/Mes.sjis.tmp"
  RESULT_VARIABLE rc
  ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "Mes text: conversion to CP932 failed: ${err}")
endif()
file(RENAME "${OUT_DIR}/Mes.sjis.tmp" "${OUT_DIR}/Mes.sjis")

file(READ "${OUT_DIR}/Mes.sjis" hex HEX)
string(LENGTH "${hex}" hexlen)
math(EXPR size "${hexlen} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUT_DIR}/mes_data.cpp.tmp"
  "// Generated from Mes.txt by convert_mes.cmake; do not edit.\n"
  "#include <cstddef>\n"
  "extern const unsigned char kMesData[] = {${bytes}};\n"
  "extern const std::size_t kMesSize = ${size};\n")
file(RENAME "${OUT_DIR}/mes_data.cpp.tmp" "${OUT_DIR}/mes_data.cpp")
