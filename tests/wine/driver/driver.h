// The Windows-side test driver: starts the real Ferrovane.exe under Wine and watches it from the
// outside, by window messages only. One include for a test file; each part has its own header.
//
//   paths.h          where things are: Ferrovane.exe, Documents, temp, the git bridge
//   files.h          TempDir, RemoveTree and small file helpers
//   child.h          starting a program with captured output, argument quoting, environment
//   message_box.h    reading, classifying and answering another process's message boxes
//   session.h        Session (a running Ferrovane.exe watched in the background), RunFerrovane
//   window_query.h   finding windows and controls of a process, reading texts and positions
//   wait.h           WaitFor: a condition polled until it holds or the time is up
//   git_world.h      the git bridge: its call log, NoGit / GitReplacedBy guards, Git() fixtures
#pragma once

#include "tests/wine/driver/child.h"
#include "tests/wine/driver/files.h"
#include "tests/wine/driver/git_world.h"
#include "tests/wine/driver/message_box.h"
#include "tests/wine/driver/paths.h"
#include "tests/wine/driver/session.h"
#include "tests/wine/driver/wait.h"
#include "tests/wine/driver/window_query.h"
