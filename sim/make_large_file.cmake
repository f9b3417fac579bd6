# Writes BYTES bytes of a repeating, readable pattern to OUTPUT (cmake -P), so that the demo
# device holds a file large enough for the progress box to move without committing it.
if(NOT DEFINED OUTPUT OR NOT DEFINED BYTES)
  message(FATAL_ERROR "usage: cmake -DOUTPUT=<file> -DBYTES=<count> -P make_large_file.cmake")
endif()
set(line "Trellon demo device: a large file for watching transfers move.......\n")
string(LENGTH "${line}" line_length)
math(EXPR whole_lines "${BYTES} / ${line_length}")
math(EXPR rest "${BYTES} % ${line_length}")
string(REPEAT "${line}" ${whole_lines} body)
string(SUBSTRING "${line}" 0 ${rest} tail)
file(WRITE "${OUTPUT}" "${body}${tail}")
