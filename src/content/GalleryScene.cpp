#include <algorithm>

#include "content/Scenes.h"
#include "content/Widgets.h"
#include "content/cars/Cars.h"
#include "economy/PersistentKeys.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Meshes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"

namespace content {

// Until the showroom comes, the gallery shows the car the run drives on its plinth, and leads
// back to the road.
void buildGalleryScene(sb::World& world) {
  using widgets::at;
  using widgets::label;
  const int selected = std::clamp(world.store().getInt(keys::SelectedCar), 0, kCarCount - 1);

  sb::GameObject& camera = world.createObject("Main Camera");
  camera.setTag("MainCamera");
  const sb::Vec3 eye(4.5f, 3.0f, -5.5f);
  camera.transform().setPositionAndRotation(
      eye, glm::quatLookAtLH(glm::normalize(sb::Vec3(0.0f, 0.6f, 0.0f) - eye), sb::Vec3(0, 1, 0)));
  camera.addComponent<sb::Camera>().fieldOfView = 45.0f;
  sb::GameObject& sun = world.createObject("Sun");
  sun.transform().setRotation(sb::eulerDegrees(50.0f, -30.0f, 0.0f));
  sun.addComponent<sb::Light>().intensity = 1.0f;

  static const auto plinth = sb::cylinderMesh(3.2f, 0.3f, 40);
  sb::GameObject& stand = world.createObject("Plinth");
  stand.transform().setPosition({0.0f, -0.15f, 0.0f});
  stand.addComponent<sb::MeshRenderer>(plinth, sb::Vec4(0.32f, 0.34f, 0.4f, 1.0f));
  // The car's root rides above its wheels' lowest reach, as it does on the road.
  world.instantiate(carTemplate(selected, true), {0.0f, 0.8f, 0.0f},
                    sb::eulerDegrees(0.0f, 30.0f, 0.0f));

  sb::GameObject& canvas = world.createObject("Canvas");
  canvas.addComponent<sb::Canvas>();
  label(at(world, "GalleryTitle", canvas, {0.5f, 0.0f}, {0, 40}, {700, 90}), "GARAGE", 72.0f,
        sb::Anchor::MiddleCenter, {1.0f, 0.84f, 0.25f, 1.0f});
  label(at(world, "CarName", canvas, {0.5f, 0.0f}, {0, 130}, {700, 60}), carDesign(selected).name,
        40.0f);
  widgets::button(world, canvas,
                  {"BackButton", "BACK", {0.0f, 1.0f}, {150, -70}, {220, 76},
                   {0.1f, 0.11f, 0.16f, 0.75f}, 34.0f, {sb::Key::Escape, sb::Key::Enter}},
                  {}, {}, [&world] { world.loadScene(kRunScene); });
}

}  // namespace content
