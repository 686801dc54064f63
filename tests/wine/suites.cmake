# Wine suites: the real Ferrovane.exe driven under Wine. Each suite runs in a session of its own
# (tests/wine/harness.sh suite): its own X display, wineserver and copy of one prefix template,
# so that CTest runs the suites side by side. wine_template makes the template once (it is kept
# between runs while Wine and its recipe stay the same); wine_cleanup ends whatever a suite
# killed at its timeout left running.
set(FERROVANE_WINE_HARNESS ${CMAKE_SOURCE_DIR}/tests/wine/harness.sh)
set(FERROVANE_WINE_TEMPLATE ${CMAKE_BINARY_DIR}/wine/template)
set(FERROVANE_WINE_SUITES ${CMAKE_BINARY_DIR}/wine/suites)
set(FERROVANE_WINE_DRIVER ${FERROVANE_WIN_BUILD}/tests/wine/driver/ferrovane_wine_tests.exe)

add_test(NAME wine_template COMMAND ${FERROVANE_WINE_HARNESS} template ${FERROVANE_WINE_TEMPLATE})
set_tests_properties(wine_template PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)
add_test(NAME wine_cleanup COMMAND ${FERROVANE_WINE_HARNESS} stop-all ${FERROVANE_WINE_SUITES})
set_tests_properties(wine_cleanup PROPERTIES FIXTURES_CLEANUP wine TIMEOUT 120)

# A test wine_<name> that runs a Linux command in a session of its own; the command finds the
# session's folder in @STATE@. COST (seconds, roughly) starts the longest suites first on a
# build that has no timings yet.
function(ferrovane_add_wine_session name cost)
  set(state ${FERROVANE_WINE_SUITES}/${name})
  list(TRANSFORM ARGN REPLACE "@STATE@" ${state} OUTPUT_VARIABLE command)
  add_test(NAME wine_${name}
           COMMAND ${FERROVANE_WINE_HARNESS} suite ${state} ${FERROVANE_WIN_BUILD}
                   ${FERROVANE_WINE_TEMPLATE} ${command})
  set_tests_properties(wine_${name} PROPERTIES FIXTURES_REQUIRED wine TIMEOUT 600 COST ${cost})
endfunction()

# A test wine_<name>: the Windows test driver with that gtest filter.
function(ferrovane_add_wine_suite name cost filter)
  ferrovane_add_wine_session(${name} ${cost} ${FERROVANE_WINE_HARNESS} run @STATE@
                             ${FERROVANE_WINE_DRIVER} --gtest_filter=${filter} --gtest_brief=1)
  set_tests_properties(wine_${name} PROPERTIES REQUIRED_FILES ${FERROVANE_WINE_DRIVER})
endfunction()

# A suite far longer than the others, run as two: wine_<name>_a with the tests that `part`
# matches, wine_<name>_b with the rest of `filter`, so that every test runs exactly once.
function(ferrovane_add_wine_suite_in_two name cost_a cost_b filter part)
  ferrovane_add_wine_suite(${name}_a ${cost_a} "${part}")
  ferrovane_add_wine_suite(${name}_b ${cost_b} "${filter}-${part}")
endfunction()

ferrovane_add_wine_session(bridge 1 ${CMAKE_SOURCE_DIR}/tests/wine/bridge/bridge_test.sh
                           ${FERROVANE_WINE_HARNESS} @STATE@)
ferrovane_add_wine_session(loaded_libraries 1 ${CMAKE_SOURCE_DIR}/tests/wine/loaded_libraries_test.sh
                           ${FERROVANE_WINE_HARNESS} @STATE@ ${FERROVANE_WIN_BUILD})
ferrovane_add_wine_suite(startup 7 "Startup*")
ferrovane_add_wine_suite(runner 2 "Runner*")
ferrovane_add_wine_suite(driver 7 "Driver*")
ferrovane_add_wine_suite(settings 1 "SettingsStore*")
ferrovane_add_wine_suite_in_two(cli 8 8 "Cli*"
  "CliProjectOption.*:Cli.PushAndPullUseStoredDefaultsUnlessTheCommandLineNamesOthers:Cli.TheFolderComesFromTheProjectFileOrTheProgram")
ferrovane_add_wine_suite(installation 5 "Installation*")
ferrovane_add_wine_suite(tools_import 5 "ToolsImport*")
ferrovane_add_wine_suite(toolbar 5 "ToolbarButtons*")
ferrovane_add_wine_suite(ide_integration 5 "IdeIntegration*")
ferrovane_add_wine_suite(first_run 7 "FirstRun*")
ferrovane_add_wine_suite(first_day 10 "FirstDay*")
ferrovane_add_wine_suite_in_two(window 11 12 "MainWindow*"
  "MainWindowBrowse.*:MainWindowPushPull.*:MainWindowCommit.*:MainWindowLayout.*")
ferrovane_add_wine_suite_in_two(hostile 11 12 "Hostile*"
  "Hostile.ARemoteOrBranchThatReadsAsAnOptionNeverReachesGit")
ferrovane_add_wine_suite(commit_window 8 "CommitWindow*")
ferrovane_add_wine_suite(git_child 2 "GitChild*")
ferrovane_add_wine_suite_in_two(busy_window 12 6 "BusyWindow*"
  "BusyWindowGit.RepaintsAndAnswersWhileGitRunsTenSecondsAndIsNeverHung")
ferrovane_add_wine_suite(slash_paths 3 "SlashPaths*")
ferrovane_add_wine_suite(askpass 4 "Askpass*")
ferrovane_add_wine_suite(question_front 20 "QuestionFront*")
ferrovane_add_wine_suite(git_location 4 "GitLocation*")
ferrovane_add_wine_suite(dubious 3 "Dubious*")
ferrovane_add_wine_suite(stopped_run 14 "StoppedRun*:GitLeftovers*")
# Push and pull against real servers on 127.0.0.1, which the session starts and stops itself.
ferrovane_add_wine_session(servers 12 ${CMAKE_SOURCE_DIR}/tests/wine/servers/servers.sh @STATE@
                           ${FERROVANE_WINE_HARNESS} run @STATE@ ${FERROVANE_WINE_DRIVER}
                           --gtest_filter=Servers.* --gtest_brief=1)
set_tests_properties(wine_servers PROPERTIES REQUIRED_FILES ${FERROVANE_WINE_DRIVER})
ferrovane_add_wine_suite_in_two(progress 22 22 "Progress*"
  "Progress.TheWindowFollowsItsTableScaledByTheDisplayDpi:Progress.InTheWindowTheCloseBoxStopsAndTheFieldsStay:Progress.TheLastLineIsTheLatestThatGitWrote")
ferrovane_add_wine_suite(diff_window 12 "DiffWindow*")
