/*
 * Each button passes its build-time address to open, which hands it to the world's app services
 * and does nothing in a world without them.
 */
#include "extras/SocialMedia.h"

#include "platform/app/AppServices.h"
#include "platform/core/World.h"

void SocialMedia::OpenFaceBook() { open(SWITCHBACK_URL_FACEBOOK); }
void SocialMedia::OpenInstagram() { open(SWITCHBACK_URL_INSTAGRAM); }
void SocialMedia::LinkedIn() { open(SWITCHBACK_URL_LINKEDIN); }
void SocialMedia::Twitter() { open(SWITCHBACK_URL_TWITTER); }
void SocialMedia::Youtube() { open(SWITCHBACK_URL_YOUTUBE); }

void SocialMedia::open(const char* url) {
  if (auto* services = world().system<sb::AppServices>()) services->openWebPage(url);
}
