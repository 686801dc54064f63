# Cross build: Ferrovane.exe and the Windows-side test tools.
enable_language(RC)
include(cmake/delay_load.cmake)

# Static runtime: the single .exe runs on a bare Windows 10/11.
set(FERROVANE_STATIC_LINK -static -static-libgcc -static-libstdc++)

add_library(ferrovane_core STATIC ${FERROVANE_PURE_SOURCES})
target_include_directories(ferrovane_core PUBLIC ${CMAKE_SOURCE_DIR})

# The program entry lives apart from the library so that test tools can link the library.
set(FERROVANE_ENTRY ${CMAKE_SOURCE_DIR}/app/main_win.cpp)
list(REMOVE_ITEM FERROVANE_WIN_SOURCES ${FERROVANE_ENTRY})

add_library(ferrovane_win STATIC ${FERROVANE_PLATFORM_SOURCES} ${FERROVANE_WIN_SOURCES})
target_include_directories(ferrovane_win PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_definitions(ferrovane_win PUBLIC UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
                           _WIN32_WINNT=0x0A00 WINVER=0x0A00)
target_compile_options(ferrovane_win PUBLIC -municode)
target_link_libraries(ferrovane_win PUBLIC ferrovane_core ${FERROVANE_DELAY_LOADED} uuid)

add_executable(Ferrovane WIN32 ${FERROVANE_ENTRY} ${CMAKE_SOURCE_DIR}/res/ferrovane.rc)
target_link_libraries(Ferrovane PRIVATE ferrovane_win)
target_link_options(Ferrovane PRIVATE -municode ${FERROVANE_STATIC_LINK} $<$<CONFIG:Release>:-s>)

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
