#pragma once
// A test with its own program folder whose config.ini points the public services at fake servers
// on loopback.
#include <fstream>
#include <string>

#include "core/ProgramFolderFixture.h"
#include "platform/base/CodePage.h"
#include "support/FakeHttpServer.h"

class ServiceTest : public ProgramFolderTest {
 protected:
  // Writes config.ini's [Services] with key=value lines (UTF-8).
  void WriteServices(const std::string& lines) {
    std::ofstream(program_ / "config.ini") << "[KivClient]\nserver=127.0.0.1\n[Services]\n" << lines;
  }
  // A wide text as the GBK bytes the services hand back.
  static std::string Gbk(const std::wstring& text) { return platform::WideToGbk(text); }
  static std::wstring Wide(const std::string& gbk) { return platform::GbkToWide(gbk); }
};
