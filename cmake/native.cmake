# Native build: unit tests of the pure code (plain and with ASan + UBSan), the cross build as
# an external project, and the Wine suites that drive the real Ferrovane.exe.
include(CTest)
find_package(GTest REQUIRED)
include(${CMAKE_SOURCE_DIR}/tests/googletest_source.cmake)

file(GLOB FERROVANE_UNIT_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/*.cpp)
file(GLOB FERROVANE_TEST_SUPPORT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)

set(FERROVANE_VARIANTS plain san)
set(FERROVANE_VARIANT_COMPILE_OPTIONS_san -fsanitize=address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer -O1 -g)
set(FERROVANE_VARIANT_LINK_OPTIONS_san -fsanitize=address,undefined -fno-sanitize-recover=all)
ferrovane_layers()

foreach(variant IN LISTS FERROVANE_VARIANTS)
  set(unit ferrovane_unit_${variant})
  # The tests' own helpers are built with the tests, not into the program's libraries.
  add_executable(${unit} ${FERROVANE_UNIT_TESTS} ${FERROVANE_TEST_SUPPORT})
  target_include_directories(${unit} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${unit} PRIVATE ferrovane_app_${variant} GTest::gtest GTest::gtest_main)
  # Tests of the files the program ships read them from the checkout.
  target_compile_definitions(${unit} PRIVATE FERROVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_compile_options(${unit} PRIVATE ${FERROVANE_VARIANT_COMPILE_OPTIONS_${variant}})
  target_link_options(${unit} PRIVATE ${FERROVANE_VARIANT_LINK_OPTIONS_${variant}})
  add_test(NAME unit_${variant} COMMAND ${unit} --gtest_brief=1)
endforeach()

# The Windows side, cross-compiled into build/win.
include(ExternalProject)
set(FERROVANE_WIN_BUILD ${CMAKE_BINARY_DIR}/win)
ExternalProject_Add(windows
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${FERROVANE_WIN_BUILD}
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-w64-x86_64.cmake
             -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE} -G ${CMAKE_GENERATOR} -DFERROVANE_WERROR=${FERROVANE_WERROR}
             -DFERROVANE_GOOGLETEST_SOURCE=${FERROVANE_GOOGLETEST_SOURCE}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD ON)

include(${CMAKE_SOURCE_DIR}/tests/wine/suites.cmake)
include(${CMAKE_SOURCE_DIR}/tests/release/tests.cmake)
add_subdirectory(tests/bench)
