# Writes tr716.1.gz and tr716-cps.1.gz with help2man from the programs' own --help. tr716's
# page gains a COMMANDS section holding `tr716 COMMAND --help` of every command.
# Variables: HELP2MAN, OUT, SOURCE (folder of the .h2m includes), TR716, TR716_CPS.
file(MAKE_DIRECTORY ${OUT})

execute_process(COMMAND ${TR716} --help OUTPUT_VARIABLE top RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "tr716 --help failed")
endif()

# Command names: the indented words under "commands:".
string(REPLACE "\n" ";" lines "${top}")
set(in_commands FALSE)
set(commands)
foreach(line IN LISTS lines)
  if(line STREQUAL "commands:")
    set(in_commands TRUE)
  elseif(in_commands AND line MATCHES "^  ([a-z-]+) ")
    list(APPEND commands ${CMAKE_MATCH_1})
  elseif(in_commands AND line STREQUAL "")
    set(in_commands FALSE)
  endif()
endforeach()

set(include "[COMMANDS]\n")
foreach(command IN LISTS commands)
  execute_process(COMMAND ${TR716} ${command} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "tr716 ${command} --help failed")
  endif()
  # roff: backslashes escaped, lines that start with a control character made literal.
  string(REPLACE "\\" "\\e" help "${help}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
  string(APPEND include ".SS ${command}\n.nf\n${help}.fi\n")
endforeach()
file(WRITE ${OUT}/tr716-commands.h2m "${include}")

set(ENV{QT_QPA_PLATFORM} offscreen)
foreach(page tr716 tr716-cps)
  if(page STREQUAL "tr716")
    set(program ${TR716})
    set(extra --include=${OUT}/tr716-commands.h2m)
  else()
    set(program ${TR716_CPS})
    set(extra)
  endif()
  execute_process(
    COMMAND ${HELP2MAN} --no-info --no-discard-stderr --section=1 --source=tr716
            --include=${SOURCE}/${page}.h2m ${extra} --output=${OUT}/${page}.1 ${program}
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "help2man failed for ${page}")
  endif()
  # help2man names the page after the file it ran; the installed name is the program's.
  execute_process(COMMAND gzip -9nf ${OUT}/${page}.1 RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gzip failed for ${page}.1")
  endif()
endforeach()
