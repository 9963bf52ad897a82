# A library made of every .cpp file under its folder (new files are picked up
# at the next build without touching this list).
function(tamrisk_glob_sources out dir)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  set(${out} ${_src} PARENT_SCOPE)
endfunction()

# One test program per folder of tests/, run by CTest case by case. Its sources are the
# folder's <feature>_test.cpp files; any other source there stops the configure, so that no
# test is left out unseen.
function(tamrisk_test_folder name dir)
  tamrisk_glob_sources(_src ${dir})
  if(NOT _src)
    message(FATAL_ERROR "tamrisk_test_folder(${name}): no test sources in ${dir}")
  endif()
  foreach(_f ${_src})
    if(NOT _f MATCHES "_test\\.cpp$")
      message(FATAL_ERROR "tamrisk_test_folder(${name}): ${_f} is not named <feature>_test.cpp")
    endif()
  endforeach()
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    TAMRISK_GAME_DIR="${GAME_DIR}"
    TAMRISK_BUILD_DIR="${CMAKE_BINARY_DIR}"
    TAMRISK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_dependencies(${name} sample_data)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy"
    ENVIRONMENT_MODIFICATION "SDL_AUDIODRIVER=set:dummy")
endfunction()

# tamrisk_embed_resources(): resources carried by a library or the program.
include(${CMAKE_SOURCE_DIR}/tools/embed_resources/EmbedResources.cmake)
