# GoogleTest's sources, compiled by the cross build with its own toolchain for the Windows-side
# driver (natively the installed library is used). Found where Debian's googletest package and
# the usual source installs put them; -DFERROVANE_GOOGLETEST_SOURCE=<folder> names another.
find_path(FERROVANE_GOOGLETEST_SOURCE
  NAMES googletest/include/gtest/gtest.h
  PATHS /usr/src/googletest /usr/src/gtest /usr/local/src/googletest
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
  DOC "GoogleTest's source folder (the one holding googletest/ and its CMakeLists.txt)")
if(NOT FERROVANE_GOOGLETEST_SOURCE OR NOT EXISTS ${FERROVANE_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest's sources were not found: run scripts/install-deps.sh (package "
                      "googletest) or pass -DFERROVANE_GOOGLETEST_SOURCE=<folder>")
endif()
