# Run as a script (cmake -P) at build time: writes OUTPUT, a C++ source that
# holds the bytes of every schema named in SCHEMAS ("NAME=file|NAME=file") as a
# string constant, so the program validates without reading any schema file.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../../../cmake/EmbedBytes.cmake")

set(body "// Generated from src/project/schemas at build time; do not edit.\n")
string(APPEND body "#include \"project/CarriedSchemas.h\"\n\n")
string(REPLACE "|" ";" SCHEMAS "${SCHEMAS}")
foreach(entry IN LISTS SCHEMAS)
  string(REPLACE "=" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 file)
  qv_bytes_literal("${file}" escaped)
  string(APPEND body "namespace { const char ${name}_BYTES[] = \"${escaped}\"; }\n")
  string(APPEND body "extern constexpr std::string_view ${name}{${name}_BYTES, sizeof(${name}_BYTES) - 1};\n\n")
endforeach()

qv_write_if_changed("${OUTPUT}" "${body}")
