# Native build: unit tests of the pure code (plain and with ASan + UBSan), the cross build as
# an external project, and the Wine suites that drive the real Ferrovane.exe.
include(CTest)
find_package(GTest REQUIRED)

file(GLOB FERROVANE_UNIT_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/*.cpp)
file(GLOB FERROVANE_TEST_SUPPORT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)

set(FERROVANE_SANITIZE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
foreach(variant IN ITEMS plain san)
  set(core ferrovane_core_${variant})
  set(unit ferrovane_unit_${variant})
  add_library(${core} STATIC ${FERROVANE_PURE_SOURCES} ${FERROVANE_TEST_SUPPORT})
  target_include_directories(${core} PUBLIC ${CMAKE_SOURCE_DIR})
  add_executable(${unit} ${FERROVANE_UNIT_TESTS})
  target_link_libraries(${unit} PRIVATE ${core} GTest::gtest GTest::gtest_main)
  # Tests of the files the program ships read them from the checkout.
  target_compile_definitions(${unit} PRIVATE FERROVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(variant STREQUAL "san")
    target_compile_options(${core} PUBLIC ${FERROVANE_SANITIZE} -O1 -g)
    target_link_options(${core} PUBLIC ${FERROVANE_SANITIZE})
  endif()
  add_test(NAME unit_${variant} COMMAND ${unit} --gtest_brief=1)
endforeach()

# The Windows side, cross-compiled into build/win.
include(ExternalProject)
set(FERROVANE_WIN_BUILD ${CMAKE_BINARY_DIR}/win)
ExternalProject_Add(windows
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${FERROVANE_WIN_BUILD}
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
             -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE} -G ${CMAKE_GENERATOR}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD ON)

include(${CMAKE_SOURCE_DIR}/tests/wine/suites.cmake)
include(${CMAKE_SOURCE_DIR}/tests/release/tests.cmake)
add_subdirectory(tests/bench)
