# Wine suites: the real Ferrovane.exe driven under Wine, in one private session per CTest run
# (tests/wine/harness.sh) that the fixture tests wine_setup and wine_cleanup start and end.
# Every Wine test takes the lock "wine": they share one display and one prefix.
set(FERROVANE_WINE_HARNESS ${CMAKE_SOURCE_DIR}/tests/wine/harness.sh)
set(FERROVANE_WINE_STATE ${CMAKE_BINARY_DIR}/wine)

add_test(NAME wine_setup
         COMMAND ${FERROVANE_WINE_HARNESS} setup ${FERROVANE_WINE_STATE} ${FERROVANE_WIN_BUILD})
set_tests_properties(wine_setup PROPERTIES FIXTURES_SETUP wine RESOURCE_LOCK wine TIMEOUT 300)
add_test(NAME wine_cleanup COMMAND ${FERROVANE_WINE_HARNESS} stop ${FERROVANE_WINE_STATE})
set_tests_properties(wine_cleanup PROPERTIES FIXTURES_CLEANUP wine RESOURCE_LOCK wine TIMEOUT 60)

# A test wine_<name>: the Windows test driver with that gtest filter.
function(ferrovane_add_wine_suite name filter)
  set(driver ${FERROVANE_WIN_BUILD}/tests/wine/driver/ferrovane_wine_tests.exe)
  add_test(NAME wine_${name}
           COMMAND ${FERROVANE_WINE_HARNESS} run ${FERROVANE_WINE_STATE} ${driver}
                   --gtest_filter=${filter} --gtest_brief=1)
  set_tests_properties(wine_${name} PROPERTIES FIXTURES_REQUIRED wine RESOURCE_LOCK wine
                       TIMEOUT 600 REQUIRED_FILES ${driver})
endfunction()

add_test(NAME wine_bridge
         COMMAND ${CMAKE_SOURCE_DIR}/tests/wine/bridge/bridge_test.sh ${FERROVANE_WINE_HARNESS}
                 ${FERROVANE_WINE_STATE})
set_tests_properties(wine_bridge PROPERTIES FIXTURES_REQUIRED wine RESOURCE_LOCK wine TIMEOUT 120)

ferrovane_add_wine_suite(startup "Startup*")
ferrovane_add_wine_suite(runner "Runner*")
ferrovane_add_wine_suite(driver "Driver*")
ferrovane_add_wine_suite(settings "SettingsStore*")
ferrovane_add_wine_suite(cli "Cli*")
ferrovane_add_wine_suite(installation "Installation*")
ferrovane_add_wine_suite(tools_import "ToolsImport*")
ferrovane_add_wine_suite(ide_integration "IdeIntegration*")
ferrovane_add_wine_suite(first_run "FirstRun*")
ferrovane_add_wine_suite(window "MainWindow*")
ferrovane_add_wine_suite(hostile "Hostile*")
ferrovane_add_wine_suite(git_child "GitChild*")
ferrovane_add_wine_suite(busy_window "BusyWindow*")
ferrovane_add_wine_suite(slash_paths "SlashPaths*")
