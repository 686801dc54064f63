# The libraries that only windows need are delay-loaded: a command-line mode such as --status
# then loads none of them, and neither pays for their start (under Wine, user32 and the common
# controls bring up the display driver and the theme). Each import library of the toolchain is
# turned into a delay-import library of the same functions, at configure time.
find_program(FERROVANE_NM NAMES x86_64-w64-mingw32-nm REQUIRED)
find_program(FERROVANE_DLLTOOL NAMES x86_64-w64-mingw32-dlltool REQUIRED)
find_library(FERROVANE_DELAYIMP delayimp REQUIRED)

set(FERROVANE_DELAY_LOADED)
set(delay_dir ${CMAKE_BINARY_DIR}/delay)
file(MAKE_DIRECTORY ${delay_dir})
foreach(dll IN ITEMS user32 gdi32 comctl32 comdlg32 ole32 shell32)
  find_library(import_${dll} ${dll} REQUIRED)
  execute_process(COMMAND ${FERROVANE_NM} ${import_${dll}} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL " I __imp_[A-Za-z0-9_]+" imports "${symbols}")
  set(def "LIBRARY ${dll}.dll\nEXPORTS\n")
  foreach(entry IN LISTS imports)
    string(REPLACE " I __imp_" "" name "${entry}")
    string(APPEND def "${name}\n")
  endforeach()
  file(WRITE ${delay_dir}/${dll}.def "${def}")
  set(lib ${delay_dir}/lib${dll}_delay.a)
  execute_process(COMMAND ${FERROVANE_DLLTOOL} --input-def ${delay_dir}/${dll}.def --dllname ${dll}.dll
                          --output-delaylib ${lib}
                  COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND FERROVANE_DELAY_LOADED ${lib})
endforeach()
list(APPEND FERROVANE_DELAY_LOADED ${FERROVANE_DELAYIMP})
