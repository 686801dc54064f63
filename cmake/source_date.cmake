# Run as a script at every build (cmake -P): writes to OUT the time the sources are dated from,
# in seconds since 1970 UTC, and rewrites OUT only when that time changes, so that what is dated
# from it (the entries of the theme and of the release zip) is remade only then. The time is
# SOURCE_DATE_EPOCH when the environment sets it, else the commit time of SOURCE's HEAD, else
# (sources without git) 2026-01-01.
if(DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
  find_program(git git)
  set(epoch "")
  if(git)
    execute_process(COMMAND ${git} -C ${SOURCE} log -1 --format=%ct
                    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
    if(failed)
      set(epoch "")
    endif()
  endif()
  if(epoch STREQUAL "")
    set(epoch 1767225600)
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
