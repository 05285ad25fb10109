# The game's folders, each one static library over the one below it, for the desktop and the
# web build alike. The order is scripts/check-layering's: a folder's code may call only into
# the folders before it, and its library links only theirs.
set(BLOBFALL_GAME_FOLDERS play maps progress bonus meta services presentation scenes bots)

# Makes blobfall_play … blobfall_bots over blobfall_engine; LEVELS_DIR is where the hand-made
# level files are read when none lie beside the program.
function(blobfall_add_game_libraries LEVELS_DIR)
  set(below blobfall_engine)
  foreach(folder IN LISTS BLOBFALL_GAME_FOLDERS)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
    add_library(blobfall_${folder} STATIC ${sources})
    target_compile_options(blobfall_${folder} PRIVATE ${BLOBFALL_WARNINGS})
    target_link_libraries(blobfall_${folder} PUBLIC ${below})
    set(below blobfall_${folder})
  endforeach()
  set_source_files_properties(${PROJECT_SOURCE_DIR}/src/scenes/level_file.cpp PROPERTIES
    COMPILE_DEFINITIONS BLOBFALL_LEVELS_DIR="${LEVELS_DIR}")
endfunction()

# A program per library that links every object of it with only the libraries below: a call
# from a folder into one above it is an undefined symbol here, whichever linker is used and
# whether or not the game itself pulls that object in.
function(blobfall_check_library_order)
  set(libraries blobfall_engine)
  foreach(folder IN LISTS BLOBFALL_GAME_FOLDERS)
    list(APPEND libraries blobfall_${folder})
  endforeach()
  foreach(library IN LISTS libraries ITEMS blobfall_app)
    add_executable(${library}_links ${PROJECT_SOURCE_DIR}/cmake/empty_main.cpp)
    target_link_libraries(${library}_links PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
  endforeach()
endfunction()
