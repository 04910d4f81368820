/*
 * Keeps the label on the gallery's current car; an index without a name leaves the old text.
 */
#include "economy/GalleryCarName.h"

#include "economy/GalleryController.h"

void GalleryCarName::onLateUpdate() {
  if (!label || !GalleryController::instance) return;
  const int car = GalleryController::instance->SelectedCar;
  if (car >= 0 && car < static_cast<int>(names.size()) && label->text != names[car])
    label->text = names[car];
}
