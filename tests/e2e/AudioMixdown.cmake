# --audio writes a headless run's mix: 2 s of the main menu make a 44100 Hz stereo 16-bit
# WAV of exactly 2 s; without --headless the option is refused (exit code 2), since a
# windowed run's sound goes to the sound card.
#   cmake -DEXE=fruitbear -DWORK=dir -P AudioMixdown.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var EXE WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "AudioMixdown.cmake needs -D${var}=...")
  endif()
endforeach()
file(MAKE_DIRECTORY ${WORK})
set(mix ${WORK}/menu_mix.wav)
file(REMOVE ${mix})
execute_process(COMMAND ${EXE} --headless --scene MainMenu --seconds 2 --prefs ${WORK}/mix.prefs --audio ${mix}
  RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "headless run with --audio: exit code ${rc}\n${err}")
endif()
file(SIZE ${mix} size)
math(EXPR expected "44 + 2 * 44100 * 4")
if(NOT size EQUAL expected)
  message(FATAL_ERROR "${mix}: ${size} bytes, not ${expected}")
endif()
execute_process(COMMAND ${EXE} --scene MainMenu --frames 1 --audio ${WORK}/windowed.wav
  RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 2 OR NOT err MATCHES "--audio needs --headless")
  message(FATAL_ERROR "windowed run with --audio: exit code ${rc}, not 2\n${err}")
endif()
