// The one diff view: a file's change, as every window that shows one shows it (the diff window,
// the commit window, the history). Two child controls of the window that holds it:
// - the kind-of-change line, a label above the text ("Nouveau fichier", "Fichier binaire
//   modifié (…)", "Diff tronqué : …"); empty when the text says it all;
// - the text, a virtual list view (LVS_OWNERDATA, one column) whose items are the shown lines,
//   each as drawn: the gutter with the old and the new number, the mark (+, -, a blank), the
//   line (tabs at 4 columns, UTF-8 when valid, else the ANSI code page). Screen readers and
//   test drivers read them as the list's items (LVM_GETITEMTEXT). It paints them itself: added
//   lines light green, removed light red, hunk lines grey; the system's colours under a
//   high-contrast theme.
// Keys: the list's own (arrows, PgUp/PgDn, Home/End, Ctrl+Home/End, the wheel, Shift and
// clicks to select), F7 / Shift+F7 the next / previous change, Ctrl+A all, Ctrl+C copies the
// selected lines as the patch's text (mark and line, no gutter).
//
// The holder forwards three messages: WM_NOTIFY (OnNotify), kDiffViewMessage (OnReaderMessage),
// and its size (Place). The view's git runs go through the one reader (ViewReader); a new Show
// or the view's end stops the run before.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "git/diff_model.h"
#include "git/view_reader_win.h"

namespace ferrovane {

class DiffPainter;

// Posted to the holder by the view's reader: forward it to OnReaderMessage.
inline constexpr UINT kDiffViewMessage = WM_APP + 0x44;

class DiffView {
 public:
  DiffView();
  ~DiffView();
  DiffView(const DiffView&) = delete;
  DiffView& operator=(const DiffView&) = delete;

  // Creates the two controls on the holder with these numbers. False on failure.
  bool Create(HWND holder, int labelNumber, int listNumber, HFONT labelFont);
  // The label on one line at the top of the area, the text below it.
  void Place(const RECT& area);
  HWND List() const { return list_; }

  // Shows the change of one entry of the status (PathStatusFrom), read in the top level.
  void Show(const std::string& topLevel, const PathStatus& status);
  // What a holder forwards; true when the view handled it (result set).
  bool OnNotify(const NMHDR& header, LRESULT& result);
  void OnReaderMessage(WPARAM tag);

  // The kind-of-change line as shown (with the truncation's text after it, if any).
  std::string KindText() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
  std::unique_ptr<DiffPainter> painter_;
  HWND holder_ = nullptr;
  HWND label_ = nullptr;
  HWND list_ = nullptr;
};

}  // namespace ferrovane
