/*
 * Draws small scenes offscreen and checks the device by what it leaves behind: single pixels,
 * frame statistics, saved pictures or the current GL program. In the sprite tests a texture is
 * built from raw RGBA bytes, sprites go into the scene from runScene(), drawFrame() renders, and
 * pixelAt() samples the result, so the sampling has to follow the draw. Sprite positions name the
 * centre and count upwards from the bottom, one point to a pixel, while texture rows and saved
 * images count from the top. The render texture tests draw nodes between beginWithClear() and
 * end() and read the saved file back.
 */
#include "engine/render/GLES2Device.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/IoTestSupport.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/OffscreenFixture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Camera.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace engine::testing {
namespace {

constexpr Color4B RED{255, 0, 0, 255};
constexpr Color4B GREEN{0, 255, 0, 255};
constexpr Color4B BLUE{0, 0, 255, 255};

// A 32 × 32 picture: the left half red, the right half green.
Texture2D* makeRedGreenTexture() {
  // Zero-filled, which is why the loop writes no blue. Rows lie 32 * 4 = 128 bytes apart without
  // padding: the pixel at x 16, y 1 starts at byte (32 + 16) * 4 = 192.
  std::vector<std::uint8_t> pixels(32 * 32 * 4);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      std::uint8_t* p = &pixels[(y * 32 + x) * 4];
      p[0] = x < 16 ? 255 : 0;
      p[1] = x < 16 ? 0 : 255;
      p[3] = 255;
    }
  }
  return Texture2D::createWithRGBA(pixels.data(), 32, 32);
}

class GLES2DeviceTest : public OffscreenFixture {};

TEST_F(GLES2DeviceTest, SpritesShowTheirPictureTintedMirroredAndBlended) {
  Scene* scene = runScene();
  // Blue occurs in neither half of the picture, so any blue in a sample comes from the background
  // and shows how much of it a sprite let through.
  director->getRenderer()->setClearColor(Color4F(0, 0, 1, 1));
  Texture2D* texture = makeRedGreenTexture();

  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table must capture nothing.
    void (*setUp)(Sprite*);
    Color4B left;   // 8 points left of the centre
    Color4B right;  // 8 points right of it
  };
  // The blended values follow from the blue background. At opacity 128 red gives 255 * 128 / 255 =
  // 128 and the blue behind keeps 255 - 128 = 127. Additive keeps all of both, hence red plus blue
  // is magenta and green plus blue is cyan. The tint multiplies, so only red drops to 128 and the
  // green half stays as it was.
  const Case cases[] = {
      {"plain", [](Sprite*) {}, RED, GREEN},
      {"mirrored", [](Sprite* s) { s->setFlippedX(true); }, GREEN, RED},
      {"turned half round", [](Sprite* s) { s->setRotation(180); }, GREEN, RED},
      {"tinted", [](Sprite* s) { s->setColor(Color3B(128, 255, 255)); }, Color4B(128, 0, 0, 255), GREEN},
      {"half transparent over blue", [](Sprite* s) { s->setOpacity(128); }, Color4B(128, 0, 127, 255),
       Color4B(0, 128, 127, 255)},
      {"additive over blue", [](Sprite* s) { s->setBlendFunc(BlendFunc::ADDITIVE); },
       Color4B(255, 0, 255, 255), Color4B(0, 255, 255, 255)},
  };
  int column = 0;
  for (const Case& c : cases) {
    Sprite* sprite = Sprite::createWithTexture(texture);
    // Centres stand 64 points apart and the pictures are 32 wide, so neighbours never touch: the
    // first covers x 24 to 56, the second 88 to 120.
    sprite->setPosition(Vec2(40.0f + 64.0f * static_cast<float>(column++), 100));
    c.setUp(sprite);
    scene->addChild(sprite);
  }
  drawFrame();

  // Counts again from 0 so that each case finds the centre its sprite was given above; both loops
  // must walk the table in the same order and with the same spacing.
  column = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int x = 40 + 64 * column++;
    EXPECT_TRUE(pixelNear(pixelAt(x - 8, 100), c.left));
    EXPECT_TRUE(pixelNear(pixelAt(x + 8, 100), c.right));
  }
  EXPECT_TRUE(pixelNear(pixelAt(600, 300), BLUE)) << "the clear colour where nothing is drawn";
}

// The device draws white sprites with a texture-only program, opaque ones without
// blending and batches of pixel-exact quads sampled nearest; none of it may show.
TEST_F(GLES2DeviceTest, DrawingShortcutsLeaveThePictureAsItIs) {
  Scene* scene = runScene();
  director->getRenderer()->setClearColor(Color4F(0, 0, 1, 1));

  // Left half opaque red, right half fully transparent: white but not opaque, so it blends.
  std::vector<std::uint8_t> pixels(32 * 32 * 4, 0);
  // Only columns 0 to 15 are written. The right half stays zero in colour as well as alpha, so
  // drawing it without blending would leave black where the test expects the blue background.
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 16; ++x) {
      pixels[(y * 32 + x) * 4 + 0] = 255;
      pixels[(y * 32 + x) * 4 + 3] = 255;
    }
  }
  Sprite* holed = Sprite::createWithTexture(Texture2D::createWithRGBA(pixels.data(), 32, 32));
  holed->setPosition(Vec2(40, 40));
  scene->addChild(holed);

  // Opaque at first, then a transparent square painted into it.
  Texture2D* repainted = makeRedGreenTexture();
  repainted->setKeepPixels(true);
  Sprite* patched = Sprite::createWithTexture(repainted);
  patched->setPosition(Vec2(120, 40));
  scene->addChild(patched);

  // Two texels stretched to 64 pixels: linear filtering shows a blend in the middle.
  const std::uint8_t two[8] = {255, 0, 0, 255, 0, 255, 0, 255};
  Sprite* stretched = Sprite::createWithTexture(Texture2D::createWithRGBA(two, 2, 1));
  // Makes the quad 64 wide and 16 high, from x 208 to 272. The texel centres fall on 224 and 256,
  // so x 240 lies halfway between them.
  stretched->setScale(32, 16);
  stretched->setPosition(Vec2(240, 40));
  scene->addChild(stretched);

  // One texel per pixel but half a pixel off: still linear, so each pixel mixes two texels,
  // also when it shares its draw call with a twin on whole pixels.
  Texture2D* twoTexels = Texture2D::createWithRGBA(two, 2, 1);
  Sprite* exactTwin = Sprite::createWithTexture(twoTexels);
  exactTwin->setPosition(Vec2(300, 40));
  scene->addChild(exactTwin);
  Sprite* offset = Sprite::createWithTexture(twoTexels);
  // The two texels cover x 319.5 to 321.5, which puts the centre of pixel 320 exactly on their
  // border. Nearest sampling would give it one pure colour.
  offset->setPosition(Vec2(320.5f, 40.5f));
  offset->setScale(1, 8);
  scene->addChild(offset);

  // This first frame draws the patched sprite while its texture is still fully opaque. Without it
  // the update below would not test whether the device drops a choice made for the opaque picture.
  drawFrame();
  const std::vector<std::uint8_t> clear(8 * 8 * 4, 0);
  // The square covers texel columns 20 to 27 and rows 10 to 17 from the top. The sprite's corner
  // is at x 104 and its top at y 56, so on screen that is x 124 to 132 and y 38 to 46. The sample
  // at (128, 42) lies inside it, the one at (128, 30) below it in untouched green.
  repainted->updatePixels(*device, 20, 10, 8, 8, clear.data());
  drawFrame();

  EXPECT_TRUE(pixelNear(pixelAt(32, 40), RED));
  EXPECT_TRUE(pixelNear(pixelAt(48, 40), BLUE)) << "transparent texels of a white sprite";
  EXPECT_TRUE(pixelNear(pixelAt(112, 40), RED));
  EXPECT_TRUE(pixelNear(pixelAt(128, 42), BLUE)) << "a square made transparent after the upload";
  EXPECT_TRUE(pixelNear(pixelAt(128, 30), GREEN));
  // An even mix would be near 128 in both channels. The bound of 60 leaves room for rounding, yet
  // nearest sampling fails it because one channel would be 0.
  const std::uint8_t* middle = pixelAt(240, 40);
  EXPECT_GT(middle[0], 60);
  EXPECT_GT(middle[1], 60) << "stretched texels are interpolated";
  const std::uint8_t* between = pixelAt(320, 40);
  EXPECT_GT(between[0], 60);
  EXPECT_GT(between[1], 60) << "texels half a pixel off are interpolated";
}

TEST_F(GLES2DeviceTest, RotatedSheetFramesShowUpright) {
  // The picture (32 wide, 16 high, left half red) is stored turned a quarter clockwise:
  // 16 wide and 32 high in the page, its left half at the top.
  std::vector<std::uint8_t> page(16 * 32 * 4);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 16; ++x) {
      std::uint8_t* p = &page[(y * 16 + x) * 4];
      p[0] = y < 16 ? 255 : 0;
      p[1] = y < 16 ? 0 : 255;
      p[3] = 255;
    }
  }
  Texture2D* texture = Texture2D::createWithRGBA(page.data(), 16, 32);
  // The rectangle gives the size of the upright picture, 32 by 16, although the region occupies 16
  // by 32 in the page; the `true` marks it as turned.
  SpriteFrame* frame =
      SpriteFrame::createWithTexture(texture, Rect(0, 0, 32, 16), true, Vec2::ZERO, Size(32, 16));
  Sprite* sprite = Sprite::createWithSpriteFrame(frame);
  sprite->setPosition(Vec2(100, 100));
  runScene()->addChild(sprite);
  drawFrame();

  // Red on the left proves the direction of the turn too: turned back the wrong way, the page's
  // top half would end up on the right.
  EXPECT_TRUE(pixelNear(pixelAt(92, 100), RED));
  EXPECT_TRUE(pixelNear(pixelAt(108, 100), GREEN));
  EXPECT_EQ(sprite->getContentSize(), Size(32, 16));
}

TEST_F(GLES2DeviceTest, SpritesOfOneTextureDrawInOneCall) {
  Scene* scene = runScene();
  Texture2D* shared = makeRedGreenTexture();
  // Each sprite is a quad of two triangles, hence 4000 for the 2000. Their 8000 corners stay
  // within the range of the 16-bit indices a draw batch uses.
  for (int i = 0; i < 2000; ++i) {
    Sprite* sprite = Sprite::createWithTexture(shared);
    sprite->setPosition(Vec2(static_cast<float>(i % 600), static_cast<float>(i % 300)));
    scene->addChild(sprite);
  }
  drawFrame();
  EXPECT_EQ(device->getLastFrameStats().drawCalls, 1u);
  EXPECT_EQ(device->getLastFrameStats().triangles, 4000u);

  // Alternating textures break the batch at every change.
  Texture2D* other = makeRedGreenTexture();
  // Starts with `other` on purpose. The 2000 sprites before it use `shared`, so a first sprite
  // with that texture would join their batch and the count would be 4 instead of 5. The statistics
  // cover the last frame alone, so the earlier call is not added.
  for (int i = 0; i < 4; ++i) {
    Sprite* sprite = Sprite::createWithTexture(i % 2 ? shared : other);
    scene->addChild(sprite);
  }
  drawFrame();
  EXPECT_EQ(device->getLastFrameStats().drawCalls, 5u) << "the 2000, then each of the four";
}

TEST_F(GLES2DeviceTest, RenderTexturesDrawOffscreenAndSaveUpright) {
  Scene* scene = runScene();
  // Red-green at the top of the target, green-red at the bottom.
  Sprite* top = Sprite::createWithTexture(makeRedGreenTexture());
  top->setPosition(Vec2(32, 48));
  Sprite* bottom = Sprite::createWithTexture(makeRedGreenTexture());
  // Mirroring gives the two sprites opposite colours at the same x, so a picture saved upside down
  // would swap red and green at x 24 and fail.
  bottom->setFlippedX(true);
  bottom->setPosition(Vec2(32, 16));
  scene->addChild(top);
  scene->addChild(bottom);

  RenderTexture* target = RenderTexture::create(64, 64);
  ASSERT_NE(target, nullptr);
  // Blue here, while the window keeps its own clear colour; the last check of this test relies on
  // the difference.
  target->beginWithClear(0, 0, 1, 1);
  target->drawNode(top);
  target->drawNode(bottom);
  target->end();

  TemporaryFolder folder;
  ASSERT_TRUE(target->saveToFile(folder.file("shot.png")));
  Image saved;
  ASSERT_TRUE(loadImage(folder.file("shot.png"), saved));
  ASSERT_EQ(saved.width, 64);
  ASSERT_EQ(saved.height, 64);
  // Saved rows count from the top, scene heights from the bottom, so the upper sprite's centre at
  // y 48 is row 16 of the 64. Column 24 is in the left half of both sprites, which span x 16 to
  // 48.
  EXPECT_TRUE(pixelNear(saved.at(24, 64 - 48), RED))
      << "the top of the saved picture is the top of the scene";
  EXPECT_TRUE(pixelNear(saved.at(24, 64 - 16), GREEN));
  EXPECT_TRUE(pixelNear(saved.at(60, 4), BLUE));

  ASSERT_TRUE(target->saveToFile(folder.file("shot.jpg")));
  Image jpeg;
  ASSERT_TRUE(loadImage(folder.file("shot.jpg"), jpeg));
  // JPEG is lossy, so the colour may be off by much more than in the PNG.
  EXPECT_TRUE(pixelNear(jpeg.at(24, 64 - 48), RED, 24));

  // Drawing into the target leaves the window's frame alone.
  drawFrame();
  // The sprites are also children of the scene at the same positions, so the window shows them by
  // its own draw. Black at the far sample shows that the target's blue did not reach the window.
  EXPECT_TRUE(pixelNear(pixelAt(24, 48), RED));
  EXPECT_TRUE(pixelNear(pixelAt(600, 300), Color4B(0, 0, 0, 255)));
}

TEST_F(GLES2DeviceTest, ARenderTextureDrawsThroughACamerasViewWhatThatCameraShows) {
  Scene* scene = runScene();
  // Far along the world, where only a camera that has moved there sees it.
  Sprite* far = Sprite::createWithTexture(makeRedGreenTexture());
  far->setPosition(Vec2(1000 + 32, 500 + 16));
  scene->addChild(far);
  Camera* camera = Camera::createOrthographic(64, 64, 1, 1000);
  // The camera's position is the lower left corner of its 64 by 64 view, so the sprite centred on
  // (1032, 516) appears at (32, 16). At height 100 the sprite's plane is 100 away, between the
  // near and far distances of 1 and 1000.
  camera->setPosition3D(Vec3(1000, 500, 100));
  scene->addChild(camera);

  RenderTexture* target = RenderTexture::create(64, 64);
  ASSERT_NE(target, nullptr);
  target->beginWithClear(0, 0, 1, 1);
  // Without the matrix argument the sprite would be placed by its world position, far outside a
  // target 64 pixels wide.
  target->drawNode(far, camera->getViewProjectionMatrix());
  target->end();
  TemporaryFolder folder;
  ASSERT_TRUE(target->saveToFile(folder.file("view.png")));
  Image saved;
  ASSERT_TRUE(loadImage(folder.file("view.png"), saved));
  // The sprite fills x 16 to 48 and y 0 to 32 of the view; height 16 is row 48 of the saved
  // picture, and row 4 is well above the sprite.
  EXPECT_TRUE(pixelNear(saved.at(24, 64 - 16), RED)) << "the sprite at the view's lower left";
  EXPECT_TRUE(pixelNear(saved.at(40, 64 - 16), GREEN));
  EXPECT_TRUE(pixelNear(saved.at(32, 4), BLUE)) << "nothing above it";
}

TEST_F(GLES2DeviceTest, ProgramsThatDoNotCompileAreRefusedWithTheCompilersWords) {
  std::string log;
  // The vertex source is the one that builds below, so the failure can only come from the fragment
  // source and its undeclared name. Zero is the handle that means no program.
  EXPECT_EQ(device->createProgram(shaders::positionTextureColorVertex, "void main() { gl_FragColor = nope; }",
                                  ProgramKind::CUSTOM, log),
            0u);
  EXPECT_NE(log.find("fragment shader"), std::string::npos) << log;
  EXPECT_NE(log.find("nope"), std::string::npos) << log;

  // Emptied so that the check below speaks for the second build alone.
  log.clear();
  ProgramHandle built = device->createProgram(
      shaders::positionTextureColorVertex, shaders::positionTextureColorFragment, ProgramKind::CUSTOM, log);
  EXPECT_NE(built, 0u);
  EXPECT_TRUE(log.empty()) << log;
  device->destroyProgram(built);
}

TEST_F(GLES2DeviceTest, SpritesAtTheirOwnSizeOffThePixelGridAreDrawnCrispOnIt) {
  Scene* scene = runScene();
  director->getRenderer()->setClearColor(Color4F(0, 0, 1, 1));
  // Two texels across, red then green, two rows high.
  const std::uint8_t pixels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255};
  Texture2D* texture = Texture2D::createWithRGBA(pixels, 2, 2);
  // Side by side a whole two points apart, both a fraction of a point off the grid: one
  // draw call, moved onto the grid together.
  for (float x : {100.3f, 102.3f}) {
    // A sprite of 2 by 2 centred on (100.3, 50.6) starts at (99.3, 49.6), which lands on (99, 50).
    // The second starts at 101.3 and lands on 101, so the pair fills columns 99 to 102 and rows 50
    // and 51 without a gap or overlap.
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(Vec2(x, 50.6f));
    scene->addChild(sprite);
  }
  drawFrame();
  for (int row : {50, 51}) {
    SCOPED_TRACE(row);
    EXPECT_TRUE(pixelNear(pixelAt(98, row), BLUE));
    // Tolerance 0 is the point of the test: linear sampling at the original fraction would mix
    // some green into the red.
    EXPECT_TRUE(pixelNear(pixelAt(99, row), RED, 0)) << "a texel, not a mix of two";
    EXPECT_TRUE(pixelNear(pixelAt(100, row), GREEN, 0));
    EXPECT_TRUE(pixelNear(pixelAt(101, row), RED, 0)) << "the second sprite right beside the first";
    EXPECT_TRUE(pixelNear(pixelAt(102, row), GREEN, 0));
    EXPECT_TRUE(pixelNear(pixelAt(103, row), BLUE));
  }
  EXPECT_TRUE(pixelNear(pixelAt(100, 49), BLUE));
  EXPECT_TRUE(pixelNear(pixelAt(100, 52), BLUE));
}

TEST_F(GLES2DeviceTest, OnlyProgramsMadeAsTheSpriteProgramTakeItsPlainShortcut) {
  // Two programs of the very same sources: the device tells them apart by how they were
  // made, not by their text.
  Texture2D* texture = makeRedGreenTexture();
  const TextureHandle handle = texture->getHandle(*device);
  struct Case {
    ProgramKind kind;
    bool plainVariant;
  };
  for (const Case c : {Case{ProgramKind::SPRITE, true}, Case{ProgramKind::CUSTOM, false}}) {
    SCOPED_TRACE(c.kind == ProgramKind::SPRITE ? "sprite" : "custom");
    std::string log;
    ProgramHandle program = device->createProgram(shaders::positionTextureColorVertex,
                                                  shaders::positionTextureColorFragment, c.kind, log);
    ASSERT_NE(program, 0u) << log;
    // Draws one triangle in the given colour and returns the GL name of the program left current.
    // It must ask after the draw, and it relies on the device leaving that program bound when the
    // frame ends.
    auto usedFor = [&](Color4B colour) {
      Vertex vertices[3];
      vertices[1].position = Vec3(1, 0, 0);
      vertices[2].position = Vec3(0, 1, 0);
      // All corners get the same colour, so the batch is either wholly white or wholly tinted.
      for (Vertex& v : vertices) v.color = colour;
      const std::uint16_t indices[3] = {0, 1, 2};
      DrawBatch batch;
      // The batch only points at these local arrays, so the frame has to be drawn before the
      // lambda returns.
      batch.vertices = vertices;
      batch.vertexCount = 3;
      batch.indices = indices;
      batch.indexCount = 3;
      batch.texture = handle;
      batch.program = program;
      device->beginFrame();
      device->drawTriangles(batch);
      device->endFrame();
      GLint current = 0;
      glGetIntegerv(GL_CURRENT_PROGRAM, &current);
      return current;
    };
    const GLint tinted = usedFor(Color4B(200, 100, 50, 255));
    const GLint white = usedFor(Color4B(255, 255, 255, 255));
    // A different program for white means the plain variant was taken. The sprite kind must
    // switch, the custom kind must use the same program for both colours.
    EXPECT_EQ(white != tinted, c.plainVariant);
    device->destroyProgram(program);
  }
}

TEST_F(GLES2DeviceTest, ProgramStatesCarryTheirUniformsToTheirSprites) {
  Scene* scene = runScene();
  // Output is the texel mixed towards u_tint by u_strength, then scaled by the mask's alpha. The
  // texel's own alpha passes through unscaled, which is why the expected alpha stays 255. The
  // mask's colour channels are not read.
  GLProgram* program = GLProgram::createWithByteArrays(shaders::positionTextureColorVertex, R"(
    precision mediump float;
    varying vec4 v_fragmentColor;
    varying vec2 v_texCoord;
    uniform sampler2D u_texture;
    uniform sampler2D u_mask;
    uniform vec4 u_tint;
    uniform float u_strength;
    void main() {
      vec4 texel = texture2D(u_texture, v_texCoord) * v_fragmentColor;
      gl_FragColor = vec4(mix(texel.rgb, u_tint.rgb, u_strength) * texture2D(u_mask, v_texCoord).a, texel.a);
    })");
  // A half-transparent mask on texture unit 1 halves the colour.
  const std::uint8_t half[4] = {255, 255, 255, 128};
  Texture2D* mask = Texture2D::createWithRGBA(half, 1, 1);

  // Two states of one program: each sprite draws with its own values.
  struct Case {
    Vec4 tint;
    float strength;
    Color4B left;  // over the red half
  };
  // The mask's alpha is 128 / 255, about 0.5. Full strength replaces red by blue, and 255 * 0.5
  // gives 128. Half strength mixes red and green to about 128 each, which the mask halves to 64.
  const Case cases[] = {{Vec4(0, 0, 1, 1), 1.0f, Color4B(0, 0, 128, 255)},
                        {Vec4(0, 1, 0, 1), 0.5f, Color4B(64, 64, 0, 255)}};
  float x = 40;
  for (const Case& c : cases) {
    GLProgramState* state = GLProgramState::create(program);
    state->setUniformVec4("u_tint", c.tint);
    state->setUniformFloat("u_strength", c.strength);
    // Two samplers can read different textures only from different units, so the mask takes unit 1
    // and leaves unit 0 to the sprite's picture.
    state->setUniformTexture("u_mask", mask, 1);
    state->setUniformInt("u_unused", 3);  // not in the program: ignored
    Sprite* sprite = Sprite::createWithTexture(makeRedGreenTexture());
    sprite->setGLProgramState(state);
    sprite->setPosition(Vec2(x, 40));
    scene->addChild(sprite);
    x += 64;
  }
  drawFrame();
  EXPECT_TRUE(pixelNear(pixelAt(32, 40), cases[0].left));
  EXPECT_TRUE(pixelNear(pixelAt(96, 40), cases[1].left, 3));
  EXPECT_EQ(device->getLastFrameStats().drawCalls, 2u) << "states with values of their own do not batch";
}

TEST_F(GLES2DeviceTest, ANewContextRebuildsTexturesAndProgramsOnFirstUse) {
  Scene* scene = runScene();
  Sprite* sprite = Sprite::createWithTexture(makeRedGreenTexture());
  sprite->setPosition(Vec2(50, 50));
  // A custom program, as effects make, must come back too.
  GLProgram* program = GLProgram::createWithByteArrays(shaders::positionTextureColorVertex, R"(
    precision mediump float;
    varying vec4 v_fragmentColor;
    varying vec2 v_texCoord;
    uniform sampler2D u_texture;
    void main() { gl_FragColor = texture2D(u_texture, v_texCoord).gbra * v_fragmentColor; })");
  // The swizzle moves each channel one place: output red takes green, green takes blue and blue
  // takes red. The picture's red half therefore turns blue and its green half red, colours the
  // plain sprite program would not give.
  sprite->setGLProgramState(GLProgramState::create(program));
  scene->addChild(sprite);
  drawFrame();
  // Stops here if the custom program did not work in the first context, since the comparison after
  // the change would then prove nothing.
  ASSERT_TRUE(pixelNear(pixelAt(42, 50), Color4B(0, 0, 255, 255))) << "red turned blue by the program";
  std::uint32_t generation = device->getGeneration();

  // Order matters: the window needs its new context before the device is told, and the device must
  // know before the next draw, because GL names from the old context mean nothing in the new one.
  ASSERT_TRUE(window->recreateContext());
  device->contextRecreated();
  EXPECT_NE(device->getGeneration(), generation);
  drawFrame();
  // The sprite, texture and program objects are the same as before; nothing in the test creates
  // them again, so the device has to bring back their GL side during this draw.
  EXPECT_TRUE(pixelNear(pixelAt(42, 50), Color4B(0, 0, 255, 255)));
  EXPECT_TRUE(pixelNear(pixelAt(58, 50), Color4B(255, 0, 0, 255)));
}

}  // namespace
}  // namespace engine::testing
