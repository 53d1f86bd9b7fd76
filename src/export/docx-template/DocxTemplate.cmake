# Compiles the docx template package into qv_export (included from
# src/CMakeLists.txt after the library is declared).
set(_qv_docx_template_dir "${CMAKE_CURRENT_SOURCE_DIR}/export/docx-template")
file(GLOB_RECURSE _qv_docx_template_files CONFIGURE_DEPENDS
  "${_qv_docx_template_dir}/*.xml" "${_qv_docx_template_dir}/*.rels" "${_qv_docx_template_dir}/*.ttf")
set(_qv_docx_template_cpp "${CMAKE_CURRENT_BINARY_DIR}/DocxTemplateBytes.cpp")
add_custom_command(
  OUTPUT "${_qv_docx_template_cpp}"
  COMMAND "${CMAKE_COMMAND}" "-DTEMPLATE_DIR=${_qv_docx_template_dir}" "-DOUTPUT=${_qv_docx_template_cpp}"
          -P "${_qv_docx_template_dir}/EmbedDocxTemplate.cmake"
  DEPENDS ${_qv_docx_template_files} "${_qv_docx_template_dir}/EmbedDocxTemplate.cmake" "${PROJECT_SOURCE_DIR}/cmake/EmbedBytes.cmake"
  COMMENT "Embedding the docx template package"
  VERBATIM)
target_sources(qv_export PRIVATE "${_qv_docx_template_cpp}")
