# Tests of the release (native build): the theme, the icon file, the package and the documents
# that describe them, read back by release_test.py; and the package's Wine suite, run on the
# unzipped package. scripts/package.sh (which scripts/test.sh runs) makes the package first.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(FERROVANE_PACKAGE ${CMAKE_SOURCE_DIR}/dist/Ferrovane-${PROJECT_VERSION}.zip)
# The IDE's own checks of a theme, re-implemented (a copy of the one handed to the project, with
# the 99 menu names beside it), so that the check runs on any clean checkout.
set(FERROVANE_THEME_CHECKER ${CMAKE_SOURCE_DIR}/tests/release/check_theme.py)

add_test(NAME release_files
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/release/release_test.py
                 --source ${CMAKE_SOURCE_DIR} --win-build ${FERROVANE_WIN_BUILD} --package ${FERROVANE_PACKAGE}
                 --checker ${FERROVANE_THEME_CHECKER} --version ${PROJECT_VERSION})
set_tests_properties(release_files PROPERTIES TIMEOUT 300
                     REQUIRED_FILES "${FERROVANE_PACKAGE};${FERROVANE_THEME_CHECKER}")

ferrovane_add_wine_session(package 4 ${CMAKE_SOURCE_DIR}/tests/release/package_wine_test.sh
                           ${FERROVANE_WINE_HARNESS} @STATE@ ${FERROVANE_PACKAGE}
                           ${FERROVANE_WINE_DRIVER} ${FERROVANE_WIN_BUILD})
set_tests_properties(wine_package PROPERTIES REQUIRED_FILES ${FERROVANE_PACKAGE})

# The same commit gives the same bytes: a second build of the release in another folder, alone
# (RUN_SERIAL) so that its compiling slows no Wine suite down.
add_test(NAME release_reproducible
         COMMAND ${CMAKE_SOURCE_DIR}/tests/release/reproducible_test.sh ${CMAKE_SOURCE_DIR} ${FERROVANE_WIN_BUILD}
                 ${FERROVANE_PACKAGE} ${CMAKE_BINARY_DIR}/reproducible ${FERROVANE_GOOGLETEST_SOURCE})
set_tests_properties(release_reproducible PROPERTIES TIMEOUT 900 RUN_SERIAL ON
                     REQUIRED_FILES ${FERROVANE_PACKAGE})

# scripts/screenshot.sh run twice gives the pictures of docs/ byte for byte (its sessions are
# copies of the Wine suites' template).
add_test(NAME release_screenshots
         COMMAND ${CMAKE_SOURCE_DIR}/tests/release/screenshot_test.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}
                 ${CMAKE_BINARY_DIR}/screenshots)
set_tests_properties(release_screenshots PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 300 COST 20
                     REQUIRED_FILES ${FERROVANE_PACKAGE})
