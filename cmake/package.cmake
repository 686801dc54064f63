# The release, in the cross build: the version resources, the application icon, the
# Larkspire theme, the user's texts, and the zip made of them (target release_zip,
# scripts/package.sh). Everything is made from its sources here; the source tree gets nothing
# written into it. The same commit gives the same bytes: the program carries no link time
# (cmake/windows.cmake), and the entries of both zips are dated from the commit.

set(FERROVANE_GENERATED ${CMAKE_BINARY_DIR}/generated)
set(FERROVANE_VERSION_QUAD ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
set(FERROVANE_DESCRIPTION "Ferrovane — Git pour l’IDE PureBasic")
set(FERROVANE_COPYRIGHT "© 2026 les auteurs de Ferrovane, licence MIT")

find_program(FERROVANE_RSVG rsvg-convert REQUIRED)
find_program(FERROVANE_ICOTOOL icotool REQUIRED)
find_program(FERROVANE_CONVERT convert REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The time the release is dated from: the commit's (cmake/source_date.cmake), read at every build.
set(FERROVANE_SOURCE_DATE ${FERROVANE_GENERATED}/source_date_epoch.txt)
add_custom_target(source_date
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DOUT=${FERROVANE_SOURCE_DATE}
          -P ${CMAKE_SOURCE_DIR}/cmake/source_date.cmake
  BYPRODUCTS ${FERROVANE_SOURCE_DATE}
  COMMENT "Reading the commit's time"
  VERBATIM)

# Version resource and manifest.
configure_file(${CMAKE_SOURCE_DIR}/res/version.h.in ${FERROVANE_GENERATED}/ferrovane_version.h @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/res/Ferrovane.exe.manifest.in ${FERROVANE_GENERATED}/Ferrovane.exe.manifest
               @ONLY)

# The application icon: the 16 px drawing for 16, the 48 px grid drawing for the larger sizes;
# 256 stays PNG inside the .ico, as Windows expects for that size.
set(FERROVANE_ICON_SIZES 16 20 24 32 40 48 64 256)
set(icon_pngs)
set(icon_commands)
foreach(size IN LISTS FERROVANE_ICON_SIZES)
  set(svg ${CMAKE_SOURCE_DIR}/res/icon/ferrovane.svg)
  if(size LESS_EQUAL 16)
    set(svg ${CMAKE_SOURCE_DIR}/res/icon/ferrovane-16.svg)
  endif()
  set(png ${FERROVANE_GENERATED}/icon/ferrovane-${size}.png)
  list(APPEND icon_commands COMMAND ${FERROVANE_RSVG} -w ${size} -h ${size} -o ${png} ${svg})
  if(size EQUAL 256)
    list(APPEND icon_pngs -r ${png})
  else()
    list(APPEND icon_pngs ${png})
  endif()
endforeach()
add_custom_command(
  OUTPUT ${FERROVANE_GENERATED}/Ferrovane.ico
  COMMAND ${CMAKE_COMMAND} -E make_directory ${FERROVANE_GENERATED}/icon
  ${icon_commands}
  COMMAND ${FERROVANE_ICOTOOL} -c -o ${FERROVANE_GENERATED}/Ferrovane.ico ${icon_pngs}
  DEPENDS ${CMAKE_SOURCE_DIR}/res/icon/ferrovane.svg ${CMAKE_SOURCE_DIR}/res/icon/ferrovane-16.svg
  COMMENT "Rendering the application icon"
  VERBATIM)

# windres finds the generated files through the include path; it does not report what it read,
# so the resource object names its inputs itself.
target_include_directories(Ferrovane PRIVATE ${FERROVANE_GENERATED})
set_source_files_properties(${CMAKE_SOURCE_DIR}/res/ferrovane.rc PROPERTIES OBJECT_DEPENDS
  "${FERROVANE_GENERATED}/Ferrovane.ico;${FERROVANE_GENERATED}/Ferrovane.exe.manifest;${FERROVANE_GENERATED}/ferrovane_version.h;${CMAKE_SOURCE_DIR}/res/resource_ids.h")
# The Wine suites read the version and the icon back from the program.
target_include_directories(ferrovane_wine_tests PRIVATE ${FERROVANE_GENERATED})
target_link_libraries(ferrovane_wine_tests PRIVATE version)

# The theme, beside Ferrovane.exe where the assistant looks for it, and its contact sheet.
file(GLOB theme_svgs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/res/theme/*.svg)
set(FERROVANE_THEME ${CMAKE_BINARY_DIR}/Larkspire.zip)
set(FERROVANE_THEME_SHEET ${FERROVANE_GENERATED}/larkspire-icons.png)
add_custom_command(
  OUTPUT ${FERROVANE_THEME} ${FERROVANE_THEME_SHEET}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/res/theme/make_theme.py --version ${PROJECT_VERSION}
          --date-file ${FERROVANE_SOURCE_DATE}
          --out ${FERROVANE_THEME} --sheet ${FERROVANE_THEME_SHEET} --work ${FERROVANE_GENERATED}/theme
  DEPENDS ${CMAKE_SOURCE_DIR}/res/theme/make_theme.py ${CMAKE_SOURCE_DIR}/res/theme/mapping.txt ${theme_svgs}
          ${CMAKE_SOURCE_DIR}/res/icon/ferrovane-16.svg ${FERROVANE_SOURCE_DATE}
  COMMENT "Building the Larkspire theme"
  VERBATIM)
add_custom_target(larkspire_theme ALL DEPENDS ${FERROVANE_THEME} ${FERROVANE_THEME_SHEET})

# The toolbar buttons' pictures, beside Ferrovane.exe in icones\ as in the package: the six git
# pictures of the theme (Ferrovane's own icon among them) and the two that only the toolbar shows,
# at each size the installation picks by the display's DPI, since the IDE shows such a picture as
# it is, unscaled.
set(FERROVANE_PICTURE_SIZES 16 20 24 32)
set(FERROVANE_PICTURES ${CMAKE_BINARY_DIR}/icones)
set(picture_files)
set(picture_commands)
foreach(picture IN ITEMS ferrovane git-commit git-commit-push git-push git-pull git-init git-diff git-history)
  foreach(size IN LISTS FERROVANE_PICTURE_SIZES)
    if(picture STREQUAL "ferrovane")
      set(svg ${CMAKE_SOURCE_DIR}/res/icon/ferrovane.svg)
      if(size LESS_EQUAL 16)
        set(svg ${CMAKE_SOURCE_DIR}/res/icon/ferrovane-16.svg)
      endif()
    else()
      set(svg ${CMAKE_SOURCE_DIR}/res/theme/${picture}.svg)
    endif()
    set(png ${FERROVANE_PICTURES}/${picture}-${size}.png)
    list(APPEND picture_files ${png})
    list(APPEND picture_commands COMMAND ${FERROVANE_RSVG} -w ${size} -h ${size} -o ${png} ${svg})
  endforeach()
endforeach()
add_custom_command(
  OUTPUT ${picture_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${FERROVANE_PICTURES}
  ${picture_commands}
  DEPENDS ${theme_svgs} ${CMAKE_SOURCE_DIR}/res/icon/ferrovane.svg ${CMAKE_SOURCE_DIR}/res/icon/ferrovane-16.svg
  COMMENT "Rendering the toolbar buttons' pictures"
  VERBATIM)
add_custom_target(toolbar_pictures ALL DEPENDS ${picture_files})

# The user's texts, in CR LF for Notepad; LISEZMOI carries the version.
set(FERROVANE_TEXTS ${FERROVANE_GENERATED}/package)
configure_file(${CMAKE_SOURCE_DIR}/res/package/LISEZMOI.txt.in ${FERROVANE_TEXTS}/LISEZMOI.txt
               @ONLY NEWLINE_STYLE CRLF)
configure_file(${CMAKE_SOURCE_DIR}/res/package/ICONES-TANGO.txt ${FERROVANE_TEXTS}/ICONES-TANGO.txt
               @ONLY NEWLINE_STYLE CRLF)
configure_file(${CMAKE_SOURCE_DIR}/LICENCE.txt ${FERROVANE_TEXTS}/LICENCE.txt @ONLY NEWLINE_STYLE CRLF)

# The package: one folder Ferrovane\ with the program and its companions, the zip a user
# downloads (scripts/package.sh copies it into dist/).
set(FERROVANE_PACKAGE_ZIP ${CMAKE_BINARY_DIR}/package/Ferrovane-${PROJECT_VERSION}.zip)
set(package_entries
  $<TARGET_FILE:Ferrovane>=Ferrovane/Ferrovane.exe
  ${CMAKE_SOURCE_DIR}/res/Fenwold.prefs=Ferrovane/Fenwold.prefs
  ${FERROVANE_THEME}=Ferrovane/Larkspire.zip
  ${FERROVANE_TEXTS}/LISEZMOI.txt=Ferrovane/LISEZMOI.txt
  ${FERROVANE_TEXTS}/LICENCE.txt=Ferrovane/LICENCE.txt
  ${FERROVANE_TEXTS}/ICONES-TANGO.txt=Ferrovane/ICONES-TANGO.txt)
foreach(png IN LISTS picture_files)
  get_filename_component(name ${png} NAME)
  list(APPEND package_entries ${png}=Ferrovane/icones/${name})
endforeach()
add_custom_command(
  OUTPUT ${FERROVANE_PACKAGE_ZIP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/package
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/res/package/make_zip.py --out ${FERROVANE_PACKAGE_ZIP}
          --date-file ${FERROVANE_SOURCE_DATE} ${package_entries}
  DEPENDS ${CMAKE_SOURCE_DIR}/res/package/make_zip.py Ferrovane $<TARGET_FILE:Ferrovane>
          ${CMAKE_SOURCE_DIR}/res/Fenwold.prefs ${FERROVANE_THEME} ${FERROVANE_TEXTS}/LISEZMOI.txt
          ${FERROVANE_TEXTS}/LICENCE.txt ${FERROVANE_TEXTS}/ICONES-TANGO.txt ${picture_files}
          ${FERROVANE_SOURCE_DATE}
  COMMENT "Packing ${FERROVANE_PACKAGE_ZIP}"
  VERBATIM)
add_custom_target(release_zip DEPENDS ${FERROVANE_PACKAGE_ZIP})
