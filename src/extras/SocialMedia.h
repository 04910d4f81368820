#pragma once

#include "platform/core/Component.h"

// Five buttons that open the studio's pages in the web browser. The addresses are build
// settings (SWITCHBACK_URL_* in CMake).
class SocialMedia : public sb::Component {
 public:
  void OpenFaceBook();
  void OpenInstagram();
  void LinkedIn();
  void Twitter();
  void Youtube();

 private:
  void open(const char* url);
};
