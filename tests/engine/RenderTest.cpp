#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Director.h"
#include "engine/platform/Files.h"
#include "engine/platform/Window.h"
#include "engine/render/KeptDrawing.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Progress.h"
#include "engine/scene/RectClip.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/StencilClip.h"
#include "engine/text/Label.h"
#include "tests/engine/Pixels.h"
#include "tests/support/Stage.h"

namespace engine {
namespace {

using test::expectPixels;
using test::put;

constexpr Color kRed = Color::kRed, kGreen = Color::kGreen, kBlue = Color::kBlue, kWhite = Color::kWhite,
                kBlack = Color::kBlack;

/// Red and green above, blue and white below.
Bitmap quarters(int side = 40) {
  Bitmap bitmap(side, side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const bool left = x < side / 2;
      bitmap.at(x, y) = y < side / 2 ? (left ? kRed : kGreen) : (left ? kBlue : kWhite);
    }
  }
  return bitmap;
}

/// The colour at a pixel of squares painted in their order over black, each in the colour of its picture.
template <typename Square>
Color paintedAt(const std::vector<Square>& squares, std::span<const Color> colors, int x, int y) {
  Color painted = kBlack;
  for (const Square& square : squares) {
    if (x >= square.left && x < square.left + square.width && y >= square.bottom && y < square.bottom + square.height) {
      painted = colors[square.picture];
    }
  }
  return painted;
}

/// The pixels of a 200 by 100 picture that do not look as `expectedAt` says, the first `reported` of them reported as
/// failures after `when`.
template <typename ExpectedAt>
size_t countWrongPixels(const Bitmap& picture, const ExpectedAt& expectedAt, const std::string& when,
                        size_t reported = 3) {
  size_t wrong = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) {
      const Color seen = test::pixelAt(picture, {static_cast<float>(x), static_cast<float>(y)});
      if (!test::looksLike(seen, expectedAt(x, y)) && wrong++ < reported) {
        ADD_FAILURE() << when << "the pixel at " << x << ", " << y;
      }
    }
  }
  return wrong;
}

class RenderTest : public testing::Test {
 protected:
  static Sprite* spriteOf(Bitmap pixels) { return Sprite::createWithTexture(Texture::create(std::move(pixels))); }
  void savePicture(const std::string& name) { ASSERT_TRUE(quarters().savePng(stage_.home() / name)); }
  size_t countDrawCalls() {
    stage_.step();
    return director_.getRenderer().getDrawCallCount();
  }

  test::Stage stage_{{200, 100}};
  Scene& scene_ = stage_.scene();
  Director& director_ = Director::getInstance();
  TextureCache& textures_ = director_.getTextureCache();
};

TEST_F(RenderTest, ConsecutiveQuadsOfOneMaterialAreOneDrawCall) {
  Texture* texture = Texture::create(quarters());
  std::vector<Sprite*> sprites;
  sprites.reserve(2000);
  for (int index = 0; index < 2000; ++index) sprites.push_back(put(scene_, Sprite::createWithTexture(texture), {}));
  EXPECT_EQ(countDrawCalls(), 1u);
  EXPECT_EQ(director_.getRenderer().getQuadCount(), 2000u);

  sprites[5]->setBlend(Blend::Additive);
  EXPECT_EQ(countDrawCalls(), 3u);
  sprites[5]->setGlobalZOrder(2);
  sprites[9]->setGlobalZOrder(1);
  EXPECT_EQ(countDrawCalls(), 2u);
}

TEST_F(RenderTest, RunsOfOneMaterialThatOnlyQuadsElsewhereKeepApartAreOneDrawCall) {
  Texture* red = Texture::create(Bitmap(20, 20, kRed));
  Texture* green = Texture::create(Bitmap(10, 10, kGreen));
  // Two cells alike, side by side: a red square with a green one over its middle.
  for (const int x : {30, 130}) {
    put(scene_, Sprite::createWithTexture(red), {x, 50});
    put(scene_, Sprite::createWithTexture(green), {x, 50});
  }
  // Standing still, the frame is kept whole and drawn again as it was joined.
  for (int frame = 0; frame < 4; ++frame) EXPECT_EQ(countDrawCalls(), 2u) << "frame " << frame;
  expectPixels(stage_.capture(), {{"first middle", {30, 50}, kGreen},
                                  {"first edge", {22, 50}, kRed},
                                  {"second middle", {130, 50}, kGreen},
                                  {"second edge", {122, 50}, kRed}});

  // A red square that came after the second green one, over it, stays above it.
  Sprite* last = put(scene_, Sprite::createWithTexture(red), {136, 50});
  EXPECT_EQ(countDrawCalls(), 3u);
  expectPixels(stage_.capture(), {{"first middle", {30, 50}, kGreen},
                                  {"second middle, now covered", {130, 50}, kRed},
                                  {"second edge", {122, 50}, kRed}});

  // Squares that move alone, as a figure does among what stands still: each comes above the green ones that it
  // follows, though the second red one was drawn with the first, before the first green one.
  last->setPosition(180, 50);
  stage_.step();
  EXPECT_LE(director_.getRenderer().getDrawCallCount(), 3u);
  Sprite* secondRed = dynamic_cast<Sprite*>(scene_.getChildren()[2].get());
  secondRed->setPosition(36, 50);
  expectPixels(stage_.capture(), {{"the first green one, now covered", {30, 50}, kRed},
                                  {"the one that left", {180, 50}, kRed},
                                  {"second middle, uncovered", {130, 50}, kGreen}});
}

TEST_F(RenderTest, ADeepCrowdOfFewMaterialsShowsAsIfDrawnInItsOwnOrder) {
  // Squares of a few pictures, heaped many deep as a crowd stands, each over those before it. Their edges lie between
  // pixels, so each pixel shows the last square over its middle, whatever batches the renderer makes.
  const Color colors[] = {kRed, kGreen, kBlue, kWhite, {255, 0, 255, 255}};
  std::vector<Texture*> pictures;
  for (const Color color : colors) pictures.push_back(Texture::create(Bitmap(2, 2, color)));
  struct Square {
    int left, bottom, width, height;
    size_t picture;
  };
  std::vector<Square> squares;
  std::mt19937 random(5);
  const auto draw = [&random](int from, int to) { return std::uniform_int_distribution(from, to)(random); };
  for (int index = 0; index < 1500; ++index) {
    // Mostly of a figure's size, some as wide as the frame.
    const int width = 2 * (index % 7 == 0 ? draw(20, 100) : draw(2, 15));
    const int height = 2 * (index % 11 == 0 ? draw(10, 50) : draw(2, 15));
    squares.push_back({draw(-20, 200), draw(-20, 100), width, height, static_cast<size_t>(draw(0, 4))});
    const Square& square = squares.back();
    Sprite* sprite = put(scene_, Sprite::createWithTexture(pictures[square.picture]),
                         {square.left + square.width / 2, square.bottom + square.height / 2});
    sprite->setScale(static_cast<float>(square.width) / 2, static_cast<float>(square.height) / 2);
  }
  const Bitmap picture = stage_.capture();
  ASSERT_FALSE(picture.empty());
  const auto expectedAt = [&](int x, int y) { return paintedAt(squares, colors, x, y); };
  EXPECT_EQ(countWrongPixels(picture, expectedAt, "", 5), 0u);
  EXPECT_LT(director_.getRenderer().getDrawCallCount(), squares.size() / 2);
}

TEST_F(RenderTest, AFigureStaysAboveOneThatItOverlapsBehindAHeapInTheSameCell) {
  // Squares of a figure's size set the size of the cells in which runs look for those that they overlap. In one cell
  // lie a red square, a heap of small squares beside it, and last a green square that overlaps only the red one: it
  // must show above it, though the heap lies between them in the cell and a green square began the frame.
  const Color colors[] = {kRed, kGreen, kBlue, kWhite};
  enum Picture : size_t { Red, Green, Blue, White };
  struct Square {
    int left, bottom, width, height;
    size_t picture;
  };
  std::vector<Square> squares;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 9; ++column) {
      const size_t picture = squares.empty() ? Green : (squares.size() % 2 == 0 ? Blue : White);
      squares.push_back({24 + 20 * column, 24 + 20 * row, 16, 16, picture});
    }
  }
  squares.push_back({0, 0, 4, 4, Red});
  for (int index = 0; index < 24; ++index) squares.push_back({10, 10, 2, 2, index % 2 == 0 ? Blue : White});
  squares.push_back({2, 2, 4, 4, Green});

  std::vector<Texture*> pictures;
  for (const Color color : colors) pictures.push_back(Texture::create(Bitmap(2, 2, color)));
  for (const Square& square : squares) {
    Sprite* sprite = put(scene_, Sprite::createWithTexture(pictures[square.picture]),
                         {square.left + square.width / 2, square.bottom + square.height / 2});
    sprite->setScale(static_cast<float>(square.width) / 2, static_cast<float>(square.height) / 2);
  }
  const Bitmap picture = stage_.capture();
  ASSERT_FALSE(picture.empty());
  const auto expectedAt = [&](int x, int y) { return paintedAt(squares, colors, x, y); };
  EXPECT_EQ(countWrongPixels(picture, expectedAt, ""), 0u);
}

TEST_F(RenderTest, ACrowdWhoseFiguresMoveAFewAtATimeShowsEveryFrameAsIfDrawnInItsOwnOrder) {
  // As a town's walkers do: a few squares step each frame among many that stand still, now and then the same ones
  // again, so that one frame's order holds for some of the next ones and is made afresh for others.
  const Color colors[] = {kRed, kGreen, kBlue, kWhite};
  std::vector<Texture*> pictures;
  for (const Color color : colors) pictures.push_back(Texture::create(Bitmap(2, 2, color)));
  struct Square {
    int left, bottom, width, height;
    size_t picture;
    Sprite* sprite;
  };
  std::vector<Square> squares;
  std::mt19937 random(11);
  const auto draw = [&random](int from, int to) { return std::uniform_int_distribution(from, to)(random); };
  const auto place = [](Square& square) {
    square.sprite->setPosition(static_cast<float>(square.left) + static_cast<float>(square.width) / 2,
                               static_cast<float>(square.bottom) + static_cast<float>(square.height) / 2);
  };
  for (int index = 0; index < 300; ++index) {
    Square square{draw(-10, 200), draw(-10, 100), 2 * draw(2, 12), 2 * draw(2, 12), static_cast<size_t>(index % 4),
                  nullptr};
    square.sprite = put(scene_, Sprite::createWithTexture(pictures[square.picture]), {0, 0});
    square.sprite->setScale(static_cast<float>(square.width) / 2, static_cast<float>(square.height) / 2);
    place(square);
    squares.push_back(square);
  }
  std::vector<size_t> walkers = {3, 70, 150, 299};
  for (int frame = 0; frame < 24; ++frame) {
    if (frame % 6 == 5) walkers[static_cast<size_t>(draw(0, 3))] = static_cast<size_t>(draw(0, 299));
    for (size_t walker = 0; walker < walkers.size(); ++walker) {
      if (draw(0, 2) == 0) continue;
      Square& square = squares[walkers[walker]];
      square.left += 2 * draw(-3, 3);
      square.bottom += 2 * draw(-3, 3);
      place(square);
    }
    const Bitmap picture = stage_.capture();
    ASSERT_FALSE(picture.empty());
    const auto expectedAt = [&](int x, int y) { return paintedAt(squares, colors, x, y); };
    ASSERT_EQ(countWrongPixels(picture, expectedAt, "frame " + std::to_string(frame) + ": "), 0u) << "frame " << frame;
  }
}

TEST_F(RenderTest, FiguresThatJiggleBesideOthersShowAsIfDrawnInTheirOwnOrderWhenTheyStepOntoThem) {
  // Red squares that join across a green one between them, so that the last red one is drawn before the green one.
  // It jiggles beside the green one for a few frames and then steps onto it; the green one moves later as well, onto
  // the first red one, and both stand still between their steps.
  const Color colors[] = {kRed, kGreen};
  constexpr int kSide = 20;
  struct Square {
    int left, bottom;
    size_t picture;
    Sprite* sprite = nullptr;
    int width = kSide, height = kSide;
  };
  constexpr int kHalf = kSide / 2;
  std::vector<Square> squares = {{10, 10, 0}, {40, 10, 1}, {70, 10, 0}, {100, 40, 1}, {130, 40, 0}};
  const auto place = [](Square& square) {
    square.sprite->setPosition(static_cast<float>(square.left + kHalf), static_cast<float>(square.bottom + kHalf));
  };
  Texture* const pictures[] = {Texture::create(Bitmap(2, 2, kRed)), Texture::create(Bitmap(2, 2, kGreen))};
  for (Square& square : squares) {
    square.sprite = put(scene_, Sprite::createWithTexture(pictures[square.picture]), {});
    square.sprite->setScale(static_cast<float>(kHalf));
    place(square);
  }
  // Per frame: which square moves, and by how much across.
  const std::vector<std::pair<size_t, int>> steps = {
      {2, -2}, {2, 2}, {2, -2}, {2, -2}, {2, 0},  {2, -2}, {2, -2}, {2, -2}, {2, -2}, {2, 2},  {2, -4},
      {1, -2}, {2, 0}, {1, -2}, {1, 2},  {1, -6}, {1, 0},  {1, -4}, {3, -2}, {3, 2},  {4, -2}, {4, -14},
  };
  for (size_t frame = 0; frame < steps.size(); ++frame) {
    Square& mover = squares[steps[frame].first];
    mover.left += steps[frame].second;
    place(mover);
    const Bitmap picture = stage_.capture();
    ASSERT_FALSE(picture.empty());
    const auto expectedAt = [&](int x, int y) { return paintedAt(squares, colors, x, y); };
    ASSERT_EQ(countWrongPixels(picture, expectedAt, "frame " + std::to_string(frame) + ": "), 0u) << "frame " << frame;
  }
}

TEST_F(RenderTest, ATreeThatStandsStillShowsEveryChangeMadeInIt) {
  // Each change comes after the tree stood still long enough to be drawn from what was kept of it.
  struct Tree {
    Node* group;
    Sprite* red;
    Sprite* green;
    Sprite* nested;
    ColorLayer* box;
  };
  const struct {
    const char* name;
    std::function<void(Tree&)> change;
    test::Spot spot;
  } cases[] = {
      {"nothing", [](Tree&) {}, {"red", {14, 20}, kRed}},
      {"nothing, where they overlap", [](Tree&) {}, {"overlap", {25, 20}, kGreen}},
      {"a child moves", [](Tree& tree) { tree.red->setPosition(100, 20); }, {"red", {100, 20}, kRed}},
      {"the group moves", [](Tree& tree) { tree.group->setPosition(10, 0); }, {"red", {24, 20}, kRed}},
      {"a child is tinted", [](Tree& tree) { tree.red->setColor(kBlue); }, {"red", {14, 20}, kBlue}},
      {"the group is tinted",
       [](Tree& tree) {
         tree.group->setCascadeColorEnabled(true);
         tree.group->setColor({128, 255, 255});
       },
       {"red", {14, 20}, {128, 0, 0}}},
      {"a child is hidden", [](Tree& tree) { tree.red->setVisible(false); }, {"red", {14, 20}, kBlack}},
      {"a child goes behind", [](Tree& tree) { tree.green->setLocalZOrder(-1); }, {"overlap", {25, 20}, kRed}},
      {"a picture changes",
       [](Tree& tree) {
         tree.red->setTextureRect({0, 0, 5, 5});
       },
       {"cut", {14, 20}, kBlack}},
      {"a hidden child shows what changed in it",
       [](Tree& tree) {
         tree.nested->setPosition(150, 80);
         tree.nested->getParent()->setVisible(true);
       },
       {"nested", {150, 80}, kWhite}},
      {"a layer grows",
       [](Tree& tree) {
         tree.box->setContentSize({40, 40});
       },
       {"box", {185, 35}, kGreen}},
      {"a child leaves", [](Tree& tree) { tree.green->removeFromParent(); }, {"overlap", {25, 20}, kRed}},
  };
  for (const auto& test : cases) {
    scene_.removeAllChildren();
    Tree tree{};
    tree.group = put(scene_, Node::create(), {});
    tree.red = put(*tree.group, spriteOf({20, 20, kWhite}), {20, 20});
    tree.red->setColor(kRed);
    tree.green = put(*tree.group, spriteOf({20, 20, kGreen}), {30, 20});
    Node* hidden = put(*tree.group, Node::create(), {});
    hidden->setVisible(false);
    tree.nested = put(*hidden, spriteOf({10, 10, kWhite}), {150, 20});
    tree.box = put(*tree.group, ColorLayer::create(kGreen, {20, 20}), {160, 10});
    stage_.capture();
    stage_.step(3);
    stage_.capture();
    test.change(tree);
    expectPixels(stage_.capture(), {test.spot});
    stage_.step(3);
    expectPixels(stage_.capture(), {test.spot});
  }
}

/// A sprite that counts the times that it is drawn afresh rather than from what was kept.
struct CountedSprite : Sprite {
  using DrawnFromSettings = CountedSprite;
  static CountedSprite* create(Color color) {
    auto* sprite = make<CountedSprite>();
    sprite->setTexture(Texture::create(Bitmap(10, 10, Color::kWhite)));
    sprite->setColor(color);
    return sprite;
  }
  void draw(Renderer& renderer, const Transform& world) override {
    ++drawn;
    Sprite::draw(renderer, world);
  }
  int drawn = 0;
};

/// A node that counts the times that it is drawn afresh, and draws nothing of its own.
struct CountedNode : Node {
  using DrawnFromSettings = CountedNode;
  void draw(Renderer&, const Transform&) override { ++drawn; }
  int drawn = 0;
};

TEST_F(RenderTest, SubtreesAreKeptWithinKeptSubtreesSoThatAChangeLeavesTheOthersKept) {
  // Three cards of three sprites; the last card also holds a node that draws in its own way, which is drawn afresh
  // every frame while the cards around it, and their parent, are kept.
  struct OwnDrawing : Node {
    void draw(Renderer& renderer, const Transform& world) override {
      renderer.addQuad({}, world, Quad::fromRect({0, 0, 4, 4}, {0, 0, 1, 1}, shown));
    }
    Color shown = kBlue;
  };
  auto* cards = put(scene_, make<CountedNode>(), {});
  std::vector<std::vector<CountedSprite*>> sprites(3);
  for (int card = 0; card < 3; ++card) {
    Node* holder = put(*cards, Node::create(), {static_cast<float>(card * 60), 0});
    for (int at = 0; at < 3; ++at) {
      sprites[card].push_back(put(*holder, CountedSprite::create(kRed), {static_cast<float>(10 + at * 15), 20}));
    }
  }
  auto* own = put(*cards->getChildren().back(), make<OwnDrawing>(), {40, 60});
  EXPECT_FALSE(own->drawsFromSettings());
  EXPECT_TRUE(sprites[0][0]->drawsFromSettings());

  stage_.step(3);
  const auto drawnSince = [&](int card) {
    int drawn = 0;
    for (CountedSprite* sprite : sprites[card]) drawn += std::exchange(sprite->drawn, 0);
    return drawn;
  };
  for (int card = 0; card < 3; ++card) drawnSince(card);
  stage_.step(3);
  EXPECT_EQ(drawnSince(0) + drawnSince(1) + drawnSince(2), 0) << "the cards stand still";

  sprites[1][1]->setColor(kGreen);
  own->shown = kWhite;  // unreported: only drawing it afresh shows it
  expectPixels(stage_.capture(), {{"the changed sprite", {85, 20}, kGreen},
                                  {"its neighbour", {70, 20}, kRed},
                                  {"another card", {10, 20}, kRed},
                                  {"what draws in its own way", {161, 61}, kWhite}});
  stage_.step(3);
  cards->drawn = 0;
  stage_.step(3);
  EXPECT_EQ(drawnSince(0), 0) << "a card beside the change stays kept";
  EXPECT_EQ(drawnSince(2), 0) << "beside what draws in its own way too";
  EXPECT_EQ(cards->drawn, 0) << "and their parent, around it";
  own->shown = kGreen;
  expectPixels(stage_.capture(), {{"what draws in its own way, drawn afresh", {161, 61}, kGreen}});
  EXPECT_LE(drawnSince(1), 3 * 2) << "the changed card is kept again";
  own->removeFromParent();
  stage_.step(3);
  drawnSince(2);
  stage_.step(3);
  EXPECT_EQ(drawnSince(2), 0) << "a card is kept once what drew in its own way has left it";
  expectPixels(stage_.capture(), {{"the changed sprite", {85, 20}, kGreen}, {"another card", {130, 20}, kRed}});
}

TEST_F(RenderTest, ACardKeptAnewTimeAndAgainShowsEachChangeAndWhatItLetGoHoldsNothingOfItsPictures) {
  // Cards that change every few frames are kept anew each time, from drawings let go before: each must show what it
  // is now, and a drawing let go must hold none of the pictures that it drew.
  std::vector<CountedSprite*> faces;
  for (int card = 0; card < 4; ++card) {
    Node* holder = put(scene_, Node::create(), {static_cast<float>(10 + card * 45), 30});
    faces.push_back(put(*holder, CountedSprite::create(kRed), {0, 0}));
    put(*holder, CountedSprite::create(kBlue), {0, 20});
  }
  const Color shades[] = {kGreen, kWhite, kRed, kBlue};
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    const size_t card = static_cast<size_t>(round) % faces.size();
    faces[card]->setColor(shades[round % 4]);
    stage_.step(3);
    expectPixels(stage_.capture(), {{"the changed card", {static_cast<float>(10 + card * 45), 30}, shades[round % 4]},
                                    {"its lower face", {static_cast<float>(10 + card * 45), 50}, kBlue}});
  }
  Renderer& renderer = director_.getRenderer();
  const Bitmap kept = stage_.capture();
  renderer.forgetKept();
  const Bitmap afresh = stage_.capture();
  EXPECT_TRUE(std::equal(kept.begin(), kept.end(), afresh.begin())) << "as drawn afresh";

  // The picture of a card taken from the scene is let go with its sprite, though what kept the card is set aside.
  Handle<Texture> picture(faces.front()->getTexture());
  const int held = picture->getReferenceCount();
  stage_.step(3);
  faces.front()->getParent()->removeFromParent();
  stage_.step(3);
  EXPECT_LT(picture->getReferenceCount(), held);
  const Handle<Node> card(faces[1]->getParent());
  card->removeFromParent();
  faces[1]->setColor(kGreen);
  EXPECT_EQ(faces[1]->getTexture()->getReferenceCount(), 1) << "held by its sprite alone";
}

/// A sprite that counts its visits.
struct VisitedSprite : Sprite {
  using DrawnFromSettings = VisitedSprite;
  static VisitedSprite* create(Color color) {
    auto* sprite = make<VisitedSprite>();
    sprite->setTexture(Texture::create(Bitmap(6, 6, Color::kWhite)));
    sprite->setColor(color);
    return sprite;
  }
  void visit(Renderer& renderer, const Transform& parent) override {
    ++visits;
    Sprite::visit(renderer, parent);
  }
  int visits = 0;
};

TEST_F(RenderTest, AChangeAmongManySiblingsLeavesTheOthersQueuedInAFewPiecesAndShowsEveryChange) {
  // 160 sprites side by side under one node, in rows of 20 cells 10 points wide.
  Node* parent = put(scene_, Node::create(), {});
  std::vector<VisitedSprite*> sprites;
  const auto cell = [](size_t index) {
    const size_t row = index / 20;
    return Vec2(static_cast<float>(5 + index % 20 * 10), static_cast<float>(5 + row * 10));
  };
  for (size_t index = 0; index < 160; ++index)
    sprites.push_back(put(*parent, VisitedSprite::create(kRed), cell(index)));
  const auto visitsSince = [&] {
    int visits = 0;
    for (VisitedSprite* sprite : sprites) visits += std::exchange(sprite->visits, 0);
    return visits;
  };
  // The picture as the frame shows it, against the same frame drawn afresh.
  const auto expectAsDrawnAfresh = [&](const std::string& when) {
    const Bitmap shown = stage_.capture();
    director_.getRenderer().forgetKept();
    EXPECT_TRUE(std::ranges::equal(shown, stage_.capture())) << when;
  };
  stage_.step(3);
  bool green = false;
  const auto changeOne = [&](size_t index) {
    green = !green;
    sprites[index]->setColor(green ? kGreen : kBlue);
    stage_.step();
  };
  // Children that had just come were looked at for stretches once; they are looked at again a few frames later.
  for (int frame = 0; frame < 12; ++frame) changeOne(75);
  visitsSince();
  for (int frame = 0; frame < 5; ++frame) changeOne(75);
  EXPECT_LE(visitsSince(), 5 * 3) << "the other 159 are queued in a few pieces, not one by one";
  expectPixels(stage_.capture(), {{"the changed one", cell(75), green ? kGreen : kBlue},
                                  {"its neighbours", cell(74), kRed},
                                  {"a far one", cell(3), kRed}});

  // Changes among those queued together, each shown at once and ever after.
  const struct {
    const char* name;
    std::function<void()> change;
    test::Spot spot;
  } cases[] = {
      {"one is tinted", [&] { sprites[10]->setColor(kWhite); }, {"tinted", cell(10), kWhite}},
      {"one is hidden", [&] { sprites[120]->setVisible(false); }, {"hidden", cell(120), kBlack}},
      {"one moves", [&] { sprites[30]->setPosition(cell(30) + Vec2(0, 100)); }, {"moved away", cell(30), kBlack}},
      {"one goes behind", [&] { sprites[140]->setLocalZOrder(-1); }, {"behind", cell(140), kRed}},
      {"one leaves", [&] { sprites[150]->removeFromParent(); }, {"gone", cell(150), kBlack}},
      {"one comes over another",
       [&] { put(*parent, VisitedSprite::create(kWhite), cell(5)); },
       {"come", cell(5), kWhite}},
      {"the parent moves", [&] { parent->setPosition(0, 1); }, {"moved with it", cell(3) + Vec2(0, 1), kRed}},
  };
  for (const auto& test : cases) {
    test.change();
    changeOne(75);
    expectPixels(stage_.capture(), {test.spot});
    expectAsDrawnAfresh(test.name);
    for (int frame = 0; frame < 4; ++frame) changeOne(75);
    expectPixels(stage_.capture(), {test.spot});
    expectAsDrawnAfresh(std::string(test.name) + ", later");
  }
}

TEST_F(RenderTest, ASubtreeKeptWhileItsOwnWaitLastsStaysKeptWhenWhatWasKeptAroundItIsDropped) {
  // A card whose drawing was dropped as soon as it was made waits longer before it is kept again; its parent, which
  // had nothing kept when that happened, waits less and is kept first, with the card in it.
  auto* parent = put(scene_, Node::create(), {});
  Node* card = put(*parent, Node::create(), {});
  std::vector<CountedSprite*> sprites(3);
  for (int at = 0; at < 3; ++at) sprites[at] = put(*card, CountedSprite::create(kRed), {10.f + 15 * at, 20});
  auto* beside = put(*parent, CountedSprite::create(kRed), {150, 20});
  const auto drawnInCard = [&] {
    int drawn = 0;
    for (CountedSprite* sprite : sprites) drawn += std::exchange(sprite->drawn, 0);
    return drawn;
  };
  stage_.step(3);
  sprites[0]->setColor(kGreen);
  stage_.step();
  beside->setColor(kBlue);
  stage_.step();  // the card is kept; its parent, just changed, is not
  sprites[0]->setColor(kRed);
  stage_.step();   // the card's drawing did not last
  stage_.step(2);  // the parent is kept before the card's own wait is over
  drawnInCard();

  beside->setColor(kGreen);
  expectPixels(stage_.capture(), {{"the change beside the card", {150, 20}, kGreen}, {"the card", {10, 20}, kRed}});
  EXPECT_EQ(drawnInCard(), 0) << "the card is queued from its own drawing";
}

TEST_F(RenderTest, AMaskIsKeptWithWhatLiesAroundItAndInItAndShowsEachChange) {
  // Cards as an icon is made: a backdrop, a picture masked by the left half of a square, and a frame. The stencil of
  // the second card is also a child elsewhere, which its mask does not hear of, so that mask is visited afresh.
  Bitmap leftHalf(40, 40);
  for (int y = 0; y < 40; ++y) std::fill_n(&leftHalf.at(0, y), 20, kWhite);
  Texture* half = Texture::create(std::move(leftHalf));
  struct Card {
    CountedNode* holder;
    Sprite* stencil;
    CountedSprite* picture;
    CountedSprite* frame;
  };
  std::vector<Card> cards;
  Node* elsewhere = put(scene_, Node::create(), {});
  for (const float x : {40.f, 140.f}) {
    Card& card = cards.emplace_back();
    card.holder = put(scene_, make<CountedNode>(), {x, 50});
    put(*card.holder, CountedSprite::create(kBlue), {})->setScale(5);
    card.stencil = Sprite::createWithTexture(half);
    StencilClip* clip = put(*card.holder, StencilClip::create(card.stencil), {});
    clip->setAlphaThreshold(0);
    card.picture = put(*clip, CountedSprite::create(kRed), {});
    card.picture->setScale(4);
    card.frame = put(*card.holder, CountedSprite::create(kWhite), {0, 18});
  }
  elsewhere->addChild(cards[1].stencil);

  const auto drawnSince = [&](const Card& card) {
    return std::exchange(card.holder->drawn, 0) + std::exchange(card.picture->drawn, 0) +
           std::exchange(card.frame->drawn, 0);
  };
  const auto expectCards = [&](std::initializer_list<test::Spot> spots) {
    expectPixels(stage_.capture(), spots);
    stage_.step(3);
    drawnSince(cards[0]);
    stage_.step(3);
    EXPECT_EQ(drawnSince(cards[0]), 0) << "the masked card is kept";
    expectPixels(stage_.capture(), spots);
  };
  expectCards({{"inside the mask", {32, 50}, kRed},
               {"outside it", {48, 50}, kBlue},
               {"the frame", {40, 68}, kWhite},
               {"inside the other mask", {132, 50}, kRed}});

  // A change of the stencil, of what is masked, or of the mask itself.
  cards[0].stencil->setScaleX(-1);
  expectCards({{"the mask turned", {48, 50}, kRed}, {"what it no longer shows", {32, 50}, kBlue}});
  cards[0].picture->setColor(kGreen);
  expectCards({{"the picture changed", {48, 50}, kGreen}});
  dynamic_cast<StencilClip*>(cards[0].picture->getParent())->setInverted(true);
  expectCards({{"the mask inverted", {32, 50}, kGreen}, {"what it hides now", {48, 50}, kBlue}});
  cards[1].stencil->setScaleX(-1);
  expectCards({{"the other mask turned", {148, 50}, kRed}, {"what it no longer shows", {132, 50}, kBlue}});
}

TEST_F(RenderTest, WhatAnOpaqueFullScreenHidesIsNotVisitedAndShowsAgainWhenUncovered) {
  // A town whose figure moves every frame, a mark raised above the tree, and a screen over them with an opaque
  // backdrop and a label of its own.
  Node* town = put(scene_, Node::create(), {});
  CountedSprite* figure = put(*town, CountedSprite::create(kRed), {30, 30});
  Node* marks = put(scene_, Node::create(), {});
  put(*marks, CountedSprite::create(kGreen), {170, 70})->setGlobalZOrder(1);
  const Handle<Node> screen = put(scene_, Node::create(), {});
  Sprite* backdrop = put(*screen, spriteOf({200, 100, kBlue}), {100, 50});
  CountedSprite* label = put(*screen, CountedSprite::create(kWhite), {100, 50});
  const auto walk = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      figure->setPositionX(figure->getPositionX() + 1);
      stage_.step();
    }
  };
  walk(3);
  figure->drawn = 0;
  walk(3);
  EXPECT_EQ(figure->drawn, 0) << "the moving figure under the screen";
  expectPixels(stage_.capture(), {{"the backdrop over the figure", {35, 30}, kBlue},
                                  {"the raised one above it", {170, 70}, kGreen},
                                  {"the screen's label", {100, 50}, kWhite}});

  // A change in the screen beside its backdrop leaves the backdrop kept, and the town hidden.
  label->setColor(kRed);
  walk(3);
  EXPECT_EQ(figure->drawn, 0);
  expectPixels(stage_.capture(), {{"the changed label", {100, 50}, kRed}});

  // A backdrop with a clear pixel, one that lets the town show through, or covers only part of it, hides nothing.
  Bitmap holed(201, 100, kBlue);
  holed.at(200, 99) = Color::kTransparent;
  const Handle<Texture> opaque = backdrop->getTexture();
  backdrop->setTexture(Texture::create(std::move(holed)));
  figure->drawn = 0;
  walk(3);
  EXPECT_EQ(figure->drawn, 3) << "under a backdrop with a clear pixel";
  backdrop->setTexture(opaque.get());
  for (const auto& uncover :
       std::vector<std::function<void()>>{[&] { backdrop->setOpacity(128); }, [&] { backdrop->setPositionY(120); },
                                          [&] { screen->removeFromParent(); }}) {
    uncover();
    figure->drawn = 0;
    walk(3);
    EXPECT_EQ(figure->drawn, 3);
    EXPECT_FALSE(test::looksLike(test::pixelAt(stage_.capture(), figure->getPosition()), kBlue));
    backdrop->setOpacity(255);
  }
}

TEST_F(RenderTest, WhatLiesOutsideTheFrameOrItsScissorIsNotQueuedAndShowsOnceInSight) {
  put(scene_, spriteOf({20, 20, kRed}), {100, 50});
  put(scene_, spriteOf({20, 20, kBlue}), {195, 50});   // half in sight
  put(scene_, spriteOf({20, 20, kGreen}), {250, 50});  // wholly to the right
  RectClip* clip = put(scene_, RectClip::create({0, 0, 50, 100}), {});
  put(*clip, spriteOf({20, 20, kWhite}), {150, 80});  // in the frame, outside the scissor
  stage_.step(3);
  EXPECT_EQ(director_.getRenderer().getQuadCount(), 2u);
  expectPixels(stage_.capture(), {{"in sight", {100, 50}, kRed}, {"at the edge", {198, 50}, kBlue}});

  // The visible area grows to the right, and what was left out shows though none of it changed: the design of
  // 400 is fitted into the window at half size.
  director_.setDesignSize({400, 100});
  ASSERT_EQ(director_.getVisibleRect().getMaxX(), 400);
  stage_.step(3);
  EXPECT_EQ(director_.getRenderer().getQuadCount(), 3u);
  expectPixels(stage_.capture(), {{"the one to the right", {125, 50}, kGreen}, {"the half", {97, 50}, kBlue}});
}

/// Queues its pictures one quad a call, or all in one.
class PlacedPictures : public Node {
 public:
  struct Placing {
    Renderer::Picture picture;
    Transform place;
    Color tint = kWhite;
  };
  std::vector<Placing> pictures;
  bool together = false;

  void draw(Renderer& renderer, const Transform& world) override {
    std::vector<Transform> places;
    for (const Placing& placing : pictures) places.push_back(world * placing.place);
    if (together) {
      std::vector<Renderer::PlacedPicture> placed;
      for (size_t i = 0; i < pictures.size(); ++i)
        placed.push_back({&pictures[i].picture, &places[i], pictures[i].tint});
      return renderer.addPlacedPictures(placed);
    }
    for (size_t i = 0; i < pictures.size(); ++i) {
      const Renderer::Picture& picture = pictures[i].picture;
      renderer.addQuad(picture.material, places[i] * picture.local, *picture.quad, pictures[i].tint);
    }
  }
};

TEST_F(RenderTest, PicturesQueuedTogetherShowAndCostAsQueuedOneByOne) {
  Texture* opaque = Texture::create({20, 20, kRed});
  Texture* clear = Texture::create({20, 20, kGreen.withAlpha(128)});
  const Quad square = Quad::fromRect({0, 0, 20, 20});
  const Quad screen = Quad::fromRect({0, 0, 200, 100}, {0, 0, 1, 1}, kBlue);
  // A quad that shows a part of its texture, after quads left out: it keeps its own corners in the texture.
  Bitmap halves(20, 20, kRed);
  for (int y = 0; y < 20; ++y) {
    for (int x = 10; x < 20; ++x) halves.at(x, y) = Color::kYellow;
  }
  Texture* twoColours = Texture::create(halves);
  const Quad rightHalf = Quad::fromRect({0, 0, 20, 20}, {0.5f, 0, 0.5f, 1});
  // Corners of their own colours beside white ones take the tint each in its own way.
  Quad partlyWhite = square;
  partlyWhite.corners[1].color = kBlue;
  partlyWhite.corners[2].color = kGreen.withAlpha(90);
  // Pictures that lie within their places as a figure's lie on its bones: shrunk about a pivot, mirrored, turned.
  const Transform shrunk{0.5f, 0, 0, 0.5f, -5, -5};
  const Transform mirrored{-1, 0, 0, 1, 20, 0};
  const std::vector<PlacedPictures::Placing> pictures = {
      {{{opaque}, &square}, Transform::translation({10, 10})},
      {{{clear}, &square}, Transform::translation({20, 20})},
      {{{clear}, &square, shrunk}, Transform::translation({25, 25})},
      {{{clear, nullptr, Blend::Additive}, &square}, Transform::translation({30, 30}), kWhite.withAlpha(100)},
      {{{opaque}, &square}, Transform::translation({60, 10}), kWhite.withAlpha(0)},  // transparent: left out
      {{{opaque}, &square}, Transform::translation({500, 10})},                      // out of sight
      {{{}, &screen}, {}},                                                           // hides what came before
      {{{twoColours}, &rightHalf, mirrored}, Transform::translation({160, 70})},
      {{{opaque}, &square, shrunk}, Transform::rotation(30) * Transform::translation({100, 10}), kGreen},
      {{{opaque}, &square}, Transform::translation({120, 60})},
      {{{clear}, &square, Transform::rotation(-20)}, Transform::translation({140, 40}), {10, 200, 30, 200}},
      {{{opaque}, &partlyWhite}, Transform::translation({170, 20}), {200, 100, 50, 180}},
      {{{opaque}, &partlyWhite, shrunk}, Transform::translation({170, 45})},
  };
  struct Drawn {
    Bitmap picture;
    size_t drawCalls = 0;
    size_t quads = 0;
    uint64_t hidings = 0;
    QuadBounds bounds;
  };
  const auto draw = [&](bool together) {
    auto* node = make<PlacedPictures>();
    node->pictures = pictures;
    node->together = together;
    scene_.addChild(node);
    Renderer& renderer = director_.getRenderer();
    const uint64_t hidings = renderer.getHidings();
    Drawn drawn;
    renderer.gatherBounds(&drawn.bounds);
    drawn.picture = stage_.capture();
    renderer.gatherBounds(nullptr);
    drawn.drawCalls = renderer.getDrawCallCount();
    drawn.quads = renderer.getQuadCount();
    drawn.hidings = renderer.getHidings() - hidings;
    node->removeFromParent();
    return drawn;
  };
  const Drawn apart = draw(false);
  const Drawn together = draw(true);
  EXPECT_EQ(together.drawCalls, apart.drawCalls);
  EXPECT_EQ(together.quads, apart.quads);
  EXPECT_EQ(together.hidings, apart.hidings);
  EXPECT_GT(apart.hidings, 0u);
  // Those out of sight too, as each call gathers them.
  EXPECT_EQ(together.bounds.least, apart.bounds.least);
  EXPECT_EQ(together.bounds.most, apart.bounds.most);
  EXPECT_GE(apart.bounds.most.x, 520);
  ASSERT_EQ(together.picture.getWidth(), apart.picture.getWidth());
  for (int y = 0; y < apart.picture.getHeight(); ++y) {
    for (int x = 0; x < apart.picture.getWidth(); ++x) {
      ASSERT_EQ(together.picture.at(x, y), apart.picture.at(x, y)) << x << ", " << y;
    }
  }
}

TEST_F(RenderTest, WhatMovesAsAWholeIsQueuedFromWhatWasKeptOfItAsAVisitThereWouldQueueIt) {
  // Cards of sprites and text at fractions of a point, gliding by fractions of their own, by themselves or carried by
  // a parent, with a holder inside that may move on its own too; cards of sprites alone may turn and grow as they go.
  // Queued from what was kept of them, each frame must hold the very numbers that a visit there gives, and so the same
  // picture: the quads' bounds are compared exactly.
  const struct {
    const char* name;
    bool carried;
    bool moverWithin;
    Vec2 start;
    Vec2 step;
    bool text = true;
    float turn = 0;
    float grow = 0;
  } cases[] = {
      {"moving by itself", false, false, {100.3f, 10.7f}, {0.37f, 0.21f}},
      {"carried by its parent", true, false, {110.6f, 20.2f}, {0.41f, -0.13f}},
      {"with a holder inside that moves too", false, true, {100.3f, 10.7f}, {0.37f, 0.29f}},
      {"coming into sight", false, false, {-75.5f, 10.5f}, {2.3f, 0.1f}},
      {"turning as it moves", false, true, {100.3f, 10.7f}, {0.37f, 0.21f}, false, 1.3f},
      {"turned and scaled by its parent", true, false, {110.6f, 20.2f}, {0.41f, -0.13f}, false, -0.7f, 0.013f},
  };
  Renderer& renderer = director_.getRenderer();
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    scene_.removeAllChildren();
    Node* carrier = put(scene_, Node::create(), test.carried ? test.start : Vec2());
    Node* card = put(*carrier, Node::create(), test.carried ? Vec2() : test.start);
    Node* mover = put(*card, Node::create(), {20.1f, 8.45f});
    // The outer sprites lie the deepest, each node at fractions within the one before, so that every step rounds.
    const auto deep = [](Node& from, Vec2 at) {
      return put(*put(*put(from, Node::create(), at), Node::create(), {0.1f, 0.3f}), Node::create(), {0.7f, 0.05f});
    };
    std::vector<CountedSprite*> sprites{put(*deep(*card, {8.3f, 8.6f}), CountedSprite::create(kRed), {0.13f, 0.41f}),
                                        put(*mover, CountedSprite::create(kGreen), {0.35f, 0.2f}),
                                        put(*deep(*card, {52.7f, 39.9f}), CountedSprite::create(kBlue), {0.9f, 0.6f})};
    if (test.text) {
      // Outlined, a label queues twice from one place snapped to pixels; the other lies elsewhere.
      put(*card, Label::createSystem("any", 12, "Moving text"), {30.3f, 30.6f})->enableOutline(kBlue, 1);
      put(*mover, Label::createSystem("any", 9, "more"), {10.5f, 12.25f})->setColor(kGreen);
    }
    Node* moved = test.carried ? carrier : card;
    const auto glide = [&] {
      moved->setPosition(moved->getPosition() + test.step);
      if (test.turn != 0) moved->setRotation(moved->getRotation() + test.turn);
      if (test.grow != 0) moved->setScale(moved->getScaleX() + test.grow);
      if (test.moverWithin) mover->setPositionY(mover->getPositionY() + 0.25f);
    };
    for (int frame = 0; frame < 4; ++frame) {
      glide();
      stage_.step();
    }
    for (int checkpoint = 0; checkpoint < 8; ++checkpoint) {
      // The first frame after one drawn afresh keeps them again.
      for (int frame = 0; frame < 3; ++frame) {
        if (frame == 1) {
          for (CountedSprite* sprite : sprites) sprite->drawn = 0;
        }
        glide();
        stage_.step();
      }
      glide();
      QuadBounds followed;
      renderer.gatherBounds(&followed);
      const Bitmap picture = stage_.capture();
      renderer.gatherBounds(nullptr);
      // Coming into sight too: text that does not show yet is noted all the same.
      EXPECT_EQ(sprites[0]->drawn + sprites[1]->drawn + sprites[2]->drawn, 0) << "queued from what was kept";
      renderer.forgetKept();
      QuadBounds afresh;
      renderer.gatherBounds(&afresh);
      const Bitmap drawnAfresh = stage_.capture();
      renderer.gatherBounds(nullptr);
      EXPECT_EQ(followed.least, afresh.least) << "at checkpoint " << checkpoint;
      EXPECT_EQ(followed.most, afresh.most) << "at checkpoint " << checkpoint;
      ASSERT_EQ(picture.getWidth(), drawnAfresh.getWidth());
      EXPECT_TRUE(std::equal(picture.begin(), picture.end(), drawnAfresh.begin())) << "at checkpoint " << checkpoint;
    }
  }
}

TEST_F(RenderTest, WhatIsQueuedFromWhatWasKeptOfItShowsThoughItGoesBeforeTheFrameIsDrawn) {
  // A card that glides is queued from what was kept of it, and its pictures are read from there when the frame is
  // drawn: removed later in the same visit, with the last handles to its pictures, it still shows in that frame. The
  // second comes into sight from where it was kept, its quads all left out then.
  struct Remover : Node {
    void draw(Renderer&, const Transform&) override {
      if (Node* card = removed.get()) card->removeFromParent();
    }
    WeakHandle<Node> removed;
  };
  for (const Vec2 start : {Vec2{40.5f, 30.5f}, Vec2{-75.5f, 30.5f}}) {
    SCOPED_TRACE(start.x);
    scene_.removeAllChildren();
    Node* card = put(scene_, Node::create(), start);
    Node* holder = put(*card, Node::create(), {20, 0});
    CountedSprite* sprites[] = {put(*card, CountedSprite::create(kRed), {5, 5}),
                                put(*holder, CountedSprite::create(kGreen), {5, 5})};
    const WeakHandle<Texture> pictures[] = {sprites[0]->getTexture(), sprites[1]->getTexture()};
    const Vec2 step{2.5f, 0.25f};
    for (int frame = 0; frame < 48; ++frame) {
      card->setPosition(card->getPosition() + step);
      stage_.step();
    }
    sprites[0]->drawn = sprites[1]->drawn = 0;
    card->setPosition(card->getPosition() + step);
    stage_.step();
    EXPECT_EQ(sprites[0]->drawn + sprites[1]->drawn, 0) << "queued from what was kept";

    auto* remover = make<Remover>();
    remover->removed = card;
    scene_.addChild(remover);
    card->setPosition(card->getPosition() + step);
    const Vec2 at = card->getPosition();
    Object::drainPool();
    expectPixels(stage_.capture(),
                 {{"the card", at + Vec2(5, 5), kRed}, {"the card's holder", at + Vec2(25, 5), kGreen}});
    Object::drainPool();
    EXPECT_FALSE(pictures[0].get() || pictures[1].get()) << "the card's pictures outlived the frame";
  }
}

TEST_F(RenderTest, NameTagsThatWalkAboutShowAsIfDrawnAfreshWhereverTheyGo) {
  // A row of tags, each a badge and an outlined name, some with a second line of their own: they walk by fractions of
  // a point, from far away into the window, across it and out of it, and every frame queued from what was kept of them
  // must show and cost what one drawn afresh does.
  struct Tag {
    Node* node;
    Vec2 step;
    CountedSprite* badge;
  };
  std::vector<Tag> tags;
  for (int k = 0; k < 6; ++k) {
    const float at = static_cast<float>(k);
    Node* node = put(scene_, Node::create(), {-60.3f + 47.7f * at, 10.35f + 13.1f * at});
    CountedSprite* badge = put(*node, CountedSprite::create(kRed), {0.4f, 0.6f});
    Label* name = put(*node, Label::createSystem("any", 11, "Walker " + std::to_string(k)), {12.3f, 6.15f});
    name->enableOutline(kBlack, 1);
    if (k % 2 == 1) {
      put(*put(*node, Node::create(), {3.7f, 16.2f}), Label::createSystem("any", 9, "second line"), {8.1f, 0.3f});
    }
    tags.push_back({node, {k % 3 == 0 ? 1.37f : -0.91f, 0.013f * at}, badge});
  }
  // One from far out of sight, which comes in at the end.
  tags.front().node->setPositionX(-150.2f);
  tags.front().step.x = 2.5f;
  Renderer& renderer = director_.getRenderer();
  const auto walk = [&] {
    for (const Tag& tag : tags) tag.node->setPosition(tag.node->getPosition() + tag.step);
  };
  for (int frame = 0; frame < 4; ++frame) {
    walk();
    stage_.step();
  }
  for (int checkpoint = 0; checkpoint < 12; ++checkpoint) {
    SCOPED_TRACE(checkpoint);
    // The first frame after one drawn afresh keeps them again.
    for (int frame = 0; frame < 4; ++frame) {
      if (frame == 2) {
        for (const Tag& tag : tags) tag.badge->drawn = 0;
      }
      walk();
      stage_.step();
    }
    for (const Tag& tag : tags) EXPECT_EQ(tag.badge->drawn, 0) << "queued from what was kept";
    walk();
    const Bitmap kept = stage_.capture();
    const size_t keptQuads = renderer.getQuadCount();
    const size_t keptCalls = renderer.getDrawCallCount();
    renderer.forgetKept();
    const Bitmap afresh = stage_.capture();
    EXPECT_EQ(keptQuads, renderer.getQuadCount());
    EXPECT_EQ(keptCalls, renderer.getDrawCallCount());
    ASSERT_EQ(kept.getWidth(), afresh.getWidth());
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), afresh.begin()));
  }
}

TEST_F(RenderTest, WhatMovesOnItsParentEveryFrameLeavesWhatIsKeptAroundItKeptWhileItStaysAsItIs) {
  // A card that bobs on a panel every frame, as an action moves it, beside cards that stand still; an opaque screen
  // that slides off the cards that it hid; a card that glides with a button bobbing on it, as a ship at sea does.
  // Around each the panel stays kept once it has moved unchanged for a while. A card that holds what draws in its own
  // way, or that changes within every frame, as a figure that plays does, still has the panel drawn afresh around it.
  // Every frame shows, in as many draw calls, what a frame drawn afresh shows; at rest, a single move shows too.
  struct OwnDrawing : Node {
    void draw(Renderer& renderer, const Transform& world) override {
      renderer.addQuad({}, world, Quad::fromRect({0, 0, 4, 4}, {0, 0, 1, 1}, kWhite));
    }
  };
  enum class Inside { Still, Screen, Bobbing, OwnWay, Changing };
  const struct {
    const char* name;
    Inside inside;
    bool keptAround;
  } cases[] = {{"a bobbing card", Inside::Still, true},
               {"a sliding screen", Inside::Screen, true},
               {"a gliding card with a bobbing button", Inside::Bobbing, true},
               {"a card with what draws in its own way", Inside::OwnWay, false},
               {"a card that changes within", Inside::Changing, false}};
  Renderer& renderer = director_.getRenderer();
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    scene_.removeAllChildren();
    auto* panel = put(scene_, make<CountedNode>(), {});
    std::vector<CountedSprite*> still;
    for (int card = 0; card < 3; ++card) {
      Node* holder = put(*panel, Node::create(), {20.f + static_cast<float>(card) * 40, 30});
      still.push_back(put(*holder, CountedSprite::create(kRed), {0.5f, 0.25f}));
    }
    // The screen first comes to cover all, then slides off the cards and back.
    const bool screen = test.inside == Inside::Screen;
    Node* mover = put(*panel, Node::create(), screen ? Vec2(-30, 0) : Vec2(150.3f, 40.6f));
    Node* button = nullptr;
    CountedSprite* changing = nullptr;
    if (screen) {
      put(*mover, spriteOf({200, 100, kBlue}), {100, 50});
    } else {
      put(*mover, CountedSprite::create(kGreen), {0.35f, 0.2f});
      Node* inner = mover;
      if (test.inside == Inside::Bobbing) inner = button = put(*mover, Node::create(), {2.25f, 5.5f});
      put(*inner, Label::createSystem("any", 9, "up"), {3.5f, 12.25f})->enableOutline(kBlue, 1);
      if (test.inside == Inside::OwnWay) put(*mover, make<OwnDrawing>(), {6, 2});
      if (test.inside == Inside::Changing) changing = put(*mover, CountedSprite::create(kWhite), {8.5f, 3.25f});
    }
    const Vec2 step = screen ? Vec2(30, 0) : Vec2(0, 2.37f);
    const auto move = [&](int frame) {
      const bool up = frame % 8 < 4;
      if (button) {
        // The card glides a little each frame, the button bobs on it.
        mover->setPosition(mover->getPosition() + Vec2(0.13f, 0));
        button->setPosition(button->getPosition() + (up ? step : -step));
      } else {
        mover->setPosition(mover->getPosition() + (up ? step : -step));
      }
      if (changing) changing->setOpacity(static_cast<uint8_t>(up ? 200 : 255));
    };
    const auto expectAsDrawnAfresh = [&](const std::string& when) {
      const Bitmap picture = stage_.capture();
      const size_t calls = renderer.getDrawCallCount();
      renderer.forgetKept();
      const Bitmap drawnAfresh = stage_.capture();
      EXPECT_EQ(calls, renderer.getDrawCallCount()) << when;
      ASSERT_EQ(picture.getWidth(), drawnAfresh.getWidth());
      EXPECT_TRUE(std::equal(picture.begin(), picture.end(), drawnAfresh.begin())) << when;
    };
    // Long enough for what moves, and what it moves on, to have stayed unchanged within for a while.
    int frame = 0;
    for (; frame < 70; ++frame) {
      move(frame);
      if (frame % 9 == 0) {
        expectAsDrawnAfresh("settling, at frame " + std::to_string(frame));
      } else {
        stage_.step();
      }
    }
    for (const int end = frame + 20; frame < end; ++frame) {
      move(frame);
      if (frame % 5 == 0) {
        expectAsDrawnAfresh("moving, at frame " + std::to_string(frame));
        continue;
      }
      stage_.step();
      // The first frame after one drawn afresh keeps all again.
      if (frame % 5 == 1) {
        panel->drawn = 0;
        for (CountedSprite* sprite : still) sprite->drawn = 0;
        continue;
      }
      if (test.keptAround) {
        EXPECT_EQ(panel->drawn, 0) << "the panel, at frame " << frame;
      } else {
        EXPECT_GT(std::exchange(panel->drawn, 0), 0) << "the panel, at frame " << frame;
      }
      for (CountedSprite* sprite : still) EXPECT_EQ(sprite->drawn, 0) << "a card standing still";
    }
    // Held where it started for a while, when all that is kept is drawn again, and then moving on: a screen that
    // covered all of the cards then hid them.
    mover->setPosition(screen ? Vec2() : Vec2(150.3f, 40.6f));
    stage_.step(2);
    renderer.forgetKept();
    stage_.step(3);
    for (frame = 0; frame < 3; ++frame) {
      move(frame);
      expectAsDrawnAfresh("moving on after a pause, at frame " + std::to_string(frame));
    }
    stage_.step(40);
    move(0);
    expectAsDrawnAfresh("moved once after a rest");
  }
}

TEST_F(RenderTest, WhatMovesOnItsParentForAMomentHasWhatIsAroundItDrawnAfresh) {
  // A number that flies off a figure for a third of a second, unchanged as it goes: keeping the panel around it would
  // soon be undone, so the panel is drawn afresh each frame that it moves, and each shows what a frame drawn afresh
  // does.
  auto* panel = put(scene_, make<CountedNode>(), {});
  put(*put(*panel, Node::create(), {20, 30}), CountedSprite::create(kRed), {0.5f, 0.25f});
  Node* number = put(*panel, Node::create(), {100.3f, 20.6f});
  put(*number, Label::createSystem("any", 9, "123"), {3.5f, 2.25f})->enableOutline(kBlue, 1);
  Renderer& renderer = director_.getRenderer();
  stage_.step(3);
  for (int frame = 0; frame < 20; ++frame) {
    panel->drawn = 0;
    number->setPosition(number->getPosition() + Vec2(0.7f, 1.9f));
    stage_.step();
    EXPECT_EQ(panel->drawn, 1) << "at frame " << frame;
  }
  number->setPosition(number->getPosition() + Vec2(0.7f, 1.9f));
  const Bitmap picture = stage_.capture();
  renderer.forgetKept();
  const Bitmap drawnAfresh = stage_.capture();
  ASSERT_EQ(picture.getWidth(), drawnAfresh.getWidth());
  EXPECT_TRUE(std::equal(picture.begin(), picture.end(), drawnAfresh.begin()));
}

TEST_F(RenderTest, ALayerWhoseChildrenMoveEveryFrameLeavesWhatIsAroundItKeptAndIsKeptAgainOnceTheyStop) {
  // A layer of a crowd of figures that walk every frame, each a sprite and an outlined name, reordered by their height
  // as they go,
  // beside a card that stands still on one panel. Once the layer has changed within for a while, the panel around it
  // stays kept and the layer alone is drawn afresh, showing every frame what a frame drawn afresh shows; once they
  // stop, the figures are kept with the rest again.
  auto* panel = put(scene_, make<CountedNode>(), {});
  CountedSprite* card = put(*put(*panel, Node::create(), {150, 70}), CountedSprite::create(kRed), {0.5f, 0.25f});
  Node* layer = put(*panel, Node::create(), {});
  ASSERT_TRUE(layer->drawsFromSettings());
  struct Figure {
    Node* node;
    Vec2 step;
    CountedSprite* body;
  };
  std::vector<Figure> figures;
  for (int k = 0; k < 20; ++k) {
    const float at = static_cast<float>(k);
    Node* node = put(*layer, Node::create(), {10.3f + 8.7f * at, 12.35f + 3.1f * at});
    CountedSprite* body = put(*node, k % 2 == 0 ? CountedSprite::create(kGreen) : CountedSprite::create(kBlue), {});
    put(*node, Label::createSystem("any", 9, "Walker " + std::to_string(k)), {2.5f, 12.25f})->enableOutline(kBlack, 1);
    figures.push_back({node, {k % 2 == 0 ? 0.61f : -0.43f, k % 3 == 0 ? 0.37f : -0.29f}, body});
  }
  Renderer& renderer = director_.getRenderer();
  int frame = 0;
  const auto walk = [&] {
    const bool back = frame++ % 40 >= 20;
    for (const Figure& figure : figures) {
      figure.node->setPosition(figure.node->getPosition() + (back ? -figure.step : figure.step));
      figure.node->setLocalZOrder(-static_cast<int>(figure.node->getPositionY()));
    }
  };
  const auto expectAsDrawnAfresh = [&](const std::string& when) {
    const Bitmap picture = stage_.capture();
    const size_t calls = renderer.getDrawCallCount();
    renderer.forgetKept();
    const Bitmap drawnAfresh = stage_.capture();
    EXPECT_EQ(calls, renderer.getDrawCallCount()) << when;
    ASSERT_EQ(picture.getWidth(), drawnAfresh.getWidth());
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), drawnAfresh.begin())) << when;
  };
  while (frame < 60) {
    walk();
    stage_.step();
  }
  for (int checkpoint = 0; checkpoint < 6; ++checkpoint) {
    SCOPED_TRACE(checkpoint);
    // The first frames after one drawn afresh keep what is around the layer again.
    for (int step = 0; step < 4; ++step) {
      if (step == 2) {
        panel->drawn = 0;
        card->drawn = 0;
      }
      walk();
      stage_.step();
    }
    EXPECT_EQ(panel->drawn, 0) << "the panel around the walking figures";
    EXPECT_EQ(card->drawn, 0) << "the card beside them";
    walk();
    expectAsDrawnAfresh("walking, at frame " + std::to_string(frame));
  }
  // Standing still, the figures are kept with the rest once they have stood for a while.
  stage_.step(40);
  for (const Figure& figure : figures) figure.body->drawn = 0;
  panel->drawn = 0;
  stage_.step(5);
  for (const Figure& figure : figures) EXPECT_EQ(figure.body->drawn, 0) << "a figure standing still";
  EXPECT_EQ(panel->drawn, 0);
  walk();
  expectAsDrawnAfresh("walking on after a rest");
}

TEST_F(RenderTest, OrderSetBeforeTheChildrenAreVisitedHoldsForThatFrame) {
  // As a field of figures does it: the lower a child stands, the further in front it is drawn.
  struct Field : Node {
    static Field* create() { return make<Field>(); }
    void visit(Renderer& renderer, const Transform& parent) override {
      forEachChild([](const Handle<Node>& child) { child->setLocalZOrder(-static_cast<int>(child->getPositionY())); });
      Node::visit(renderer, parent);
    }
  };
  Field* field = put(scene_, Field::create(), {});
  Sprite* red = put(*field, spriteOf({20, 20, kRed}), {40, 40});
  put(*field, spriteOf({20, 20, kGreen}), {50, 50});
  const test::Spot overlap{"overlap", {45, 45}, kRed};
  expectPixels(stage_.capture(), {overlap});
  red->setPosition(40, 60);
  expectPixels(stage_.capture(), {{"overlap", {45, 55}, kGreen}});
}

TEST_F(RenderTest, MoreQuadsThanOneCallHoldsAreAllDrawn) {
  for (int index = 0; index < 20'000; ++index)
    put(scene_, ColorLayer::create(kRed, {1, 1}), {index % 200, index / 200});
  EXPECT_TRUE(std::ranges::all_of(stage_.capture(), [](Color pixel) { return pixel == kRed; }));
}

TEST_F(RenderTest, SpritesShowTheirPictureTheRightWayRound) {
  put(scene_, spriteOf(quarters()), {20, 20});
  put(scene_, spriteOf(quarters()), {70, 20})->setFlippedX(true);
  put(scene_, spriteOf(quarters()), {120, 20})->setTextureRect({20, 0, 20, 20});
  Sprite* tiled = put(scene_, spriteOf(quarters(20)), {170, 20});
  tiled->getTexture()->setWrap(Texture::Wrap::Repeat);
  tiled->setTextureRect({0, 0, 40, 40});

  SpriteFrameCache& frames = director_.getSpriteFrameCache();
  const ValueMap turned{
      {"frame", "{{0,0},{40,40}}"}, {"rotated", true}, {"offset", "{5,0}"}, {"sourceSize", "{50,40}"}};
  frames.addFrames({{"frames", ValueMap{{"turned", turned}, {"bad", ValueMap{{"frame", "{1,2}"}}}}}},
                   Texture::create(quarters()));
  EXPECT_EQ(frames.find("bad"), nullptr);
  put(scene_, Sprite::createWithFrame(frames.find("turned")), {25, 70});

  expectPixels(stage_.capture(), {{"top left", {10, 30}, kRed},
                                  {"bottom right", {30, 10}, kWhite},
                                  {"flipped", {60, 30}, kGreen},
                                  {"part", {120, 20}, kGreen},
                                  {"beside the part", {105, 20}, kBlack},
                                  {"second tile", {175, 15}, kRed},
                                  {"trimmed margin", {5, 80}, kBlack},
                                  {"turned back, top left", {20, 80}, kGreen},
                                  {"turned back, bottom left", {20, 60}, kRed}});
}

TEST_F(RenderTest, BlendsTintsAndKeepsTexturesCurrent) {
  put(scene_, ColorLayer::create({0, 0, 200}), {});
  put(scene_, spriteOf({20, 20, kRed.withAlpha(128)}), {10, 10});
  Sprite* faded = put(scene_, spriteOf({20, 20, kWhite}), {30, 10});
  faded->setColor(kGreen);
  faded->setOpacity(64);
  put(scene_, spriteOf({20, 20, kRed.withAlpha(128)}), {50, 10})->setBlend(Blend::Additive);
  put(scene_, Sprite::createWithTexture(Texture::create({21, 21, {0x18, 0x80, 0xf9}}, PixelFormat::Rgba4444)),
      {80, 10});
  Sprite* patched = put(scene_, spriteOf({20, 20, kWhite}), {110, 10});
  put(scene_, ColorLayer::create(kRed, {20, 20}), {130, 0})->setGlobalZOrder(1);
  put(scene_, ColorLayer::create(kGreen, {20, 20}), {130, 0});
  stage_.capture();
  patched->getTexture()->update(10, 10, {99, 99, kRed});

  expectPixels(stage_.capture(), {{"translucent", {10, 10}, {128, 0, 100}},
                                  {"tinted and faded", {30, 10}, {0, 64, 150}},
                                  {"additive", {50, 10}, {128, 0, 200}},
                                  {"four bits a channel", {80, 10}, {0x11, 0x88, 0xff}},
                                  {"patch", {115, 5}, kRed},
                                  {"beside the patch", {105, 5}, kWhite},
                                  {"global z", {140, 10}, kRed}});
}

TEST_F(RenderTest, ProgressRevealsItsShare) {
  const auto addProgress = [&](Vec2 position, Progress::Type type, float percentage) {
    Progress* progress = put(scene_, Progress::create(spriteOf(quarters())), position);
    progress->setType(type);
    progress->setPercentage(percentage);
    return progress;
  };
  addProgress({20, 20}, Progress::Type::Radial, 62.5f);
  addProgress({70, 20}, Progress::Type::Radial, 25)->setReverseDirection(true);
  Progress* bar = addProgress({120, 20}, Progress::Type::Bar, 75);
  bar->setMidpoint({1, 0});
  bar->setBarChangeRate({1, 0});

  expectPixels(stage_.capture(), {{"first quarter", {38, 38}, kGreen},
                                  {"just before the hand", {8, 3}, kBlue},
                                  {"just after the hand", {3, 8}, kBlack},
                                  {"last quarter", {10, 30}, kBlack},
                                  {"reversed, shown", {60, 30}, kRed},
                                  {"reversed, hidden", {80, 30}, kBlack},
                                  {"bar", {112, 38}, kRed},
                                  {"beyond the bar", {108, 38}, kBlack}});
}

TEST_F(RenderTest, StencilsHonourAlphaAndLeaveNothingBehind) {
  Bitmap leftHalf(40, 40);
  for (int y = 0; y < 40; ++y) std::fill_n(&leftHalf.at(0, y), 20, kWhite.withAlpha(10));
  const auto addClip = [&](Node* stencil, Vec2 position, float threshold, Color color) {
    StencilClip* clip = put(scene_, StencilClip::create(stencil), position);
    clip->setAlphaThreshold(threshold);
    put(*clip, ColorLayer::create(color), -position)->setGlobalZOrder(-1);
    return clip;
  };
  addClip(spriteOf(leftHalf), {20, 20}, 0, kRed);
  addClip(spriteOf(leftHalf), {70, 20}, 1, kGreen);
  addClip(spriteOf(leftHalf), {120, 20}, 0.5f, kBlue);
  addClip(nullptr, {}, 1, kWhite);

  expectPixels(stage_.capture(), {{"alpha above 0", {10, 20}, kRed},
                                  {"alpha 0", {30, 20}, kBlack},
                                  {"no alpha test", {80, 20}, kGreen},
                                  {"alpha below the threshold", {110, 20}, kBlack}});
}

TEST_F(RenderTest, AlikeMaskedCellsShareTheirCallsAndKeepTheirPictures) {
  Bitmap leftHalf(40, 40);
  for (int y = 0; y < 40; ++y) std::fill_n(&leftHalf.at(0, y), 20, kWhite);
  Texture* half = Texture::create(std::move(leftHalf));
  Texture* frame = Texture::create(Bitmap(6, 6, kWhite));
  const Color pictures[] = {kRed, kGreen, kBlue, kWhite};
  for (int cell = 0; cell < 4; ++cell) {
    const Vec2 centre(20 + 45 * cell, 50);
    StencilClip* clip = put(scene_, StencilClip::create(Sprite::createWithTexture(half)), centre);
    clip->setAlphaThreshold(0);
    put(*clip, spriteOf(Bitmap(40, 40, pictures[cell])), {});
    put(scene_, Sprite::createWithTexture(frame), centre + Vec2(12, 0));
  }
  // Unbatched, each cell would take four calls: its stencil, its picture, the stencil's clearing and its frame.
  EXPECT_LT(countDrawCalls(), 10u);
  const Bitmap picture = stage_.capture();
  for (int cell = 0; cell < 4; ++cell) {
    SCOPED_TRACE(cell);
    const int x = 20 + 45 * cell;
    expectPixels(picture, {{"inside the stencil", {x - 10, 50}, pictures[cell]},
                           {"outside it", {x + 5, 50}, kBlack},
                           {"the frame", {x + 12, 50}, kWhite}});
  }
}

TEST_F(RenderTest, ScissorsNestInDesignPoints) {
  director_.setDesignSize({100, 50});  // two pixels a point
  RectClip* outer = put(scene_, RectClip::create({0, 0, 40, 30}), {10, 10});
  put(*put(*outer, RectClip::create({20, 10, 90, 90}), {}), ColorLayer::create(kRed), {});
  put(*put(*outer, RectClip::create({50, 0, 9, 9}), {}), ColorLayer::create(kBlue), {});
  put(*outer, ColorLayer::create(kGreen, {90, 5}), {});

  expectPixels(stage_.capture(), {{"lower left of both", {60, 40}, kRed},
                                  {"upper right of both", {99, 79}, kRed},
                                  {"left of the inner", {59, 50}, kBlack},
                                  {"above the outer", {80, 80}, kBlack},
                                  {"disjoint", {125, 25}, kBlack},
                                  {"outer again", {25, 25}, kGreen},
                                  {"still clipped", {105, 25}, kBlack}});
}

TEST_F(RenderTest, ATiltedNodeNarrowsWithDistance) {
  put(scene_, ColorLayer::create(kWhite, {100, 100}), {50, 0})->setTilt(-60);
  expectPixels(stage_.capture(), {{"on the axis", {53, 50}, kWhite},
                                  {"far, narrower", {58, 64}, kBlack},
                                  {"far", {100, 64}, kWhite},
                                  {"beyond the far edge", {100, 70}, kBlack},
                                  {"near, wider", {25, 10}, kWhite}});
}

TEST_F(RenderTest, RendersIntoATextureThatCanBeShownAndSaved) {
  Node* subject = Node::create();
  StencilClip* clip = put(*subject, StencilClip::create(ColorLayer::create(kWhite, {20, 40})), {});
  put(*clip, spriteOf(quarters()), {20, 20});
  put(*put(*subject, RectClip::create({30, 30, 10, 10}), {}), ColorLayer::create(kGreen.withAlpha(128)), {});
  RenderTexture* target = RenderTexture::create({40, 40});
  EXPECT_FALSE(target->render(*subject));
  stage_.capture();
  ASSERT_TRUE(target->render(*subject));

  ASSERT_TRUE(target->savePng(stage_.home() / "saved.png"));
  expectPixels(Bitmap::load("saved.png").value(), {{"top", {10, 30}, kRed},
                                                   {"masked", {30, 10}, Color::kTransparent},
                                                   {"translucent", {35, 35}, kGreen.withAlpha(128)}});
  put(scene_, Sprite::createWithTexture(target->getTexture()), {20, 20});
  expectPixels(stage_.capture(), {{"shown, top", {10, 30}, kRed}, {"shown, bottom", {10, 10}, kBlue}});
}

TEST_F(RenderTest, PicturesOutliveTheirContextAndTheirNode) {
  savePicture("a.png");
  put(scene_, Sprite::create("a.png"), {20, 20});
  stage_.capture();
  director_.setWindow(nullptr);
  expectPixels(stage_.capture(), {{"in a new window", {10, 30}, kRed}});

  struct Sweeper : Node {
    void draw(Renderer&, const Transform&) override {
      getParent()->removeAllChildren();
      Director::getInstance().getTextureCache().clear();
    }
  };
  scene_.addChild(make<Sweeper>());
  Object::drainPool();
  expectPixels(stage_.capture(), {{"removed in the pass that drew it", {10, 30}, kRed}});
}

TEST_F(RenderTest, BadPicturesAndShadersAreLoggedAndHarmless) {
  savePicture("good.png");
  stage_.home().write("cut.png", Files::getInstance().read("good.png")->substr(0, 60));
  stage_.home().write("text.png", "not a picture");
  stage_.home().write("cut.jpg", "\xff\xd8\xff\xe0");
  stage_.home().write("empty.png", "");
  stage_.expectMissing("absent");
  for (const char* name : {"cut.png", "text.png", "cut.jpg", "empty.png", "absent.png"}) {
    EXPECT_EQ(Sprite::create(name), nullptr) << name;
    EXPECT_TRUE(stage_.log().contains(name)) << name;
  }
  EXPECT_EQ(Shader::createFromFiles("absent.vsh", "absent.fsh"), nullptr);

  Sprite* emptied = put(scene_, Sprite::create("good.png"), {70, 20});
  emptied->setTexture("absent.png");
  EXPECT_EQ(emptied->getContentSize(), Size());
  put(scene_, Sprite::create("good.png"), {20, 20})
      ->setShader(Shader::createFromText(Shader::kStandardVertexText, "nonsense"));
  expectPixels(stage_.capture(), {{"broken shader", {10, 30}, kRed}, {"emptied", {60, 30}, kBlack}});
  EXPECT_TRUE(stage_.log().contains("shader does not compile"));
}

// A picture as long on a side as the limit still decodes, one a pixel longer is refused before it is decoded, whether
// PNG or JPEG, and so is one of another size than its reader asks for. The limit is 4096, or the renderer's largest
// texture when that is smaller, which each new context tells.
TEST_F(RenderTest, APictureAsLongAsTheLimitDecodesAndOnePixelLongerIsRefused) {
  stage_.capture();
  // The software renderer of the tests takes larger textures.
  ASSERT_EQ(Bitmap::getLongestSide(), Bitmap::kLongestSide);

  const auto save = [&](int width, int height, bool jpeg) {
    const Bitmap picture(width, height, kBlue);
    std::string name = std::to_string(width) + "x" + std::to_string(height) + (jpeg ? ".jpg" : ".png");
    if (!jpeg) {
      EXPECT_TRUE(picture.savePng(stage_.home() / name));
      return name;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(picture.begin()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    EXPECT_EQ(IMG_SaveJPG(surface, (stage_.home() / name).c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    return name;
  };
  const auto expectLimit = [&](int longest) {
    SCOPED_TRACE(longest);
    EXPECT_EQ(Bitmap::getLongestSide(), longest);
    struct Case {
      int width;
      int height;
      bool decodes;
    };
    for (const bool jpeg : {false, true}) {
      for (const Case& picture :
           {Case{longest, 2, true}, Case{2, longest, true}, Case{longest + 1, 2, false}, Case{2, longest + 1, false}}) {
        const std::string name = save(picture.width, picture.height, jpeg);
        stage_.log().clear();
        const std::optional<Bitmap> decoded = Bitmap::load(name);
        ASSERT_EQ(decoded.has_value(), picture.decodes) << name;
        if (decoded) {
          EXPECT_EQ(decoded->getWidth(), picture.width) << name;
          EXPECT_EQ(decoded->getHeight(), picture.height) << name;
        } else {
          EXPECT_TRUE(stage_.log().contains(name)) << name;
          EXPECT_EQ(Sprite::create(name), nullptr) << name;
          EXPECT_EQ(textures_.find(name), nullptr) << name;
        }
      }
    }
  };
  expectLimit(Bitmap::kLongestSide);
  Bitmap::setRendererLargestSide(64);
  expectLimit(64);

  const std::string wide = save(64, 2, false);
  EXPECT_TRUE(Bitmap::load(wide, PixelSize{64, 2}));
  stage_.log().clear();
  EXPECT_FALSE(Bitmap::load(wide, PixelSize{2, 64}));
  EXPECT_TRUE(stage_.log().contains(wide));
  EXPECT_EQ(textures_.load(wide, PixelSize{2, 64}), nullptr);
  EXPECT_EQ(textures_.find(wide), nullptr);
  Texture* loaded = textures_.load(wide, PixelSize{64, 2});
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(textures_.load(wide, PixelSize{64, 3}), nullptr);  // one that is cached answers as the file would
  EXPECT_EQ(textures_.load(wide), loaded);

  director_.setWindow(nullptr);
  stage_.capture();
  EXPECT_EQ(Bitmap::getLongestSide(), Bitmap::kLongestSide);
}

// A header is read as the decoder reads it, from bytes that may be cut short or made up anywhere: a side past what
// an int holds counts as too long, and what the decoder would not take, or would step over, names no size.
TEST(PictureHeaders, AreReadAsTheDecoderReadsThemAndNameNoSizeWhenMalformed) {
  using namespace std::string_literals;
  const std::string png = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR"s;
  const std::string start = "\xff\xd8"s;
  const std::string app = "\xff\xe0\0\x06JFIF"s;
  const auto frame = [](char high, char low) { return "\xff\xc0\0\x0b\x08\0\x20"s + high + low + "\x01\x11\0"s; };
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<PixelSize> size;
  };
  const Case cases[] = {
      {"a PNG", png + "\0\0\x01\0\0\0\0\x20"s, PixelSize{256, 32}},
      {"a PNG wider than an int", png + "\xff\xff\xff\xff\0\0\0\x20"s, PixelSize{INT_MAX, 32}},
      {"a PNG of no width", png + "\0\0\0\0\0\0\0\x20"s, std::nullopt},
      {"a PNG cut in its header", png + "\0\0\x01"s, std::nullopt},
      {"a PNG whose first chunk is another", "\x89PNG\r\n\x1a\n\0\0\0\x0dtEXt\0\0\x01\0\0\0\0\x20"s, std::nullopt},
      {"a JPEG", start + app + frame('\x01', '\0'), PixelSize{256, 32}},
      {"a JPEG with fill bytes", start + "\xff\xff"s + app + frame('\x01', '\0'), PixelSize{256, 32}},
      {"a JPEG with a stray byte", start + app + "\x00"s + frame('\x01', '\0'), std::nullopt},
      {"a JPEG whose segment runs past its end", start + "\xff\xe0\x40\0JFIF"s, std::nullopt},
      {"a JPEG cut in its frame", start + app + frame('\x01', '\0').substr(0, 8), std::nullopt},
      {"a JPEG whose scan comes first", start + "\xff\xda\0\x02"s + frame('\x01', '\0'), std::nullopt},
      {"a JPEG of no width", start + frame('\0', '\0'), std::nullopt},
      {"neither", "GIF89a"s, std::nullopt},
  };
  for (const Case& header : cases) EXPECT_EQ(Bitmap::measure(header.bytes), header.size) << header.what;
}

TEST_F(RenderTest, PixelsDecodedElsewhereJoinTheCacheUnderTheirFile) {
  savePicture("decoded.png");
  savePicture("cached.png");
  Texture* cached = textures_.load("cached.png");

  Texture::setDefaultPixelFormat(PixelFormat::Rgba4444);
  Texture* decoded = textures_.add("decoded.png", quarters(8));
  Texture::setDefaultPixelFormat(PixelFormat::Rgba8888);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(textures_.find("decoded.png"), decoded);
  EXPECT_EQ(textures_.load("decoded.png"), decoded);
  EXPECT_EQ(decoded->getPixelFormat(), PixelFormat::Rgba4444);
  EXPECT_EQ(decoded->getWidth(), 8);

  EXPECT_EQ(textures_.add("cached.png", quarters(8)), cached);  // what the file gave stays
  savePicture("undecodable.png");
  EXPECT_EQ(textures_.add("undecodable.png", std::nullopt), nullptr);
  EXPECT_EQ(textures_.find("undecodable.png"), nullptr);
}

TEST_F(RenderTest, AsynchronousLoadsAlwaysAnswerLaterAndInOrder) {
  savePicture("cached.png");
  savePicture("new.png");
  stage_.expectMissing("absent.png");
  Texture* cached = textures_.load("cached.png");
  std::vector<Texture*> answers;
  Texture::setDefaultPixelFormat(PixelFormat::Rgba4444);
  for (const char* name : {"new.png", "absent.png", "cached.png", "new.png"}) {
    textures_.loadAsync(name, [&](Texture* texture) { answers.push_back(texture); });
  }
  Texture::setDefaultPixelFormat(PixelFormat::Rgba8888);
  EXPECT_TRUE(answers.empty());
  stage_.step();
  Texture* loaded = textures_.find("new.png");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->getPixelFormat(), PixelFormat::Rgba4444);
  EXPECT_THAT(answers, testing::ElementsAre(loaded, nullptr, cached, loaded));

  put(scene_, Sprite::createWithTexture(loaded), {});
  textures_.removeUnused();
  EXPECT_EQ(textures_.find("cached.png"), nullptr);
  EXPECT_EQ(textures_.find("new.png"), loaded);

  // The few kept lately stay through it, the oldest leaving first, until they are let go.
  textures_.keepRecent(textures_.find("new.png"));
  for (size_t other = 0; other < TextureCache::kKeptTextures; ++other) {
    const std::string name = "other" + std::to_string(other) + ".png";
    savePicture(name);
    textures_.keepRecent(textures_.load(name));
  }
  textures_.keepRecent(textures_.find("other0.png"));  // kept again: now the newest
  scene_.removeAllChildren();
  stage_.step();
  textures_.removeUnused();
  EXPECT_EQ(textures_.find("new.png"), nullptr);
  EXPECT_NE(textures_.find("other0.png"), nullptr);
  EXPECT_NE(textures_.find("other1.png"), nullptr);
  textures_.releaseKept();
  textures_.removeUnused();
  EXPECT_EQ(textures_.find("other0.png"), nullptr);

  textures_.loadAsync("cached.png", [](Texture*) { ADD_FAILURE() << "an abandoned load answered"; });
  textures_.waitForLoads();
  textures_.clear();
  stage_.step();
}

}  // namespace
}  // namespace engine
