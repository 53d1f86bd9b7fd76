# Helpers for the build-time scripts (cmake -P) that compile files into the
# program as byte arrays.

# Sets OUT to the bytes of FILE as the body of a C string literal. Every byte
# becomes a \xNN escape, so no escape can run into the next character.
function(qv_bytes_literal file out)
  file(READ "${file}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
  set(${out} "${escaped}" PARENT_SCOPE)
endfunction()

# Writes CONTENT to PATH only when it differs, so nothing rebuilds needlessly.
function(qv_write_if_changed path content)
  set(old "")
  if(EXISTS "${path}")
    file(READ "${path}" old)
  endif()
  if(NOT old STREQUAL content)
    file(WRITE "${path}" "${content}")
  endif()
endfunction()
