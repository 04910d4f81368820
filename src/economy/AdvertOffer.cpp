/*
 * Each late update sets the button's visibility from the gallery's current car and its alpha from
 * whether the placement is ready.
 */
#include "economy/AdvertOffer.h"

#include "economy/GalleryController.h"
#include "platform/ads/AdvertService.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

void AdvertOffer::onCreate() { adverts_ = world().system<sb::AdvertService>(); }

void AdvertOffer::onLateUpdate() {
  if (!button) return;
  if (onlyForCarsNotOwned && GalleryController::instance) {
    const GalleryController& gallery = *GalleryController::instance;
    const int car = gallery.SelectedCar;
    // The range test comes first because the car number indexes the array; a number outside it
    // counts as not owned.
    const bool owned = car >= 0 && car < GalleryController::kCars && gallery.owned[car];
    button->setActive(!owned);
  }
  const bool ready = adverts_ && adverts_->isReady(placement);
  if (auto* face = button->getComponent<sb::Image>()) face->color.a = ready ? 0.95f : 0.4f;
}
