#include "git/git_environment.h"

#include "platform/system_win.h"
#include "platform/text_win.h"

namespace ferrovane {

const std::wstring& GitEnvironmentBlock() {
  static const std::wstring block = [] {
    std::wstring made;
    for (const std::string& entry : GitEnvironment(platform::OwnEnvironment())) {
      made += platform::ToWide(entry);
      made += L'\0';
    }
    made += L'\0';
    return made;
  }();
  return block;
}

}  // namespace ferrovane
