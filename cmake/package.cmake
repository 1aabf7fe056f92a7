# What an installation offers other builds: the CMake package
# (find_package(fgc) with the targets fgc::fgc, fgc::vok, fgc::fgclib,
# fgc::detect and the function fg_add_parser), pkg-config files for vok,
# fgc and vokdetect, and the man pages fgc(1) and vok(3).  Every path is
# relative to the installation, which can therefore be moved
# (cmake --install --prefix DIR puts it anywhere).
include(CMakePackageConfigHelpers)

set(FGC_CMAKE_DIR lib/cmake/fgc)
install(EXPORT fgcTargets NAMESPACE fgc:: DESTINATION ${FGC_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/fgcConfig.cmake.in
  ${PROJECT_BINARY_DIR}/fgcConfig.cmake INSTALL_DESTINATION ${FGC_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/fgcConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/fgcConfig.cmake ${PROJECT_BINARY_DIR}/fgcConfigVersion.cmake
              ${PROJECT_SOURCE_DIR}/cmake/FgAddParser.cmake
        DESTINATION ${FGC_CMAKE_DIR})

# The libraries are static and C++ inside: a C program linked by the plain
# C compiler driver (a project without C++, pkg-config and cc) needs the C++
# runtime named, and a sanitizer build's own runtime too.
set(FGC_CXX_RUNTIME_LIBS stdc++ m CACHE STRING
    "The C++ runtime libraries that a C program linking the libraries needs")
set(runtime_libs ${FGC_CXX_RUNTIME_LIBS})
list(TRANSFORM runtime_libs PREPEND -l)
if(FGC_SANITIZE)
  list(PREPEND runtime_libs -fsanitize=address,undefined)
endif()
list(JOIN runtime_libs " " FGC_CXX_RUNTIME)
target_link_libraries(vok INTERFACE "$<INSTALL_INTERFACE:${runtime_libs}>")
foreach(pc IN ITEMS vok fgc vokdetect)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/${pc}.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/${pc}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/${pc}.pc DESTINATION lib/pkgconfig)
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/man/fgc.1 DESTINATION share/man/man1)
install(FILES ${PROJECT_SOURCE_DIR}/man/vok.3 DESTINATION share/man/man3)
