/*
 * Draws fish echoes while a search is on and keeps the sonar's captions in step with it. Update
 * runs GetTakeFish, which may pick a fish from LevelManager and pass it through random_fish_id and
 * fish_weight to DrawFish. DrawFish creates a SonarFish that swims by itself and lowers
 * amountFishOnDisplay on arrival. SonarScript controls the search from outside through
 * blockFishFind and the static clearScreen request.
 */
#include "fishing/sonar_display.h"

#include "core/game_manager.h"
#include "core/stored_text.h"
#include "fishing/active_equpment.h"
#include "fishing/fish_manager.h"
#include "fishing/level_manager.h"
#include "fishing/sonar_fish.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/time.h"
#include "shell/language_manager.h"

bool SonarDisplay::clearScreen = false;

namespace {
// Nine echoes in fifteen: a draw goes on with probability 0.6.
const char* const kEchoTable = "1;0;1;0;1;0;1;1;1;0;1;1;0;1;0;1";
}  // namespace

void SonarDisplay::FindReferences() {
  if (!levelManager) levelManager = engine().FindObjectOfType<LevelManager>(true);
  if (!activeEqupment) activeEqupment = engine().FindObjectOfType<ActiveEqupment>(true);
}

void SonarDisplay::Start() { FindReferences(); }

void SonarDisplay::Update() {
  FindReferences();
  GetTakeFish();
  // Handled after GetTakeFish, so a fish drawn in this same frame is cleared too and the caption
  // DrawFish hid comes back. The flag is reset first, so one request clears once.
  if (clearScreen) {
    clearScreen = false;
    TrunCateScreen();
    if (searchText && !searchText->activeSelf()) searchText->SetActive(true);
  }
  // The searching label must be active exactly when blockFishFind is false, so equal values mean
  // it is wrong; the hint label follows the opposite rule. SetActive is called only on a change.
  if (searchingLabel && searchingLabel->activeSelf() == blockFishFind) searchingLabel->SetActive(!blockFishFind);
  if (hintLabel && hintLabel->activeSelf() != blockFishFind) hintLabel->SetActive(blockFishFind);
}

void SonarDisplay::TrunCateScreen() {
  if (!sonarScren) return;
  bool any = false;
  for (Transform* child : sonarScren->transform.children()) {
    // Other children of the screen are left in place.
    if (!child->gameObject()->GetComponent<SonarFish>()) continue;
    Debug::Log("usun rybki z sonara");
    engine().Destroy(child->gameObject());
    any = true;
  }
  // A SonarFish lowers the counter only when it reaches its goal, so fish removed early have to be
  // taken off here.
  if (any) amountFishOnDisplay = 0;
}

// The countdown stands still while searching is off and resumes where it stopped.
void SonarDisplay::GetTakeFish() {
  if (blockFishFind) return;
  next_take_time = Mathf::MoveTowards(next_take_time, 0, Time::deltaTime());
  // MoveTowards stops exactly on its target, so the exact comparison with 0 is reliable.
  if (next_take_time != 0) return;
  // Restarted before the draw, so an unsuccessful draw also waits a full second.
  next_take_time = 1;
  std::vector<std::string> pieces = StoredText::Split(kEchoTable, ';');
  if (pieces[static_cast<size_t>(Random::Range(0, 15))] != "1") return;
  // A successful RandomFish leaves its choice in levelManager->fishTake, which is read next.
  if (!levelManager || !levelManager->RandomFish()) return;
  random_fish_id = levelManager->fishTake.fishID;
  fish_weight = FishManager::RoundWeight(levelManager->fishTake.weight);
  Debug::Log("Sonar Rybka: " + std::to_string(random_fish_id));
  DrawFish();
}

int SonarDisplay::MaxFishOnScreen(int sonarId) { return sonarId == 0 ? 3 : sonarId == 1 ? 4 : 0; }

std::string SonarDisplay::FishLabel(int sonarId, const std::string& weightText, const std::string& name) {
  // The first sonar tells the weight, the second the species as well; a model past those
  // has no label of its own.
  if (sonarId == 0) return weightText;
  if (sonarId == 1) return weightText + "\n" + name;
  return "";
}

// The result is an offset from the panel's centre. On the fallback size of 240 by 160, (0.6, 0.9)
// becomes (120, 80), (-0.6, -0.6) becomes (-120, -80) and (0, 0.15) becomes (0, 0).
Vec2 SonarDisplay::ScreenToPanel(const Vec3& p) const {
  RectTransform* rt = sonarScren ? sonarScren->GetComponent<RectTransform>() : nullptr;
  Vec2 size = rt ? Vec2(rt->rect().width, rt->rect().height) : Vec2(240, 160);
  // Across: -0.6 .. 0.6 spans the width; down: 0.9 (the surface) .. -0.6 (the bottom).
  return {p.x / 1.2f * size.x, ((p.y + 0.6f) / 1.5f - 0.5f) * size.y};
}

void SonarDisplay::DrawFish() {
  FindReferences();
  GameManager* gm = GameManager::Instance();
  if (!gm || !sonarScren) return;
  if (searchText && searchText->activeSelf()) searchText->SetActive(false);
  std::string name;
  std::string icon;
  // An id outside the fish table leaves name and icon empty: the label then has no species, and
  // the picture keeps the template's sprite.
  if (random_fish_id >= 0 && random_fish_id < static_cast<int>(gm->game_fish.size())) {
    name = LanguageManager::GetText(gm->game_fish[static_cast<size_t>(random_fish_id)].Language_key_name);
    icon = gm->game_fish[static_cast<size_t>(random_fish_id)].Icon;
  }
  const std::string weightText = gm->ConvertWeight(fish_weight);
  float r1 = Random::Range(-0.6f, 0.9f);
  float r2 = Random::Range(-0.6f, 0.9f);
  const float r3 = Random::Range(0.07f, 0.25f);
  // Softens steep paths by moving the end 0.4 towards the start. From -0.6 to 0.9 the end becomes
  // 0.5; from 0.8 to -0.5 it becomes -0.1. At most one of the two corrections applies, because the
  // first leaves r2 above r1.
  if (r2 > r1 + 0.5f) r2 -= 0.4f;
  if (r2 < r1 - 0.5f) r2 += 0.4f;

  // Without an ActiveEqupment the rules of sonar 0 apply: three fish at most, labelled by weight.
  const int sonarId = activeEqupment ? activeEqupment->currentSonarId : 0;
  const int most = MaxFishOnScreen(sonarId);
  if (most > 0 && amountFishOnDisplay >= most) return;
  amountFishOnDisplay += 1;
  if (!engine().HasTemplate(sonarFishTemplate)) return;
  GameObject* go = engine().Instantiate(sonarFishTemplate, &sonarScren->transform);
  auto* fish = go ? go->GetComponent<SonarFish>() : nullptr;
  if (!fish) return;
  fish->display = this;
  const bool fromRight = Random::Range(0, 2) == 1;
  // Start and goal lie on opposite edges with the same z. A level crossing covers 1.2 units, which
  // takes about 17 s at velocity 0.07 and 4.8 s at 0.25.
  fish->localPosition = {fromRight ? 0.6f : -0.6f, r1, 0.1f};
  fish->swimTo = {fromRight ? -0.6f : 0.6f, r2, 0.1f};
  fish->velocity = r3;
  float scale = fish_weight < 1.2f ? 0.7f : 1.0f;
  if (fish->fishObject) {
    // A negative x scale mirrors the picture for fish swimming from right to left. Weights below
    // 1.2 are drawn at 0.7 of the size.
    fish->fishObject->transform.localScale = {fromRight ? -scale : scale, scale, 1};
    if (auto* img = fish->fishObject->GetComponent<Image>(); img && !icon.empty()) img->SetSprite(icon);
  }
  if (fish->fishText) fish->fishText->text = FishLabel(sonarId, weightText, name);
  // Places the fish at its starting edge at once; from then on SonarFish::LateUpdate repeats this
  // conversion.
  if (auto* rt = go->GetComponent<RectTransform>()) rt->SetAnchoredPosition(ScreenToPanel(fish->localPosition));
}
