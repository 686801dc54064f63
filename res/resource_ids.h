/* Numbers of the program's own resources, shared by the resource script and the code. */
#pragma once

/* The application icon; the first icon of the file, so it is the one Explorer shows. */
#define FERROVANE_ICON 1
