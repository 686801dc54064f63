// The field of an answer that must go nowhere else (a password, a passphrase): its text handed
// on and overwritten.
#pragma once

#include <windows.h>

namespace ferrovane::platform {

// Writes the field's text and a line feed to standard output as UTF-8, then overwrites every
// copy of it made here and the field's own text.
void WriteFieldLineAndWipe(HWND field);
// Overwrites the field's text in its own buffer, then empties it.
void WipeField(HWND field);

}  // namespace ferrovane::platform
