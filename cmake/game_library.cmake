# The game's components and its scenes, one library over the engine, for the desktop and the
# web build alike; LEVELS_DIR is where the hand-made level files are read when none lie
# beside the program.
function(blobfall_add_game_library LEVELS_DIR)
  file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/src/play/*.cpp ${PROJECT_SOURCE_DIR}/src/maps/*.cpp
    ${PROJECT_SOURCE_DIR}/src/progress/*.cpp ${PROJECT_SOURCE_DIR}/src/meta/*.cpp
    ${PROJECT_SOURCE_DIR}/src/services/*.cpp ${PROJECT_SOURCE_DIR}/src/presentation/*.cpp
    ${PROJECT_SOURCE_DIR}/src/scenes/*.cpp)
  add_library(blobfall_game STATIC ${GAME_SOURCES})
  target_compile_options(blobfall_game PRIVATE ${BLOBFALL_WARNINGS})
  target_link_libraries(blobfall_game PUBLIC blobfall_engine)
  set_source_files_properties(${PROJECT_SOURCE_DIR}/src/scenes/level_file.cpp PROPERTIES
    COMPILE_DEFINITIONS BLOBFALL_LEVELS_DIR="${LEVELS_DIR}")
endfunction()
