# Compiles the schemas the program carries into qv_project (included from
# src/CMakeLists.txt after the library is declared).
set(_qv_schema_dir "${CMAKE_CURRENT_SOURCE_DIR}/project/schemas")
set(_qv_schema_list
  "PROJECT_SCHEMA_2020=${_qv_schema_dir}/qvl3-project.xsd"
  "PROJECT_SCHEMA_2013=${_qv_schema_dir}/qv-project-2013.xsd"
  "REFI_CODEBOOK_SCHEMA_1_0=${_qv_schema_dir}/refi-codebook-1.0.xsd"
  "REFI_CODEBOOK_SCHEMA_0_4=${_qv_schema_dir}/refi-codebook-0.4.xsd"
  "REFI_PROJECT_SCHEMA_1_0=${_qv_schema_dir}/refi-project-1.0.xsd")
set(_qv_schema_files)
foreach(entry IN LISTS _qv_schema_list)
  string(REGEX REPLACE "^[^=]*=" "" file "${entry}")
  list(APPEND _qv_schema_files "${file}")
endforeach()
set(_qv_schema_cpp "${CMAKE_CURRENT_BINARY_DIR}/CarriedSchemaTexts.cpp")
string(REPLACE ";" "|" _qv_schema_arg "${_qv_schema_list}")
add_custom_command(
  OUTPUT "${_qv_schema_cpp}"
  COMMAND "${CMAKE_COMMAND}" "-DSCHEMAS=${_qv_schema_arg}" "-DOUTPUT=${_qv_schema_cpp}"
          -P "${_qv_schema_dir}/EmbedSchemas.cmake"
  DEPENDS ${_qv_schema_files} "${_qv_schema_dir}/EmbedSchemas.cmake" "${PROJECT_SOURCE_DIR}/cmake/EmbedBytes.cmake"
  COMMENT "Embedding the carried XML schemas"
  VERBATIM)
target_sources(qv_project PRIVATE "${_qv_schema_cpp}")
