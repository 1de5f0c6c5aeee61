// The layouts: every widget the screens look up is there, of the kind the screen uses it
// as, under the parent the screen looks in, hidden where the screen expects to show it
// later; every layout reads without a problem, and every font and text key it names exists.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ArtChecks.h"
#include "Checks.h"
#include "engine/app/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/io/FileUtils.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "game/content/LanguageManager.h"

namespace {

// What a screen does with a widget decides the kinds it may be.
enum class Kind {
  // Matches whatever node carries the name, so a row of this kind can fail only because the widget
  // is missing or, if flagged so, visible too early.
  NODE,   // any node: a place to add children to
  PANEL,  // a panel (not a scrolling view)
  BUTTON,
  TEXT,
  SPRITE,    // the screen sets its sprite frame or texture, or runs an animation on it
  // Wider than SPRITE and IMAGE: an image view passes here but fails as SPRITE, and a sprite
  // passes here but fails as IMAGE. Choose the narrow kind as soon as a screen calls something
  // that only one of the two classes offers.
  PICTURE,   // a sprite or an image view: the screen only shows, hides, fades or pulses it
  IMAGE,     // an image view: the screen loads its texture
  BAR,       // a loading bar
  PAGES,     // a page view
  LIST,      // a list view
  PARTICLE,  // a particle system
};

// The words complete the sentence "the screen uses it as a ..." in the report. There is no default
// case, so compilers that warn about unhandled enumerators can point at a Kind added without a
// name; until it gets one it prints as "?".
const char* kindName(Kind kind) {
  switch (kind) {
    case Kind::NODE: return "node";
    case Kind::PANEL: return "panel";
    case Kind::BUTTON: return "button";
    case Kind::TEXT: return "text";
    case Kind::SPRITE: return "sprite";
    case Kind::PICTURE: return "sprite or image view";
    case Kind::IMAGE: return "image view";
    case Kind::BAR: return "loading bar";
    case Kind::PAGES: return "page view";
    case Kind::LIST: return "list view";
    case Kind::PARTICLE: return "particle system";
  }
  return "?";
}

// Tests with dynamic_cast, so a class derived from the wanted one passes as well. A null node
// would pass as NODE, which is why checkWidgets tests for a missing widget before it calls this.
bool isKind(engine::Node* node, Kind kind) {
  switch (kind) {
    case Kind::NODE: return true;
    case Kind::PANEL:
      // The second cast turns away a node that is both a Layout and a ScrollView, which the first
      // cast alone would accept as a plain panel.
      return dynamic_cast<engine::ui::Layout*>(node) && !dynamic_cast<engine::ui::ScrollView*>(node);
    case Kind::BUTTON: return dynamic_cast<engine::ui::Button*>(node) != nullptr;
    case Kind::TEXT: return dynamic_cast<engine::ui::Text*>(node) != nullptr;
    case Kind::SPRITE: return dynamic_cast<engine::Sprite*>(node) != nullptr;
    case Kind::PICTURE:
      return dynamic_cast<engine::Sprite*>(node) || dynamic_cast<engine::ui::ImageView*>(node);
    case Kind::IMAGE: return dynamic_cast<engine::ui::ImageView*>(node) != nullptr;
    case Kind::BAR: return dynamic_cast<engine::ui::LoadingBar*>(node) != nullptr;
    case Kind::PAGES: return dynamic_cast<engine::ui::PageView*>(node) != nullptr;
    case Kind::LIST: return dynamic_cast<engine::ui::ListView*>(node) != nullptr;
    case Kind::PARTICLE: return dynamic_cast<engine::ParticleSystem*>(node) != nullptr;
  }
  // A Kind without a case above counts as a mismatch, so a forgotten case shows up as a reported
  // problem and does not pass silently.
  return false;
}

// These two stand in for a parent's name in the table. kAnywhere is a null pointer, so findWidget
// has to test for it before it looks at the text of the parent.
constexpr const char* kRoot = "";  // a direct child of the layout's root
constexpr const char* kAnywhere = nullptr;

// One row of the table: where a widget must be and what it must be. The pointers own nothing; they
// refer to string literals, which live as long as the program, so rows can be copied freely. A row
// built from a name with a shorter lifetime, such as a std::string's c_str(), would be left
// dangling.
struct Expected {
  const char* layout;
  const char* widget;
  Kind kind;
  // The node whose direct child it must be (kRoot: the root), or kAnywhere. A widget the
  // screen finds under several parents (one per row, one per button) has one line each.
  const char* parent;
  // The screen shows it when it needs it: the layout must not show it from the start.
  bool hiddenAtFirst = false;
};

// The upgrade rows and the language buttons hold the same widgets each.
const char* const kUpgradeRows[] = {"Panel_Power", "Panel_HealthPoint", "Panel_Speed", "Panel_JumpPower",
                                    "Panel_Skill"};
// Each name is used twice in expectations(): as a button to find in OptionScene.csb and as the
// parent of that button's own Sprite_HightLight. Names are matched as text, so the spelling here
// has to be the layout's spelling.
const char* const kLanguageButtons[] = {"Button_English", "Button_Vietnam", "Button_Portugal",
                                        "Button_Spain",   "Button_France",  "Button_German",
                                        "Button_Russia",  "Button_Poland"};

// Builds the table in two parts: the fixed rows, then the rows for widgets that repeat under each
// upgrade panel and each language button. The order of the rows is the order in which checkWidgets
// reports their problems.
std::vector<Expected> expectations() {
  // A widget name may recur in one layout as long as the parent differs: "Text" in
  // ChooseLevelScene.csb has one row under Button_MiniGame and one under Button_Endless. Each
  // parent named in the table also has a row of its own, which checks the parent's place and kind;
  // keep to that when adding a row under a new parent. The last field may be left out and is then
  // false, which means visibility is not checked.
  std::vector<Expected> all = {
      // The gameplay display and the objectives' panels in its top bar.
      {"HudScene.csb", "Panel_top", Kind::PANEL, kRoot},
      {"HudScene.csb", "Panel_bot", Kind::PANEL, kRoot},
      {"HudScene.csb", "Button_Bite", Kind::BUTTON, "Panel_bot"},
      {"HudScene.csb", "Button_Jump", Kind::BUTTON, "Panel_bot"},
      {"HudScene.csb", "Button_Skill", Kind::BUTTON, "Panel_bot"},
      {"HudScene.csb", "Sprite_Skill", Kind::PICTURE, "Button_Skill", true},
      {"HudScene.csb", "Sprite_Move", Kind::PICTURE, kRoot},
      {"HudScene.csb", "Sprite_Bg_Move", Kind::PICTURE, kRoot},
      {"HudScene.csb", "Button_Pause", Kind::BUTTON, "Panel_top"},
      {"HudScene.csb", "LoadingBar_Heal", Kind::BAR, "Panel_top"},
      {"HudScene.csb", "Panel_money", Kind::PANEL, "Panel_top"},
      {"HudScene.csb", "Text_money", Kind::TEXT, "Panel_money"},
      {"HudScene.csb", "Text_diamond", Kind::TEXT, "Panel_money"},
      {"HudScene.csb", "money", Kind::PICTURE, "Panel_money"},
      {"HudScene.csb", "diamond", Kind::PICTURE, "Panel_money"},
      {"HudScene.csb", "icon_hp_10", Kind::PICTURE, "Panel_top"},
      {"HudScene.csb", "Panel_mode_building", Kind::PANEL, "Panel_top", true},
      {"HudScene.csb", "gui_city_1", Kind::PICTURE, "Panel_mode_building"},
      {"HudScene.csb", "Text_Point", Kind::TEXT, "Panel_mode_building"},
      {"HudScene.csb", "Panel_mode_destroy", Kind::PANEL, "Panel_top", true},
      {"HudScene.csb", "LoadingBar_Hunting", Kind::BAR, "Panel_mode_destroy"},
      {"HudScene.csb", "Text_CurrrentPoint", Kind::TEXT, "Panel_mode_destroy"},
      {"HudScene.csb", "Particle_Progress", Kind::PARTICLE, "Panel_mode_destroy"},
      {"HudScene.csb", "Panel_mode_wave", Kind::PANEL, "Panel_top", true},
      {"HudScene.csb", "wave_timeline", Kind::PICTURE, "Panel_mode_wave"},
      {"HudScene.csb", "wave_icon", Kind::PICTURE, "Panel_mode_wave"},
      // The choice of control scheme.
      {"LayerSelectController.csb", "Panel_Shade", Kind::PANEL, kRoot},
      {"LayerSelectController.csb", "Node_UI", Kind::NODE, kRoot},
      {"LayerSelectController.csb", "Text_Title", Kind::TEXT, "Node_UI"},
      {"LayerSelectController.csb", "Text_Control_Classic", Kind::TEXT, "Node_UI"},
      {"LayerSelectController.csb", "Text_Control_Swipe", Kind::TEXT, "Node_UI"},
      {"LayerSelectController.csb", "Text_Classic_Tip", Kind::TEXT, "Node_UI"},
      {"LayerSelectController.csb", "Text_Modern_Tip", Kind::TEXT, "Node_UI"},
      {"LayerSelectController.csb", "Button_4", Kind::BUTTON, "Node_UI"},
      {"LayerSelectController.csb", "Button_4_0", Kind::BUTTON, "Node_UI"},
      // Pause (the gameplay screen's and the mini game's).
      {"PauseScene.csb", "Button_Resume", Kind::BUTTON, kAnywhere},
      {"PauseScene.csb", "Button_Quit", Kind::BUTTON, kAnywhere},
      {"PauseScene.csb", "Button_Sound", Kind::BUTTON, kAnywhere},
      {"PauseScene.csb", "Button_Music", Kind::BUTTON, kAnywhere},
      {"PauseScene.csb", "Sprite_DisableSound", Kind::PICTURE, kAnywhere},
      {"PauseScene.csb", "Sprite_DisableMusic", Kind::PICTURE, kAnywhere},
      {"PauseScene.csb", "Text_Control", Kind::TEXT, kAnywhere},
      {"PauseScene.csb", "Text_Control_Tip", Kind::TEXT, kAnywhere},
      {"PauseScene.csb", "Button_Control_Classic", Kind::BUTTON, kAnywhere},
      {"PauseScene.csb", "Button_Control_Alternative", Kind::BUTTON, kAnywhere},
      {"PauseScene.csb", "Button_Control_Modern", Kind::BUTTON, kAnywhere},
      // Results.
      {"EndGameScene.csb", "Panel_Record", Kind::PANEL, kRoot},
      {"EndGameScene.csb", "Text_Result", Kind::TEXT, kRoot},
      {"EndGameScene.csb", "Text_Human_Title", Kind::TEXT, "Panel_Record"},
      {"EndGameScene.csb", "Text_Human_Number", Kind::TEXT, "Panel_Record"},
      {"EndGameScene.csb", "Text_Human_Total", Kind::TEXT, "Panel_Record"},
      {"EndGameScene.csb", "Text_Vehicle_Title", Kind::TEXT, "Panel_Record"},
      {"EndGameScene.csb", "Text_Vehicle_Number", Kind::TEXT, "Panel_Record"},
      {"EndGameScene.csb", "Text_Vehicle_Total", Kind::TEXT, "Panel_Record"},
      {"EndGameScene.csb", "Text_Building_Title", Kind::TEXT, "Panel_Record"},
      {"EndGameScene.csb", "Text_Building_Number", Kind::TEXT, "Panel_Record"},
      {"EndGameScene.csb", "Text_Building_Total", Kind::TEXT, "Panel_Record"},
      {"EndGameScene.csb", "Text_Reward_Title", Kind::TEXT, "Panel_Record"},
      {"EndGameScene.csb", "Text_Reward_Total", Kind::TEXT, "Panel_Record"},
      {"EndGameScene.csb", "Text_Total_Title", Kind::TEXT, "Panel_Record"},
      {"EndGameScene.csb", "Text_Total_Total", Kind::TEXT, "Panel_Record"},
      {"EndGameScene.csb", "Text_Coin", Kind::TEXT, kRoot},
      {"EndGameScene.csb", "Text_Diamond", Kind::TEXT, kRoot},
      {"EndGameScene.csb", "Button_Next", Kind::BUTTON, "Panel_Record"},
      {"EndGameScene.csb", "Panel_Menu", Kind::PANEL, kRoot, true},
      {"EndGameScene.csb", "Button_Restart", Kind::BUTTON, "Panel_Menu"},
      {"EndGameScene.csb", "Button_Upgrade", Kind::BUTTON, "Panel_Menu"},
      {"EndGameScene.csb", "Button_Menu", Kind::BUTTON, "Panel_Menu"},
      {"EndGameScene.csb", "Button_NextLevel", Kind::BUTTON, "Panel_Menu"},
      // Tutorial.
      {"LayerTutorial.csb", "tut_d_pad", Kind::PICTURE, kAnywhere},
      {"LayerTutorial.csb", "tut_bite", Kind::PICTURE, kAnywhere},
      {"LayerTutorial.csb", "tut_jump", Kind::PICTURE, kAnywhere},
      {"LayerTutorial.csb", "Text_tut", Kind::TEXT, kAnywhere},
      {"LayerTutorial.csb", "img_jump", Kind::PICTURE, kAnywhere},
      {"LayerTutorial.csb", "tut_skill", Kind::PICTURE, kAnywhere},
      // Main menu and options.
      {"MainMenuScene.csb", "Sprite_1", Kind::SPRITE, kRoot},
      {"MainMenuScene.csb", "Button_Play", Kind::BUTTON, kAnywhere},
      {"MainMenuScene.csb", "Button_Option", Kind::BUTTON, kAnywhere},
      {"OptionScene.csb", "Sprite_1", Kind::SPRITE, kRoot},
      {"OptionScene.csb", "Button_Back", Kind::BUTTON, kAnywhere},
      {"OptionScene.csb", "Button_Sound", Kind::BUTTON, kAnywhere},
      {"OptionScene.csb", "Button_Music", Kind::BUTTON, kAnywhere},
      {"OptionScene.csb", "Sprite_DisableSound", Kind::PICTURE, kAnywhere},
      {"OptionScene.csb", "Sprite_DisableMusic", Kind::PICTURE, kAnywhere},
      {"OptionScene.csb", "Text_Control", Kind::TEXT, kAnywhere},
      {"OptionScene.csb", "Text_Control_Tip", Kind::TEXT, kAnywhere},
      {"OptionScene.csb", "Button_Control_Classic", Kind::BUTTON, kAnywhere},
      {"OptionScene.csb", "Button_Control_Alternative", Kind::BUTTON, kAnywhere},
      {"OptionScene.csb", "Button_Control_Modern", Kind::BUTTON, kAnywhere},
      // Level selection.
      {"ChooseLevelScene.csb", "Sprite_1", Kind::SPRITE, kRoot},
      {"ChooseLevelScene.csb", "Panel_Cover", Kind::PANEL, kAnywhere, true},
      {"ChooseLevelScene.csb", "Panel_Money", Kind::PANEL, kAnywhere},
      {"ChooseLevelScene.csb", "Text_Coin", Kind::TEXT, "Panel_Money"},
      {"ChooseLevelScene.csb", "Text_Diamond", Kind::TEXT, "Panel_Money"},
      {"ChooseLevelScene.csb", "gui_coin_3_0", Kind::PICTURE, "Panel_Money"},
      {"ChooseLevelScene.csb", "Panel_Top", Kind::PANEL, kAnywhere},
      {"ChooseLevelScene.csb", "Button_Back", Kind::BUTTON, "Panel_Top"},
      {"ChooseLevelScene.csb", "Panel_Mid", Kind::PANEL, kAnywhere},
      {"ChooseLevelScene.csb", "Button_Next", Kind::BUTTON, "Panel_Mid"},
      {"ChooseLevelScene.csb", "Button_Previous", Kind::BUTTON, "Panel_Mid"},
      {"ChooseLevelScene.csb", "PageView_1", Kind::PAGES, "Panel_Mid"},
      {"ChooseLevelScene.csb", "Button_MiniGame", Kind::BUTTON, "Panel_Mid"},
      {"ChooseLevelScene.csb", "Button_Endless", Kind::BUTTON, "Panel_Mid"},
      {"ChooseLevelScene.csb", "Text", Kind::TEXT, "Button_MiniGame"},
      {"ChooseLevelScene.csb", "Text", Kind::TEXT, "Button_Endless"},
      {"ChooseLevelScene.csb", "Panel_Bot", Kind::PANEL, kAnywhere},
      {"ChooseLevelScene.csb", "Button_Start", Kind::BUTTON, "Panel_Bot"},
      {"ChooseLevelScene.csb", "Button_Gift", Kind::BUTTON, "Panel_Bot"},
      {"ChooseLevelScene.csb", "Button_PowerUp", Kind::BUTTON, "Panel_Bot"},
      {"ChooseLevelScene.csb", "Text_PowerUp", Kind::TEXT, "Button_PowerUp"},
      // Dinosaur selection and its list's item model.
      {"DinoSelectScene.csb", "Panel_Cover", Kind::PANEL, kAnywhere, true},
      {"DinoSelectScene.csb", "Sprite_1", Kind::SPRITE, kRoot},
      {"DinoSelectScene.csb", "Panel_Top", Kind::PANEL, kAnywhere},
      {"DinoSelectScene.csb", "Text_level", Kind::TEXT, "Panel_Top"},
      {"DinoSelectScene.csb", "Node_level", Kind::NODE, "Panel_Top"},
      {"DinoSelectScene.csb", "Button_Start", Kind::BUTTON, kAnywhere},
      {"DinoSelectScene.csb", "Button_Back", Kind::BUTTON, kAnywhere},
      {"DinoSelectScene.csb", "Button_Gift", Kind::BUTTON, kAnywhere},
      {"DinoSelectScene.csb", "Text_FreeGift", Kind::TEXT, "Button_Gift"},
      {"DinoSelectScene.csb", "Button_Rating", Kind::BUTTON, kAnywhere},
      {"DinoSelectScene.csb", "Button_PowerUp", Kind::BUTTON, kAnywhere},
      {"DinoSelectScene.csb", "Text_PowerUp", Kind::TEXT, "Button_PowerUp"},
      {"DinoSelectScene.csb", "Panel_Money", Kind::PANEL, kAnywhere},
      {"DinoSelectScene.csb", "Text_Diamond", Kind::TEXT, "Panel_Money"},
      {"DinoSelectScene.csb", "Text_Coin", Kind::TEXT, "Panel_Money"},
      {"DinoSelectScene.csb", "gui_coin_3_0", Kind::PICTURE, "Panel_Money"},
      {"DinoSelectScene.csb", "Panel_LargeDino", Kind::PANEL, kAnywhere},
      {"DinoSelectScene.csb", "Sprite_Dino", Kind::SPRITE, "Panel_LargeDino"},
      {"DinoSelectScene.csb", "gui_dino_show_light_45", Kind::SPRITE, "Panel_LargeDino"},
      {"DinoSelectScene.csb", "Panel_Dino", Kind::PANEL, kAnywhere},
      {"DinoSelectScene.csb", "Text_23", Kind::TEXT, "Panel_Dino"},
      {"DinoSelectScene.csb", "ListView_Dino", Kind::LIST, "Panel_Dino"},
      {"DinoSelectScene.csb", "Panel_Item", Kind::PANEL, kAnywhere, true},
      {"DinoSelectScene.csb", "Text_DinoName", Kind::TEXT, "Panel_Item"},
      {"DinoSelectScene.csb", "Text_Diamond", Kind::TEXT, "Panel_Item"},
      {"DinoSelectScene.csb", "Image_Background", Kind::IMAGE, "Panel_Item"},
      {"DinoSelectScene.csb", "Image_Diamond", Kind::PICTURE, "Panel_Item"},
      // Upgrades.
      {"UpgradePopup.csb", "Panel_1", Kind::PANEL, kAnywhere},
      {"UpgradePopup.csb", "Text_Name", Kind::TEXT, "Panel_1"},
      {"UpgradePopup.csb", "Text_Skill", Kind::TEXT, "Panel_1"},
      {"UpgradePopup.csb", "Sprite_Skill", Kind::SPRITE, "Panel_1"},
      {"UpgradePopup.csb", "Button_1", Kind::BUTTON, "Panel_1"},
      {"UpgradePopup.csb", "Text_1", Kind::TEXT, "Panel_1"},
      {"UpgradePopup.csb", "Panel_Dino", Kind::PANEL, kAnywhere},
      {"UpgradePopup.csb", "PageView_Dino", Kind::PAGES, "Panel_Dino"},
      {"UpgradePopup.csb", "Panel_Cover", Kind::PANEL, kAnywhere, true},
      {"UpgradePopup.csb", "Button_Next", Kind::BUTTON, kAnywhere},
      {"UpgradePopup.csb", "Button_Previous", Kind::BUTTON, kAnywhere},
      // The purchase pop-up.
      {"DinoInfoPopup.csb", "Panel_1", Kind::PANEL, kRoot},
      {"DinoInfoPopup.csb", "Button_OK", Kind::BUTTON, "Panel_1"},
      {"DinoInfoPopup.csb", "Button_Cancel", Kind::BUTTON, "Panel_1"},
      {"DinoInfoPopup.csb", "Text_Price", Kind::TEXT, "Panel_1"},
      {"DinoInfoPopup.csb", "Text_1", Kind::TEXT, "Panel_1"},
      {"DinoInfoPopup.csb", "Text_Content", Kind::TEXT, "Panel_1"},
      {"DinoInfoPopup.csb", "Sprite_Dino", Kind::SPRITE, "Panel_1"},
      // The message pop-up.
      {"LayerMessage.csb", "Panel", Kind::PANEL, kRoot},
      {"LayerMessage.csb", "Panel_black", Kind::PANEL, kRoot},
      {"LayerMessage.csb", "Button_yes", Kind::BUTTON, "Panel"},
      {"LayerMessage.csb", "Button_no", Kind::BUTTON, "Panel"},
      {"LayerMessage.csb", "Button_ok", Kind::BUTTON, "Panel"},
      {"LayerMessage.csb", "Text_tittle", Kind::TEXT, "Panel"},
      {"LayerMessage.csb", "Text_msg", Kind::TEXT, "Panel"},
      {"LayerMessage.csb", "Text_money", Kind::TEXT, "Panel"},
      {"LayerMessage.csb", "icon_money", Kind::SPRITE, "Text_money"},
      {"LayerMessage.csb", "five_stars", Kind::PICTURE, "Panel"},
      // The jump mini game.
      {"HudScene_MiniGameJump.csb", "Panel_top", Kind::PANEL, kRoot},
      {"HudScene_MiniGameJump.csb", "Text_tap", Kind::TEXT, kAnywhere},
      {"HudScene_MiniGameJump.csb", "Button_Pause", Kind::BUTTON, "Panel_top"},
      {"HudScene_MiniGameJump.csb", "Text_box", Kind::TEXT, "Panel_top"},
      {"HudScene_MiniGameJump.csb", "Text_score", Kind::TEXT, "Panel_top"},
      {"HudScene_MiniGameJump.csb", "diamond", Kind::NODE, "Panel_top"},
      {"EndGame_MiniGameJump.csb", "Panel", Kind::PANEL, kRoot},
      {"EndGame_MiniGameJump.csb", "Panel_score", Kind::PANEL, "Panel"},
      {"EndGame_MiniGameJump.csb", "Text_Score", Kind::TEXT, "Panel_score"},
      {"EndGame_MiniGameJump.csb", "Text_Score_Best", Kind::TEXT, "Panel_score"},
      {"EndGame_MiniGameJump.csb", "Button_next", Kind::BUTTON, "Panel_score"},
      {"EndGame_MiniGameJump.csb", "Panel_box", Kind::PANEL, "Panel", true},
      {"EndGame_MiniGameJump.csb", "Text_tip", Kind::TEXT, "Panel_box"},
      {"EndGame_MiniGameJump.csb", "Button_Box", Kind::BUTTON, "Panel_box", true},
      {"EndGame_MiniGameJump.csb", "Button_replay", Kind::BUTTON, "Panel_box"},
      {"EndGame_MiniGameJump.csb", "Button_quit", Kind::BUTTON, "Panel_box"},
      {"EndGame_MiniGameJump.csb", "Panel_top", Kind::PANEL, "Panel"},
      {"EndGame_MiniGameJump.csb", "Text_diamond", Kind::TEXT, "Panel_top"},
      {"EndGame_MiniGameJump.csb", "Text_money", Kind::TEXT, "Panel_top"},
      {"EndGame_MiniGameJump.csb", "Text_box", Kind::TEXT, "Panel_top"},
  };
  // Adds eleven rows for each upgrade panel: the panel itself, four widgets in it and six marks.
  // With five panels that makes 55 rows.
  for (const char* row : kUpgradeRows) {
    all.push_back({"UpgradePopup.csb", row, Kind::PANEL, "Panel_1"});
    all.push_back({"UpgradePopup.csb", "Text_1_0", Kind::TEXT, row});
    all.push_back({"UpgradePopup.csb", "Button_Upgrade", Kind::BUTTON, row});
    all.push_back({"UpgradePopup.csb", "Text_Price", Kind::TEXT, row});
    all.push_back({"UpgradePopup.csb", "gui_coin", Kind::PICTURE, row});
    static const char* const kMarks[] = {"gui_upgrade_fill_1", "gui_upgrade_fill_2", "gui_upgrade_fill_3",
                                         "gui_upgrade_fill_4", "gui_upgrade_fill_5", "gui_upgrade_fill_6"};
    // The marks have to be real sprites, while gui_coin above may also be an image view.
    for (const char* mark : kMarks) all.push_back({"UpgradePopup.csb", mark, Kind::SPRITE, row});
  }
  // Two rows for each language button, 16 in all. The highlight has the same name inside every
  // button, so only a row that names the button as parent can tell which one lacks it.
  for (const char* button : kLanguageButtons) {
    all.push_back({"OptionScene.csb", button, Kind::BUTTON, kAnywhere});
    all.push_back({"OptionScene.csb", "Sprite_HightLight", Kind::PICTURE, button});
  }
  return all;
}

// Fonts the layout's texts and titles name.
void collectFonts(engine::Node* node, std::set<std::string>& fonts) {
  // A text without a font name is left out, since there is no file to look for. Whatever name is
  // collected is later tested as a file, so a font known only by a family name would be reported
  // as missing.
  if (auto* text = dynamic_cast<engine::ui::Text*>(node); text && !text->getFontName().empty())
    fonts.insert(text->getFontName());
  // A button gives its title's font through its own getter, so it is asked separately from the
  // text nodes.
  if (auto* button = dynamic_cast<engine::ui::Button*>(node); button && !button->getTitleFontName().empty())
    fonts.insert(button->getTitleFontName());
  // Descends into the children of each node whatever its kind, so texts nested in panels, lists or
  // buttons are reached too. The caller's set gathers the names from the whole tree and drops
  // repeats.
  for (engine::Node* child : node->getChildren()) collectFonts(child, fonts);
}

// Looks for the widget the way its row asks: through the whole layout for kAnywhere, otherwise
// only among the direct children of the root or of the named parent. `where` is filled in before
// each return, so the caller can say where the search took place even when the result is null. The
// returned pointer is borrowed from the tree under `root`.
engine::Node* findWidget(engine::Node* root, const Expected& expected, std::string& where) {
  if (expected.parent == kAnywhere) {
    where = "the layout";
    return engine::ui::Helper::seekNodeByName(root, expected.widget);
  }
  engine::Node* parent = root;
  where = "the root";
  if (*expected.parent) {
    where = expected.parent;
    // The parent is sought by name through the whole layout, not at a fixed place. If two nodes
    // shared that name, only the one the search returns would be looked into.
    parent = engine::ui::Helper::seekNodeByName(root, expected.parent);
    // A missing parent makes each of its widgets missing as well. Without Panel_Menu in
    // EndGameScene.csb, its own row is reported as "not in the root" and its four buttons as "not
    // in Panel_Menu", five problems with one cause.
    if (!parent) return nullptr;
  }
  // Only direct children count. If icon_money in LayerMessage.csb were wrapped in a new panel
  // inside Text_money, it would be reported as missing although it is still in the layout.
  return parent->getChildByName(expected.widget);
}

}  // namespace

// Works in three passes. The first builds each layout in the manifest and checks its own problems,
// text keys and fonts; the second holds the built trees against expectations(); the third goes
// back over the manifest for widgets without a row. The first pass must be complete before the
// second, which looks the layouts up by name.
void checkWidgets(const std::vector<ManifestEntry>& manifest, ArtLoader& art, Report& report) {
  // The pictures the layouts name as sprite frames are in the sheets the game loads first.
  art.load(report);
  // hasText is asked with the English language loaded. That the other languages hold the same keys
  // is the business of checkTexts, so one language is enough here.
  LanguageManager::getInstance()->loadLanguage(LANG_EN);
  // A set, so a key that several texts of one layout share is reported once for that layout.
  std::set<std::string> unknownKeys;
  // The resolver is how keys are caught: the reader passes it the text keys it meets while it
  // builds a layout, and unknown ones are noted. It holds a reference to the local unknownKeys, so
  // it must be taken out again before this function returns.
  engine::ui::LayoutReader::setTextResolver([&unknownKeys](const std::string& key) {
    if (!LanguageManager::getInstance()->hasText(key)) unknownKeys.insert(key);
    // The key itself is given back as the text. The checks below look at names, kinds, fonts and
    // visibility, not at the wording, so no translation is needed.
    return key;
  });

  // Keeps each tree for the second pass, so a layout is built once however many rows refer to it.
  // The RefPtr holds the root alive while findWidget hands out bare pointers into the tree.
  std::map<std::string, engine::RefPtr<engine::Node>> layouts;
  for (const ManifestEntry& entry : manifest) {
    // The length test comes first because size() - 4 is unsigned and would wrap around for a
    // shorter name; it also turns away a bare ".csb". For "HudScene.csb", 12 characters long, the
    // comparison starts at 8 and sees ".csb". Capital letters in the extension do not match.
    const bool isLayout = entry.kind == "file" && entry.name.size() > 4 &&
                          entry.name.compare(entry.name.size() - 4, 4, ".csb") == 0;
    if (!isLayout) continue;
    std::vector<std::string> problems;
    // Emptied before the layout is built, because the resolver fills it during createNode.
    // Otherwise the unknown keys of one layout would be blamed on the next ones too.
    unknownKeys.clear();
    engine::Node* root = engine::ui::LayoutReader::createNode(entry.name, problems);
    // Stored under the manifest's name exactly as written, which must equal the layout field of
    // the rows. An entry with a folder in front, such as "gui/HudScene.csb", would not be found by
    // a row for "HudScene.csb".
    layouts[entry.name] = root;
    for (const std::string& problem : problems) report.problem("layout problem", entry.name, problem);
    for (const std::string& key : unknownKeys)
      report.problem("layout names a text key no table has", entry.name, key);
    // Starts afresh for each layout: a missing font is reported once for each layout that names
    // it, however many of its texts do.
    std::set<std::string> fonts;
    collectFonts(root, fonts);
    for (const std::string& font : fonts) {
      if (!engine::Director::getInstance()->getFileUtils()->isFileExist(font))
        report.problem("layout names a missing font", entry.name, font);
    }
  }
  // Taken out as soon as the last layout is built. Left in place, the resolver would refer to a
  // destroyed set once this function has returned, and the next layout read anywhere would call
  // it.
  engine::ui::LayoutReader::setTextResolver(nullptr);

  const std::vector<Expected> expected = expectations();
  // Collects the names the table covers, in the "layout:widget" form of the manifest's widget
  // entries, for the last loop. Rows that differ only in their parent fall together here: the
  // eight Sprite_HightLight rows all give "OptionScene.csb:Sprite_HightLight".
  std::set<std::string> described;
  for (const Expected& e : expected) {
    const std::string name = std::string(e.layout) + ":" + e.widget;
    // Entered before the layout is looked up, so a widget whose layout is absent is not also
    // reported as having no check.
    described.insert(name);
    auto layout = layouts.find(e.layout);
    if (layout == layouts.end()) {
      // Reported for each row that needs the layout: without LayerTutorial.csb in the manifest
      // this is reached six times, once for each of its rows.
      report.problem("layout is not in the manifest", e.layout);
      continue;
    }
    std::string where;
    engine::Node* widget = findWidget(layout->second.get(), e, where);
    // The tests run from the basic to the particular and stop at the first that fails, so a row
    // gives at most one problem. A widget of the wrong kind that is also visible too early shows
    // the second problem only after the first is cured.
    if (!widget) {
      report.problem("widget missing", name, std::string("not in ") + where);
    } else if (!isKind(widget, e.kind)) {
      report.problem("widget of the wrong kind", name,
                     std::string("the screen uses it as a ") + kindName(e.kind));
    } else if (e.hiddenAtFirst && widget->isVisible()) {
      report.problem("widget shown from the start", name, "the screen shows it when it needs it");
    }
  }
  // Every widget of the manifest has its expectation here, so a new one cannot go unchecked.
  for (const ManifestEntry& entry : manifest) {
    // Compares the layout and widget name only, so one row is enough for an entry even when the
    // widget occurs under several parents. Adding a widget to the manifest therefore means adding
    // at least one row to expectations().
    if (entry.kind == "widget" && !described.count(entry.name))
      report.problem("no check for widget", entry.name);
  }
}
