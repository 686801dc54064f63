# Cross build: Ferrovane.exe and the Windows-side test tools.
enable_language(RC)
include(cmake/delay_load.cmake)

# Static runtime: the single .exe runs on a bare Windows 10/11.
set(FERROVANE_STATIC_LINK -static -static-libgcc -static-libstdc++)

ferrovane_layers()

# What every user of the Win32 layer compiles with: the wide API, Windows 10 and later.
add_library(ferrovane_win32 INTERFACE)
target_compile_definitions(ferrovane_win32 INTERFACE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
                           _WIN32_WINNT=0x0A00 WINVER=0x0A00)
target_compile_options(ferrovane_win32 INTERFACE -municode)
target_link_libraries(ferrovane_platform PUBLIC ferrovane_win32 ${FERROVANE_DELAY_LOADED} uuid)

add_executable(Ferrovane WIN32 ${CMAKE_SOURCE_DIR}/app/main_win.cpp ${CMAKE_SOURCE_DIR}/res/ferrovane.rc)
target_link_libraries(Ferrovane PRIVATE ferrovane_app)
# No link time in the PE header (it would make every build's bytes differ; the release is dated
# from the commit instead, cmake/package.cmake).
target_link_options(Ferrovane PRIVATE -municode ${FERROVANE_STATIC_LINK} $<$<CONFIG:Release>:-s>
                    -Wl,--no-insert-timestamp)

# The companion tools file beside the program, where the installation assistant looks for it.
set(FERROVANE_TOOLS_FILE ${CMAKE_BINARY_DIR}/Fenwold.prefs)
add_custom_command(OUTPUT ${FERROVANE_TOOLS_FILE}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/res/Fenwold.prefs ${FERROVANE_TOOLS_FILE}
  DEPENDS ${CMAKE_SOURCE_DIR}/res/Fenwold.prefs)
add_custom_target(ferrovane_tools_file ALL DEPENDS ${FERROVANE_TOOLS_FILE})
add_dependencies(Ferrovane ferrovane_tools_file)

add_subdirectory(tests/wine)
add_subdirectory(tests/bench)

include(${CMAKE_SOURCE_DIR}/cmake/package.cmake)
