/*
 * Turns one layout element into one scene node and attaches it to its parent. buildLayoutNode
 * looks up the element's type in a table, runs the builder found there, then applies the widget
 * flags and the attributes common to all nodes, so those later steps override what the builder
 * set. Attributes are read as optionals: one that gives no value leaves the node's own default
 * alone. Trouble in the data is reported through the element and building goes on, with a plain
 * node standing in where a kind or particle definition cannot be used. The caller builds a child
 * first and then hands it to addLayoutChild, which picks the way in that the parent's class needs.
 */
#include "engine/ui/LayoutBuilders.h"
#include "engine/scene/SceneContext.h"

#include <functional>
#include <map>

#include "engine/io/FileUtils.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

namespace engine::ui {

namespace {

using Element = LayoutElement;
using Picture = LayoutElement::Picture;

// --- shared attribute groups ---

std::optional<BlendFunc> readBlend(Element& element) {
  // No value means that the caller leaves the node's own blend as it is. The word "normal" sets
  // premultiplied alpha explicitly, so it is not the same as leaving the attribute out.
  std::optional<std::string> blend = element.choice("blend", {"normal", "additive"});
  if (!blend) return std::nullopt;
  return *blend == "additive" ? BlendFunc::ADDITIVE : BlendFunc::ALPHA_PREMULTIPLIED;
}

// The shown text of a "text"/"textKey" pair.
std::optional<std::string> readText(Element& element, const char* literal, const char* key,
                                    const LayoutHooks& hooks) {
  // Both attributes are read before either is used, so that a clash can be reported.
  std::optional<std::string> text = element.text(literal);
  std::optional<std::string> textKey = element.text(key);
  if (text && textKey)
    element.report(std::string("has both '") + literal + "' and '" + key + "'; '" + key + "' is used");
  // The key wins over the literal. Without a `texts` hook the key itself is shown: a key of
  // "menu.play" appears on screen as "menu.play".
  if (textKey) return hooks.texts ? hooks.texts(*textKey) : *textKey;
  return text;
}

// Reads a picture attribute and hands it to `load`, which answers whether it could be shown.
void readPicture(Element& element, const char* attribute,
                 const std::function<bool(const std::string&, TextureResType)>& load) {
  // Without the attribute `load` is not called at all. An empty name does reach it, so each `load`
  // must answer true for an empty name or a deliberately blank picture would be reported as
  // missing.
  std::optional<Picture> picture = element.picture(attribute);
  if (!picture) return;
  if (!load(picture->name, picture->type)) element.reportMissingPicture(attribute, *picture);
}

// Pictures whose loader reports nothing: ask the renderer afterwards whether it shows one.
void readWidgetPicture(Element& element, const char* attribute,
                       const std::function<void(const std::string&, TextureResType)>& load,
                       const std::function<bool()> shown) {
  // `shown` is asked only after `load` has run, since it looks at the state the load left behind.
  // An empty name counts as success without asking, because no picture is expected then.
  readPicture(element, attribute, [&](const std::string& name, TextureResType type) {
    load(name, type);
    return name.empty() || shown();
  });
}

// Runs after the kind's own builder, for known and unknown kinds alike, and needs nothing but a
// Node. A scale, colour or opacity given here therefore replaces one that the builder or a
// particle hook put on the node.
void readCommon(Element& element, Node* node) {
  // The result is dropped because the name is set from getName below. The call still asks for the
  // attribute, as is done for the others, before reportUnusedAttributes runs.
  element.text("name");
  node->setName(element.getName());
  if (auto tag = element.integer("tag")) node->setTag(*tag);
  if (auto anchor = element.vec2("anchor")) node->setAnchorPoint(*anchor);
  if (auto position = element.vec2("position")) node->setPosition(*position);
  if (auto scale = element.scale("scale")) node->setScale(scale->x, scale->y);
  if (auto rotation = element.number("rotation")) node->setRotation(*rotation);
  if (auto visible = element.boolean("visible")) node->setVisible(*visible);
  if (auto opacity = element.byte("opacity")) node->setOpacity(*opacity);
  if (auto color = element.color3("color")) node->setColor(*color);
}

// Called only for kinds marked as widgets in the table. A flag that is absent keeps the widget's
// own start value, so a button stays touchable unless the layout says otherwise.
void readWidgetFlags(Element& element, Widget* widget) {
  if (auto touch = element.boolean("touchEnabled")) widget->setTouchEnabled(*touch);
  if (auto swallow = element.boolean("swallowTouches")) widget->setSwallowTouches(*swallow);
  if (auto enabled = element.boolean("enabled")) widget->setEnabled(*enabled);
  if (auto bright = element.boolean("bright")) widget->setBright(*bright);
}

// Picture widgets take their picture's size unless the layout gives one.
void readAdaptingSize(Element& element, Widget* widget) {
  if (auto size = element.size("size")) {
    // Adapting is switched off before the size is set; while it is on, the widget goes by its
    // picture's size and not by the one given here.
    widget->ignoreContentAdaptWithSize(false);
    widget->setContentSize(*size);
  }
}

// Shared by Panel, ScrollView, ListView and PageView, which are all handed over as a Layout. Each
// of those builders calls it first and then reads what is special to its kind.
void readPanel(Element& element, Layout* panel) {
  if (auto size = element.size("size")) panel->setContentSize(*size);
  // Giving a colour is also what turns the background on, as a panel starts with the type NONE. An
  // opacity without a colour is stored but does not change the type.
  if (auto color = element.color3("backgroundColor")) {
    panel->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColor(*color);
  }
  if (auto opacity = element.byte("backgroundOpacity")) panel->setBackGroundColorOpacity(*opacity);
  // The insets can be set before there is a picture: the panel keeps them in its own fields, while
  // its picture renderer exists only as long as it has a picture.
  if (auto insets = element.insets("backgroundScale9")) {
    panel->setBackGroundImageScale9Enabled(true);
    panel->setBackGroundImageCapInsets(insets->left, insets->top, insets->right, insets->bottom);
  }
  readPicture(element, "backgroundImage", [panel](const std::string& name, TextureResType type) {
    panel->setBackGroundImage(name, type);
    // The renderer is fetched after the picture is set, never before, since the panel may have had
    // none until then. It can still be null afterwards, hence both tests for a name that is not
    // empty.
    PictureRenderer* renderer = panel->getBackGroundImageRenderer();
    return name.empty() || (renderer && renderer->hasPicture());
  });
  if (auto clipping = element.boolean("clipping")) panel->setClippingEnabled(*clipping);
}

// `withBoth` widens the accepted words for scroll views. A list is either a column or a row, so
// for it "both" and "none" are not among the choices.
std::optional<ScrollView::Direction> readDirection(Element& element, bool withBoth) {
  std::vector<std::string> words = {"vertical", "horizontal"};
  if (withBoth) words.insert(words.end(), {"both", "none"});
  std::optional<std::string> word = element.choice("direction", words);
  if (!word) return std::nullopt;
  if (*word == "horizontal") return ScrollView::Direction::HORIZONTAL;
  if (*word == "both") return ScrollView::Direction::BOTH;
  if (*word == "none") return ScrollView::Direction::NONE;
  // Only "vertical" is left at this point. A word added to the list above needs its own test
  // before this line, or it would be taken as vertical.
  return ScrollView::Direction::VERTICAL;
}

// --- one builder per kind ---

Node* buildNode(Element& element, const LayoutHooks&) {
  Node* node = Node::create();
  if (auto size = element.size("size")) node->setContentSize(*size);
  return node;
}

// A sprite picture is either a named frame of a sprite sheet (PLIST) or a file of its own, and the
// two are set and checked in different ways.
Node* buildSprite(Element& element, const LayoutHooks&) {
  Sprite* sprite = Sprite::create();
  readPicture(element, "picture", [sprite](const std::string& name, TextureResType type) {
    if (name.empty()) return true;
    if (type == TextureResType::PLIST) {
      // Frames belong to the scene context, so a sprite without a context finds none and the
      // picture is reported as missing. The sheet holding the frame has to be in the cache before
      // the layout is built.
      SpriteFrameCache* frames =
          sprite->getSceneContext() ? sprite->getSceneContext()->getSpriteFrameCache() : nullptr;
      SpriteFrame* frame = frames ? frames->getSpriteFrameByName(name) : nullptr;
      if (frame) sprite->setSpriteFrame(frame);
      return frame != nullptr;
    }
    sprite->setTexture(name);
    // setTexture gives no answer here, so the sprite is asked afterwards whether it has a texture.
    return sprite->getTexture() != nullptr;
  });
  if (auto blend = readBlend(element)) sprite->setBlendFunc(*blend);
  if (auto flip = element.boolean("flipX")) sprite->setFlippedX(*flip);
  if (auto flip = element.boolean("flipY")) sprite->setFlippedY(*flip);
  return sprite;
}

// The `particles` hook, when set, takes the place of ParticleSystem::create altogether; there is
// no second try with the engine's own loader if the hook gives none. Both failures end in a plain
// node, so that position, name and children still have something to apply to.
Node* buildParticle(Element& element, const LayoutHooks& hooks) {
  std::optional<std::string> file = element.text("file");
  if (!file) {
    element.report("has no 'file'");
    return Node::create();
  }
  Node* particles = hooks.particles ? hooks.particles(*file) : ParticleSystem::create(*file);
  if (!particles) {
    element.report("particle definition '" + *file + "' cannot be used; a plain node stands in");
    return Node::create();
  }
  return particles;
}

Node* buildWidget(Element& element, const LayoutHooks&) {
  Widget* widget = Widget::create();
  if (auto size = element.size("size")) widget->setContentSize(*size);
  return widget;
}

// The order is slicing, picture, look and then size. The size comes last so that an explicit one
// has the final word over the size taken from the picture.
Node* buildImageView(Element& element, const LayoutHooks&) {
  ImageView* image = ImageView::create();
  if (auto insets = element.insets("scale9")) {
    image->setScale9Enabled(true);
    image->setCapInsets(insets->left, insets->top, insets->right, insets->bottom);
  }
  readWidgetPicture(
      element, "picture",
      [image](const std::string& name, TextureResType type) { image->loadTexture(name, type); },
      [image] { return image->getRenderer()->hasPicture(); });
  if (auto blend = readBlend(element)) image->setBlendFunc(*blend);
  if (auto flip = element.boolean("flipX")) image->setFlippedX(*flip);
  if (auto flip = element.boolean("flipY")) image->setFlippedY(*flip);
  readAdaptingSize(element, image);
  return image;
}

// The three pictures are loaded one by one, each checked on its own renderer, so that a report
// names the attribute at fault. The title's font is read before its text because the check for a
// missing font looks at the button's state.
Node* buildButton(Element& element, const LayoutHooks& hooks) {
  Button* button = Button::create();
  if (auto insets = element.insets("scale9")) {
    button->setScale9Enabled(true);
    button->setCapInsets(insets->left, insets->top, insets->right, insets->bottom);
  }
  readWidgetPicture(
      element, "normal",
      [button](const std::string& name, TextureResType type) { button->loadTextureNormal(name, type); },
      [button] { return button->getRendererNormal()->hasPicture(); });
  readWidgetPicture(
      element, "pressed",
      [button](const std::string& name, TextureResType type) { button->loadTexturePressed(name, type); },
      [button] { return button->getRendererClicked()->hasPicture(); });
  readWidgetPicture(
      element, "disabled",
      [button](const std::string& name, TextureResType type) { button->loadTextureDisabled(name, type); },
      [button] { return button->getRendererDisabled()->hasPicture(); });
  if (auto font = element.text("font")) button->setTitleFontName(*font);
  if (auto fontSize = element.number("fontSize")) button->setTitleFontSize(*fontSize);
  if (auto color = element.color3("titleColor")) button->setTitleColor(*color);
  std::optional<Color4B> outlineColor = element.color4("titleOutlineColor");
  std::optional<int> outlineSize = element.integer("titleOutlineSize");
  // Either attribute alone turns the outline on and the other gets a default. A size of 2 without
  // a colour gives 2 pixels of opaque black; a colour without a size gives 1 pixel of that colour.
  if (outlineColor || outlineSize)
    button->setTitleOutline(outlineColor.value_or(Color4B(0, 0, 0, 255)), outlineSize.value_or(1));
  if (auto title = readText(element, "title", "titleKey", hooks)) {
    // The font name is asked of the button rather than the element, so a name it already had would
    // count too. An empty title needs no font and is not reported.
    if (button->getTitleFontName().empty() && !title->empty()) element.report("has a title but no 'font'");
    button->setTitleText(*title);
  }
  if (auto zoom = element.boolean("zoomOnPress")) button->setPressedActionEnabled(*zoom);
  if (auto zoomScale = element.number("zoomScale")) button->setZoomScale(*zoomScale);
  readAdaptingSize(element, button);
  return button;
}

Node* buildText(Element& element, const LayoutHooks& hooks) {
  Text* text = Text::create();
  if (auto font = element.text("font")) text->setFontName(*font);
  if (auto fontSize = element.number("fontSize")) text->setFontSize(*fontSize);
  if (auto color = element.color4("textColor")) text->setTextColor(*color);
  if (auto align = element.choice("hAlign", {"left", "center", "right"})) {
    // The choice has passed only the three listed words, so whatever is neither "left" nor
    // "center" is "right". The vertical alignment below works the same way.
    text->setTextHorizontalAlignment(*align == "left"     ? TextHAlignment::LEFT
                                     : *align == "center" ? TextHAlignment::CENTER
                                                          : TextHAlignment::RIGHT);
  }
  if (auto align = element.choice("vAlign", {"top", "center", "bottom"})) {
    text->setTextVerticalAlignment(*align == "top"      ? TextVAlignment::TOP
                                   : *align == "center" ? TextVAlignment::CENTER
                                                        : TextVAlignment::BOTTOM);
  }
  if (auto area = element.size("areaSize")) text->setTextAreaSize(*area);
  std::optional<Color4B> outlineColor = element.color4("outlineColor");
  std::optional<int> outlineSize = element.integer("outlineSize");
  if (outlineColor || outlineSize)
    text->enableOutline(outlineColor.value_or(Color4B(0, 0, 0, 255)), outlineSize.value_or(1));
  std::optional<Color4B> shadowColor = element.color4("shadowColor");
  std::optional<Vec2> shadowOffset = element.vec2("shadowOffset");
  // As with the outline, one attribute is enough. A colour alone is drawn at an offset of 2,-2,
  // and an offset alone uses black at about half opacity (128 of 255). The offset is repacked
  // because enableShadow takes a Size.
  if (shadowColor || shadowOffset) {
    Vec2 offset = shadowOffset.value_or(Vec2(2, -2));
    text->enableShadow(shadowColor.value_or(Color4B(0, 0, 0, 128)), Size(offset.x, offset.y));
  }
  if (auto blend = readBlend(element)) text->setBlendFunc(*blend);
  if (auto string = readText(element, "text", "textKey", hooks)) {
    if (text->getFontName().empty() && !string->empty()) element.report("has a text but no 'font'");
    text->setString(*string);
  }
  return text;
}

// The text may be missing and then becomes an empty string, but the other three attributes are
// needed to cut the picture into characters. If one is missing or unusable, the atlas is returned
// as created, without setProperty being called.
Node* buildTextAtlas(Element& element, const LayoutHooks& hooks) {
  TextAtlas* atlas = TextAtlas::create();
  std::optional<std::string> charMap = element.text("charMap");
  std::optional<Size> itemSize = element.size("itemSize");
  std::optional<std::string> startChar = element.text("startChar");
  std::string string = readText(element, "text", "textKey", hooks).value_or("");
  // The lower limit of 1 matters because the sizes are cut to whole numbers below: 0.9 would
  // become 0 and is refused here, while 12.8 passes and becomes 12.
  if (!charMap || !itemSize || itemSize->width < 1 || itemSize->height < 1 || !startChar ||
      startChar->empty()) {
    element.report("needs 'charMap', an 'itemSize' of at least 1,1 and a 'startChar'");
    return atlas;
  }
  if (startChar->size() != 1) element.report("'startChar' is one character; its first is used");
  atlas->setProperty(string, *charMap, static_cast<int>(itemSize->width), static_cast<int>(itemSize->height),
                     *startChar);
  // An atlas without a renderer after setProperty is taken to mean that its picture could not be
  // used. `charMap` is read as plain text, not as a picture, so the Picture for the report is put
  // together by hand as a LOCAL file.
  if (!atlas->getVirtualRenderer())
    element.reportMissingPicture("charMap", Picture{*charMap, TextureResType::LOCAL});
  if (auto blend = readBlend(element)) atlas->setBlendFunc(*blend);
  return atlas;
}

Node* buildLoadingBar(Element& element, const LayoutHooks&) {
  LoadingBar* bar = LoadingBar::create();
  readWidgetPicture(
      element, "picture",
      [bar](const std::string& name, TextureResType type) { bar->loadTexture(name, type); },
      [bar] { return bar->getBarRenderer()->hasPicture(); });
  if (auto direction = element.choice("direction", {"left", "right"})) {
    bar->setDirection(*direction == "right" ? LoadingBar::Direction::RIGHT : LoadingBar::Direction::LEFT);
  }
  if (auto percent = element.number("percent")) {
    // This only reports. The value is handed to the bar as it was read, so 120 is passed on as
    // 120.
    if (*percent < 0 || *percent > 100) element.report("'percent' is outside 0 to 100; it is clamped");
    bar->setPercent(*percent);
  }
  readAdaptingSize(element, bar);
  return bar;
}

// One loop serves all five pictures: each slot pairs an attribute name with the CheckBox method
// that loads it, so a further picture needs only a further row.
Node* buildCheckBox(Element& element, const LayoutHooks&) {
  CheckBox* box = CheckBox::create();
  // Each picture is checked on its own so the report names the one that is missing.
  struct Slot {
    const char* attribute;
    void (CheckBox::*load)(const std::string&, TextureResType);
  };
  const Slot slots[] = {{"background", &CheckBox::loadTextureBackGround},
                        {"backgroundSelected", &CheckBox::loadTextureBackGroundSelected},
                        {"cross", &CheckBox::loadTextureFrontCross},
                        {"backgroundDisabled", &CheckBox::loadTextureBackGroundDisabled},
                        {"crossDisabled", &CheckBox::loadTextureFrontCrossDisabled}};
  for (const Slot& slot : slots) {
    readPicture(element, slot.attribute, [&](const std::string& name, TextureResType type) {
      (box->*slot.load)(name, type);
      if (name.empty()) return true;
      // CheckBox gives no access to its separate picture renderers, so the sources are asked
      // whether the name is known: the frame cache for a sheet frame, the file system for a file.
      // A missing or shut-down context has neither to ask and counts as a missing picture.
      SceneContext* context = box->getSceneContext();
      if (!context || context->isShutDown()) return false;
      if (type == TextureResType::PLIST)
        return context->getSpriteFrameCache()->getSpriteFrameByName(name) != nullptr;
      return context->getFileUtils()->isFileExist(name);
    });
  }
  // setSelected does not call the listener, so a box that starts ticked raises no event while the
  // layout is built.
  if (auto selected = element.boolean("selected")) box->setSelected(*selected);
  readAdaptingSize(element, box);
  return box;
}

Node* buildPanel(Element& element, const LayoutHooks&) {
  Layout* panel = Layout::create();
  readPanel(element, panel);
  return panel;
}

Node* buildScrollView(Element& element, const LayoutHooks&) {
  ScrollView* view = ScrollView::create();
  readPanel(element, view);
  // Here all four direction words are allowed. The panel attributes have been read by now, so the
  // view has its own size before the inner container is given one.
  if (auto direction = readDirection(element, true)) view->setDirection(*direction);
  if (auto inner = element.size("innerSize")) view->setInnerContainerSize(*inner);
  return view;
}

Node* buildListView(Element& element, const LayoutHooks&) {
  ListView* view = ListView::create();
  readPanel(element, view);
  // The direction must be set before the gravity is read, because the gravity's meaning is worked
  // out from view->getDirection().
  if (auto direction = readDirection(element, false)) view->setDirection(*direction);
  if (auto margin = element.number("itemMargin")) view->setItemsMargin(*margin);
  if (auto gravity = element.choice("gravity", {"left", "right", "center", "top", "bottom"})) {
    bool horizontal = view->getDirection() == ScrollView::Direction::HORIZONTAL;
    using Gravity = ListView::Gravity;
    // Gravity places items across the list's direction, so "center" depends on it: the vertical
    // centre in a row, the horizontal centre in a column. The four sides mean the same in both.
    std::map<std::string, Gravity> gravities = {
        {"left", Gravity::LEFT},
        {"right", Gravity::RIGHT},
        {"top", Gravity::TOP},
        {"bottom", Gravity::BOTTOM},
        {"center", horizontal ? Gravity::CENTER_VERTICAL : Gravity::CENTER_HORIZONTAL}};
    // The lookup cannot add an entry, since the choice above lets through only the five words that
    // the map holds.
    Gravity chosen = gravities[*gravity];
    // A row accepts top, bottom and center; a column accepts left, right and center. So "left" in
    // a horizontal list is reported and the list keeps its gravity, while "left" in a vertical one
    // is set. "center" passes in both, having been translated to fit.
    bool across =
        horizontal
            ? (chosen == Gravity::TOP || chosen == Gravity::BOTTOM || chosen == Gravity::CENTER_VERTICAL)
            : (chosen == Gravity::LEFT || chosen == Gravity::RIGHT || chosen == Gravity::CENTER_HORIZONTAL);
    if (across) {
      view->setGravity(chosen);
    } else {
      element.report("'gravity' " + *gravity + " does not apply across a " + (horizontal ? "row" : "column"));
    }
  }
  return view;
}

// Unlike the other scrolling kinds, a page view has no direction attribute; beyond the panel
// attributes it reads only how far a drag must go.
Node* buildPageView(Element& element, const LayoutHooks&) {
  PageView* view = PageView::create();
  readPanel(element, view);
  if (auto threshold = element.number("scrollThreshold")) view->setCustomScrollThreshold(*threshold);
  return view;
}

// `widget` is a promise about `build`: when true, the node returned must be a Widget, because
// buildLayoutNode casts it without a check. A non-widget marked true would be undefined behaviour;
// a widget marked false would merely miss its touch and enabled flags.
struct Kind {
  Node* (*build)(Element&, const LayoutHooks&);
  bool widget;
};

// The table is made on the first call and shared from then on. A new kind needs its builder and a
// row here; the key must match the element's type exactly, including case.
const std::map<std::string, Kind>& kinds() {
  static const std::map<std::string, Kind> table = {
      {"Node", {buildNode, false}},
      {"Sprite", {buildSprite, false}},
      {"Particle", {buildParticle, false}},
      {"Widget", {buildWidget, true}},
      {"ImageView", {buildImageView, true}},
      {"Button", {buildButton, true}},
      {"Text", {buildText, true}},
      {"TextAtlas", {buildTextAtlas, true}},
      {"LoadingBar", {buildLoadingBar, true}},
      {"CheckBox", {buildCheckBox, true}},
      {"Panel", {buildPanel, true}},
      {"ScrollView", {buildScrollView, true}},
      {"ListView", {buildListView, true}},
      {"PageView", {buildPageView, true}},
  };
  return table;
}

}  // namespace

// The node comes back unattached, with its z order beside it, because only addLayoutChild knows
// the parent.
BuiltNode buildLayoutNode(LayoutElement& element, const LayoutHooks& hooks) {
  BuiltNode built;
  auto kind = kinds().find(element.getType());
  if (kind == kinds().end()) {
    element.report("unknown kind of node; a plain node stands in");
    built.node = Node::create();
    readCommon(element, built.node);
    built.zOrder = element.integer("zOrder").value_or(0);
    return built;  // its other attributes belong to a kind we do not know: not reported
  }
  built.node = kind->second.build(element, hooks);
  // The static cast relies on the table's `widget` flag, and it has to come after the builder,
  // which makes the node.
  if (kind->second.widget) readWidgetFlags(element, static_cast<Widget*>(built.node));
  readCommon(element, built.node);
  built.zOrder = element.integer("zOrder").value_or(0);
  // This must stay the last read of the element: an attribute read after it would already have
  // been judged unused.
  element.reportUnusedAttributes();
  return built;
}

// Page views and lists are tested first because they take children through methods of their own.
// There the order of the calls decides the sequence and the child's z order plays no part. A child
// that is not a widget is reported and never attached to the parent.
void addLayoutChild(Node* parent, const BuiltNode& child, LayoutElement& childElement) {
  if (auto* pages = dynamic_cast<PageView*>(parent)) {
    if (auto* page = dynamic_cast<Widget*>(child.node)) {
      pages->addPage(page);
    } else {
      childElement.report("a PageView takes only widgets as pages; left out");
    }
    return;
  }
  if (auto* list = dynamic_cast<ListView*>(parent)) {
    if (auto* item = dynamic_cast<Widget*>(child.node)) {
      list->pushBackCustomItem(item);
    } else {
      childElement.report("a ListView takes only widgets as items; left out");
    }
    return;
  }
  // All other parents, plain panels and scroll views included, take any node, and this is where
  // the z order read from the layout is used.
  parent->addChild(child.node, child.zOrder);
}

}  // namespace engine::ui
