# A scene that cannot be loaded ends the run with exit code 1 and the loader's reason,
# whether it is the first scene or one asked for later (the logo hands over to a broken
# main menu), and a bad name in first_scene.txt says why it is refused.
#   cmake -DEXE=fruitbear -DCONTENT=content -DWORK=dir -P SceneLoadFailure.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var EXE CONTENT WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "SceneLoadFailure.cmake needs -D${var}=...")
  endif()
endforeach()

set(content ${WORK}/broken_content)
file(REMOVE_RECURSE ${content})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${CONTENT}/ DESTINATION ${content})

function(expect_failure what pattern)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env FB_CONTENT_DIR=${content}
            ${EXE} --headless --seconds 12 --prefs ${WORK}/broken_content.prefs ${ARGN}
    RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 60)
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "${what}: exit code ${rc}, not 1\n${err}")
  endif()
  string(FIND "${err}" "${pattern}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what}: the error does not say \"${pattern}\":\n${err}")
  endif()
endfunction()

file(WRITE ${content}/scenes/MainMenu.json "{ \"objects\": [")
expect_failure("the logo handing over to a broken MainMenu" "scenes/MainMenu.json")
expect_failure("a broken first scene" "scenes/MainMenu.json" --scene MainMenu)

file(WRITE ${content}/first_scene.txt "../Logo\n")
expect_failure("a bad name in first_scene.txt" "\"../Logo\" is not a scene name")
file(REMOVE_RECURSE ${content})
message(STATUS "scene load failures end the run with their reason")
