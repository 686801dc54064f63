# Run as a script at every build (cmake -P): writes to OUT the time the sources are dated from,
# in seconds since 1970 UTC, and rewrites OUT only when that time changes, so that what is dated
# from it (the entries of the theme and of the release zip) is remade only then. The time is
# SOURCE_DATE_EPOCH when the environment sets it, else the commit time of SOURCE's HEAD. When git
# cannot give that time (sources without .git, a repository git refuses), the build stops with
# git's message: a release is never dated from a guess. docs/release.md says how to build from an
# archive.
if(DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
  find_program(git git)
  if(NOT git)
    message(FATAL_ERROR "git is not found, so the commit's time cannot date the release: set "
                        "SOURCE_DATE_EPOCH to the commit's time (seconds since 1970, see docs/release.md).")
  endif()
  execute_process(COMMAND ${git} -C ${SOURCE} log -1 --format=%ct
                  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_VARIABLE said ERROR_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed OR epoch STREQUAL "")
    message(FATAL_ERROR "git cannot give the time of the commit in ${SOURCE} (exit ${failed}):\n${said}\n"
                        "Building sources without .git: set SOURCE_DATE_EPOCH to the commit's time (seconds since "
                        "1970, see docs/release.md).")
  endif()
endif()
if(NOT epoch MATCHES "^[0-9]+$" OR epoch LESS 315532800)
  message(FATAL_ERROR "SOURCE_DATE_EPOCH must be seconds since 1970, from 1980 on (a zip holds no "
                      "earlier date): ${epoch}")
endif()
set(old "")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL "${epoch}\n")
  file(WRITE ${OUT} "${epoch}\n")
endif()
