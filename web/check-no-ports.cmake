# Fails the web build when a compile or link line asks emscripten for a port: ports download
# their sources from the internet, and this build uses only what Debian ships.
file(GLOB rule_files ${BUILD_DIR}/build.ninja ${BUILD_DIR}/CMakeFiles/rules.ninja)
foreach(rule_file ${rule_files})
  file(STRINGS ${rule_file} port_lines REGEX "-s *USE_[A-Z0-9_]+")
  if(port_lines)
    list(GET port_lines 0 first)
    message(FATAL_ERROR "the web build asks for an emscripten port (${rule_file}): ${first}")
  endif()
endforeach()
