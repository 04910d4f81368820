/*
 * Builds one row per achievement record and redraws it when that record changes. onStart registers
 * with the control and then fills all the rows. From then on both observer callbacks lead to
 * refresh, which finds the record and its row by id and writes the row again through fill and
 * OutputInfo. The id is kept in the row's AchievementElement, so a row without that component is
 * filled at the start but not refreshed.
 */
#include "achievements/main/AchievementsList.h"

#include <string>

#include "achievements/HtmlColor.h"
#include "achievements/PictureSprites.h"
#include "achievements/main/AchievementsControl.h"
#include "achievements/main/ProgressAchievement.h"
#include "achievements/other/AchievementElement.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Laurelite::Main {

namespace {

// Text that does not parse gives zero in all four channels, so the result is fully transparent.
sb::Vec4 parsed(const std::string& html) { return parseHtmlColor(html).value_or(sb::Vec4(0.0f)); }

void show(sb::Image& image, const Picture& picture) {
  // The sprite is shared between widgets, so the colour goes on the widget and not on the sprite.
  image.sprite = spriteOf(picture);
  image.color = picture.color;
  // A prize's amount, when the row gives its picture a caption.
  if (image.gameObject().childCount() > 0)
    if (auto* caption = image.gameObject().child(0).getComponent<sb::Text>())
      caption->text = picture.label;
}

std::string withCount(const std::string& word, const Achievement& achievement) {
  auto* progress = dynamic_cast<const ProgressAchievement*>(&achievement);
  if (!progress) return word;
  return word + " " + std::to_string(progress->GetProgress()) + "/" +
         std::to_string(progress->MAX_PROGRESS_VALUE);
}

}  // namespace

void AchievementsList::onStart() {
  // Without a control there is nothing to list or observe, and InitList uses the slot without
  // checking it again.
  if (!AchievementsControl::Instance) return;
  AchievementsControl::Instance->AddObserver(*this);
  InitList(rowTemplate);
}

void AchievementsList::InitList(const sb::Template& row) {
  const auto& records = AchievementsControl::Instance->GetAchievements();
  // Sized even when there is no template; the empty entries are skipped by refresh.
  achievementInstances.assign(records.size(), nullptr);
  if (!row) return;
  for (std::size_t i = 0; i < records.size(); ++i) {
    sb::GameObject& copy =
        world().instantiate(row, sb::Vec3(0.0f), row.rotation, achievementsGrid.get());
    // The position is stored as the id, and refresh later compares it with GetID, so the records
    // must be ordered by id from 0.
    if (auto* element = copy.getComponent<Other::AchievementElement>())
      element->SetAchievementID(static_cast<std::int32_t>(i));
    fill(*records[i], copy);
    achievementInstances[i] = copy;
  }
}

bool AchievementsList::fill(const Achievement& achievement, sb::GameObject& row) {
  auto widget = [&](const std::string& name) -> sb::GameObject* { return row.findChild(name); };
  sb::GameObject* header = widget(headerName);
  sb::GameObject* state = widget(stateName);
  sb::GameObject* icon = widget(iconName);
  sb::GameObject* prize = widget(prizeName);
  // All or nothing: if a widget or its component is absent, nothing is written and the row keeps
  // the template's look.
  if (!header || !state || !icon || !prize) return false;
  auto* headerText = header->getComponent<sb::Text>();
  auto* stateText = state->getComponent<sb::Text>();
  auto* iconImage = icon->getComponent<sb::Image>();
  auto* prizeImage = prize->getComponent<sb::Image>();
  if (!headerText || !stateText || !iconImage || !prizeImage) return false;
  OutputInfo(achievement, *headerText, *stateText, *iconImage, *prizeImage, row);
  return true;
}

void AchievementsList::OutputInfo(const Achievement& achievement, sb::Text& header, sb::Text& state,
                                  sb::Image& icon, sb::Image& prize, sb::GameObject& row) {
  header.text = achievement.GetHeader();
  if (!achievement.GetState()) {
    show(icon, achievement.GetLockedIcon());
    colorState = parsed(lockColor);
    state.color = colorState;
    state.text = withCount(LOCK_STATE, achievement);
  } else {
    show(icon, achievement.GetUnlockedIcon());
    colorState = parsed(unlockColor);
    // Taken now because colorState is reused below for the background.
    state.color = colorState;
    if (achievement.GetPrizeCOllected()) {
      colorState = parsed("#000000");
      // Six digits parse to alpha 1, so the faint tint has to be set afterwards. This one is 30 /
      // 255, for a collected prize; the other branch marks a prize still waiting.
      colorState.a = 0.1176471f;
    } else {
      colorState = parsed("#00FFFA");
      colorState.a = 0.2f;
    }
    // Locked rows do not get here and keep the background they have.
    if (auto* background = row.getComponent<sb::Image>()) background->color = colorState;
    state.text = withCount(UNLOCK_STATE, achievement);
  }
  show(prize, achievement.GetPrize());
}

void AchievementsList::refresh(std::int32_t id) {
  if (!AchievementsControl::Instance) return;
  Achievement* record = nullptr;
  for (const auto& a : AchievementsControl::Instance->GetAchievements())
    if (a->GetID() == id) {
      record = a.get();
      break;
    }
  if (!record) return;
  for (const sb::Ref<sb::GameObject>& row : achievementInstances) {
    // An entry is empty when its row was not built or is gone.
    if (!row) continue;
    auto* element = row->getComponent<Other::AchievementElement>();
    if (element && element->GetAchievementID() == id) {
      fill(*record, *row);
      return;
    }
  }
}

// State and count share one text, so either kind of notice redraws the whole row. The object
// passed along is not needed, since the id finds the row.
void AchievementsList::OnUpdate(sb::GameObject*, std::int32_t idAchievement) {
  refresh(idAchievement);
}

void AchievementsList::OnProgressUpdate(sb::GameObject*, std::int32_t idAchievements) {
  refresh(idAchievements);
}

}  // namespace Laurelite::Main
