# Run as a script (cmake -P) at build time: writes OUTPUT, a C++ source that
# holds every entry of the docx template package, in archive order, as bytes
# compiled into the program, so an export needs no file beside the program.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../../../cmake/EmbedBytes.cmake")

# Archive order of the package; a name ending in "/" is a folder entry.
set(entries
  "docProps/"
  "docProps/app.xml"
  "docProps/core.xml"
  "word/"
  "word/document.xml"
  "word/fonts/"
  "word/fonts/MavenPro-Bold.ttf"
  "word/fonts/MavenPro-Regular.ttf"
  "word/fontTable.xml"
  "word/numbering.xml"
  "word/settings.xml"
  "word/styles.xml"
  "word/webSettings.xml"
  "word/_rels/"
  "word/_rels/document.xml.rels"
  "word/_rels/fontTable.xml.rels"
  "[Content_Types].xml"
  "_rels/"
  "_rels/.rels")

set(body "// Generated from src/export/docx-template at build time; do not edit.\n")
string(APPEND body "#include \"export/DocxTemplate.h\"\n\nnamespace {\n\n")
set(table "")
set(index 0)
foreach(entry IN LISTS entries)
  if(entry MATCHES "/$")
    string(APPEND table "    {\"${entry}\", {}},\n")
  else()
    qv_bytes_literal("${TEMPLATE_DIR}/${entry}" escaped)
    string(APPEND body "const char ENTRY_${index}[] = \"${escaped}\";\n")
    string(APPEND table "    {\"${entry}\", {ENTRY_${index}, sizeof(ENTRY_${index}) - 1}},\n")
  endif()
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND body "\nconst DocxTemplateEntry ENTRIES[] = {\n${table}};\n\n} // namespace\n\n")
string(APPEND body "std::span<const DocxTemplateEntry> docxTemplateEntries()\n{\n    return ENTRIES;\n}\n")

qv_write_if_changed("${OUTPUT}" "${body}")
