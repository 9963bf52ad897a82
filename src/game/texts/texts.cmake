# The game's text resource "Mes": kept as UTF-8 in Mes.txt, converted to Shift-JIS at
# build time. Vornik.exe carries it as its own resource "Mes" of type "TEXT"; the game
# library keeps a copy for the programs that link the game without being Vornik.exe
# (the headless runner, the tests). Included at the end of src/game/CMakeLists.txt.
set(_mes_in ${CMAKE_CURRENT_LIST_DIR}/Mes.txt)
set(_mes_dir ${CMAKE_BINARY_DIR}/generated/texts)
add_custom_command(
  OUTPUT ${_mes_dir}/Mes.sjis ${_mes_dir}/mes_data.cpp
  COMMAND ${CMAKE_COMMAND} -DIN=${_mes_in} -DOUT_DIR=${_mes_dir}
          -P ${CMAKE_CURRENT_LIST_DIR}/convert_mes.cmake
  DEPENDS ${_mes_in} ${CMAKE_CURRENT_LIST_DIR}/convert_mes.cmake
  COMMENT "Converting the Mes text to Shift-JIS"
  VERBATIM)
target_sources(game PRIVATE ${_mes_dir}/mes_data.cpp)
set(TAMRISK_MES_FILE ${_mes_dir}/Mes.sjis CACHE INTERNAL "The Mes text resource (Shift-JIS)")

tamrisk_embed_resources(Vornik Mes TEXT ${_mes_dir}/Mes.sjis)
