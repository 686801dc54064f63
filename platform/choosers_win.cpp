/*
 * Shows the system's folder and file choosers and returns the choice as UTF-8 text. Both run
 * through RunModal, which supplies the owner window, and both return an empty string on cancel or
 * failure, so callers cannot tell the two apart. Neither leaves the process's current directory
 * changed.
 */
#include "platform/choosers_win.h"

#include <windows.h>
#include <commdlg.h>
#include <shobjidl.h>

#include <vector>

#include "base/path_parts.h"
#include "platform/com_win.h"
#include "platform/text_win.h"
#include "platform/open_window_win.h"

namespace ferrovane::platform {

std::string ChooseFolder(const std::string& title, const std::string& startFolder) {
  ComPtr<IFileOpenDialog> dialog;
  // COM must already be initialised on the calling thread, or creation fails and the result is
  // empty.
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(dialog.Put()))))
    return {};
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  // Adds to the dialog's default options instead of replacing them. FOS_FORCEFILESYSTEM limits the
  // choice to items that have a file system path, which the code below asks for.
  dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR);
  dialog->SetTitle(ToWide(title).c_str());
  if (!startFolder.empty()) {
    ComPtr<IShellItem> start;
    // git gives the top level as C:/x/y: the whole text is the folder, whatever its separators.
    const std::wstring folder = ToWide(SplitChooserStart(startFolder + "\\").folder);
    // A start folder that cannot be resolved is ignored, and the dialog opens where it would by
    // default.
    if (SUCCEEDED(SHCreateItemFromParsingName(folder.c_str(), nullptr, IID_PPV_ARGS(start.Put()))))
      dialog->SetFolder(start.Get());
  }
  const HRESULT shown = RunModal([&](HWND owner) { return dialog->Show(owner); });
  if (FAILED(shown)) return {};  // cancelled, or the chooser could not open

  ComPtr<IShellItem> chosen;
  if (FAILED(dialog->GetResult(chosen.Put()))) return {};
  CoTaskMemText path;
  if (FAILED(chosen->GetDisplayName(SIGDN_FILESYSPATH, path.Put()))) return {};
  std::string folder = ToUtf8(path.Get());
  if (folder.empty()) return {};
  // A drive root such as "C:\" already ends with the separator; other folders gain one, so callers
  // can append a file name directly.
  if (folder.back() != '\\') folder += '\\';
  return folder;
}

std::string ChooseFile(const std::string& title, const std::string& startPath,
                       const std::string& pattern) {
  std::wstring filter = ToWide(pattern);
  for (wchar_t& c : filter) {
    if (c == L'|') c = L'\0';
  }
  // The filter is a list of strings closed by an empty one: "Zip|*.zip" becomes "Zip", NUL,
  // "*.zip", then the closing NULs.
  filter += L'\0';
  filter += L'\0';

  const ChooserStart start = SplitChooserStart(startPath);
  const std::wstring folder = ToWide(start.folder);
  const std::wstring name = ToWide(start.name);

  std::vector<wchar_t> file(32768, L'\0');
  // The buffer carries the proposed name in and the full path out. Copying at most size - 1
  // characters keeps a terminating NUL.
  name.copy(file.data(), file.size() - 1);
  const std::wstring wideTitle = ToWide(title);

  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;  // the first pair
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  ofn.lpstrTitle = wideTitle.c_str();
  ofn.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  const BOOL chosen = RunModal([&](HWND owner) {
    ofn.hwndOwner = owner;
    return GetOpenFileNameW(&ofn);
  });
  if (!chosen) return {};
  return ToUtf8(file.data());
}

}  // namespace ferrovane::platform
