# Runs the executable twice on one settings folder: the language chosen in the first run
# (language.input ends on English) is what the second run starts with.
#   cmake -DEXE=fruitbear -DDIR=tests/e2e -DWORK=dir -P PrefsAcrossRuns.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var EXE DIR WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "PrefsAcrossRuns.cmake needs -D${var}=...")
  endif()
endforeach()

set(prefs ${WORK}/across_runs.prefs)
file(REMOVE_RECURSE ${prefs})
file(MAKE_DIRECTORY ${WORK})

function(run trace)
  execute_process(COMMAND ${EXE} --headless --scene MainMenu --prefs ${prefs} --trace ${trace} ${ARGN}
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "fruitbear exited with ${rc}\n${err}")
  endif()
  file(READ ${trace} text)
  set(text "${text}" PARENT_SCOPE)
endfunction()

# `wanted` is TRUE when the pattern must be in the text, FALSE when it must not.
function(expect text pattern wanted what)
  string(FIND "${text}" "${pattern}" at)
  set(found TRUE)
  if(at EQUAL -1)
    set(found FALSE)
  endif()
  if(NOT found STREQUAL wanted)
    message(FATAL_ERROR "${what}: ${pattern}")
  endif()
endfunction()

run(${WORK}/across_runs.first --seconds 1.5 --input ${DIR}/language.input)
expect("${text}" "\"text\",\"obj\":\"Title\",\"value\":\"Oso Frutero\"" TRUE
       "the first run should start in Spanish")
expect("${text}" "\"prefs\",\"key\":\"language\",\"value\":\"english\"" TRUE
       "the first run should store English")

run(${WORK}/across_runs.second --seconds 0.5)
expect("${text}" "\"key\":\"language\"" FALSE "the second run should not store a language")
expect("${text}" "Oso Frutero" FALSE "the second run should not show Spanish")
message(STATUS "the language chosen in one run is the next run's")
