#include "git/git_environment.h"

#include <windows.h>

#include "platform/open_window_win.h"
#include "platform/system_win.h"
#include "platform/text_win.h"

namespace ferrovane {
namespace {

// What every block is made of: the program's environment and path, read once.
struct GitEnvironmentBlocks {
  std::vector<std::string> inherited = platform::OwnEnvironment();
  std::string programPath = platform::ProgramPath();
  std::wstring unowned = Block(nullptr);
  void* owner = nullptr;  // the window that `owned` was made for
  std::wstring owned;

  std::wstring Block(void* ownerWindow) const {
    GitEnvironmentSetting ours;
    ours.programPath = programPath;
    if (ownerWindow) ours.parentWindow = std::to_string(reinterpret_cast<UINT_PTR>(ownerWindow));
    std::wstring block;
    for (const std::string& entry : GitEnvironment(inherited, ours)) {
      block += platform::ToWide(entry);
      block += L'\0';
    }
    block += L'\0';
    return block;
  }
};

}  // namespace

const std::wstring& GitEnvironmentBlock(void* ownerWindow) {
  static GitEnvironmentBlocks blocks;
  if (!ownerWindow) return blocks.unowned;
  if (ownerWindow != blocks.owner) {
    blocks.owned = blocks.Block(ownerWindow);
    blocks.owner = ownerWindow;
  }
  return blocks.owned;
}

}  // namespace ferrovane
