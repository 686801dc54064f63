#include "platform/choosers_win.h"

#include <shobjidl.h>

#include "platform/text_win.h"

namespace ferrovane::platform {
namespace {

// Releases a COM interface at the end of its scope.
template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() {
    if (p_) p_->Release();
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  T* operator->() const { return p_; }
  T** Put() { return &p_; }
  T* Get() const { return p_; }

 private:
  T* p_ = nullptr;
};

}  // namespace

std::string ChooseFolder(HWND owner, const std::string& title, const std::string& startFolder) {
  ComPtr<IFileOpenDialog> dialog;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(dialog.Put()))))
    return {};
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR);
  dialog->SetTitle(ToWide(title).c_str());
  if (!startFolder.empty()) {
    ComPtr<IShellItem> start;
    if (SUCCEEDED(SHCreateItemFromParsingName(ToWide(startFolder).c_str(), nullptr, IID_PPV_ARGS(start.Put()))))
      dialog->SetFolder(start.Get());
  }
  if (FAILED(dialog->Show(owner))) return {};  // cancelled, or the chooser could not open

  ComPtr<IShellItem> chosen;
  if (FAILED(dialog->GetResult(chosen.Put()))) return {};
  PWSTR path = nullptr;
  if (FAILED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path))) return {};
  std::string folder = ToUtf8(path);
  CoTaskMemFree(path);
  if (folder.empty()) return {};
  if (folder.back() != '\\') folder += '\\';
  return folder;
}

}  // namespace ferrovane::platform
