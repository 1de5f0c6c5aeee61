/*
 * Checks the node tree from the outside: lookup and removal of children, drawing order,
 * transforms, cascading of opacity and colour, camera masks and the running state. Drawing order
 * is seen through a node that writes its name to a shared list when the renderer's walk reaches
 * it, so those cases need a running scene and a step. The others read the nodes directly, since
 * changes to them show at once without a frame.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "support/SceneFixture.h"

namespace engine {
namespace {

// Records the order in which nodes are drawn.
class RecordingNode : public Node {
 public:
  // A failed init is reported with EXPECT_TRUE, since the ASSERT macros return void and cannot
  // stand in a function that returns a value. The node is autoreleased, so a caller who wants to
  // keep it must add it to a parent or retain it.
  static RecordingNode* create(std::vector<std::string>* log, const std::string& label) {
    auto* node = new RecordingNode();
    EXPECT_TRUE(node->init());
    node->log = log;
    node->setName(label);
    node->autorelease();
    return node;
  }
  void draw(Renderer&, const AffineTransform&) override { log->push_back(getName()); }

 private:
  // Not owned: the list belongs to the test and must outlive every frame that draws the node.
  std::vector<std::string>* log = nullptr;
};

class NodeTest : public SceneFixture {};

TEST_F(NodeTest, ChildrenAreFoundByTagAndNameAndRemovedFromTheirParent) {
  Node* parent = Node::create();
  Node* tagged = Node::create();
  Node* named = Node::create();
  // An int as the third argument sets the tag, a string sets the name; the second is the z-order
  // in both.
  parent->addChild(tagged, 3, 42);
  parent->addChild(named, 0, "hudLayer");
  EXPECT_EQ(parent->getChildByTag(42), tagged);
  EXPECT_EQ(parent->getChildByName("hudLayer"), named);
  EXPECT_EQ(parent->getChildByName("missing"), nullptr);
  EXPECT_EQ(tagged->getLocalZOrder(), 3);
  EXPECT_EQ(named->getParent(), parent);

  named->removeFromParent();
  EXPECT_EQ(parent->getChildrenCount(), 1u);
  EXPECT_EQ(named->getParent(), nullptr);
  parent->removeAllChildren();
  EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, ChildrenDrawInZOrderThenArrivalWithNegativeOnesBehindTheParent) {
  std::vector<std::string> drawn;
  Scene* scene = runScene();
  RecordingNode* parent = RecordingNode::create(&drawn, "parent");
  scene->addChild(parent);
  // The children arrive out of order, so the sort has work to do: -2 goes before the parent
  // itself, 0 and above after it, and the three at 1 keep their order of arrival.
  parent->addChild(RecordingNode::create(&drawn, "front-a"), 1);
  parent->addChild(RecordingNode::create(&drawn, "behind"), -2);
  parent->addChild(RecordingNode::create(&drawn, "zero"), 0);
  parent->addChild(RecordingNode::create(&drawn, "front-b"), 1);
  RecordingNode* moved = RecordingNode::create(&drawn, "moved");
  parent->addChild(moved, 1);
  step(1.0f / 60);
  EXPECT_EQ(drawn, (std::vector<std::string>{"behind", "parent", "zero", "front-a", "front-b", "moved"}));

  // Changing the z-order counts as a new arrival: among equals it now comes last.
  drawn.clear();
  // Going from 1 to 0 puts it behind "zero", which was there first, and ahead of both front nodes.
  moved->setLocalZOrder(0);
  step(1.0f / 60);
  EXPECT_EQ(drawn, (std::vector<std::string>{"behind", "parent", "zero", "moved", "front-a", "front-b"}));
}

TEST_F(NodeTest, InvisibleNodesAreSkippedWithTheirSubtree) {
  std::vector<std::string> drawn;
  Scene* scene = runScene();
  RecordingNode* parent = RecordingNode::create(&drawn, "parent");
  parent->addChild(RecordingNode::create(&drawn, "child"));
  scene->addChild(parent);
  parent->setVisible(false);
  step(1.0f / 60);
  EXPECT_TRUE(drawn.empty());
}

TEST_F(NodeTest, TransformsPlaceTheAnchorAtThePositionAndRotateClockwise) {
  Node* parent = Node::create();
  parent->setPosition(100, 50);
  Node* child = Node::create();
  child->setContentSize(Size(40, 20));
  child->setAnchorPoint(Vec2(0.5f, 0.5f));
  child->setPosition(10, 10);
  parent->addChild(child);

  // The anchor (centre) sits at the position.
  EXPECT_EQ(child->convertToWorldSpace(Vec2(20, 10)), Vec2(110, 60));
  // The AR form measures from the anchor, the plain form above from the lower-left corner, so (0,
  // 0) here and (20, 10) there are the same point: (100, 50) + (10, 10).
  EXPECT_EQ(child->convertToWorldSpaceAR(Vec2::ZERO), Vec2(110, 60));
  // The box is in the parent's space, so the parent's position is left out: 10 - 40 / 2 = -10 and
  // 10 - 20 / 2 = 0.
  EXPECT_EQ(child->getBoundingBox(), Rect(-10, 0, 40, 20));

  // 90° clockwise: the node's x axis points down the screen.
  child->setRotation(90);
  // Ten units along the node's x axis become ten units down, from (110, 60) to (110, 50).
  Vec2 rightOfCentre = child->convertToWorldSpaceAR(Vec2(10, 0));
  EXPECT_NEAR(rightOfCentre.x, 110, 1e-4);
  EXPECT_NEAR(rightOfCentre.y, 50, 1e-4);

  // The rotation is undone first so that the scale is checked alone.
  child->setRotation(0);
  child->setScale(2, 3);
  // Scaling works outwards from the anchor: 110 + 1 × 2 = 112 and 60 + 1 × 3 = 63.
  EXPECT_EQ(child->convertToWorldSpaceAR(Vec2(1, 1)), Vec2(112, 63));
  Vec2 back = child->convertToNodeSpace(Vec2(112, 63));
  // The way back gives the corner-based point: (1, 1) from the anchor is (20 + 1, 10 + 1).
  EXPECT_NEAR(back.x, 21, 1e-4);
  EXPECT_NEAR(back.y, 11, 1e-4);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhereEnabled) {
  Node* parent = Node::create();
  Node* child = Node::create();
  Node* grandchild = Node::create();
  parent->addChild(child);
  child->addChild(grandchild);
  parent->setOpacity(128);
  EXPECT_EQ(child->getDisplayedOpacity(), 255);

  // Switching the cascade on passes the opacity set earlier down at once; it need not be set
  // again.
  parent->setCascadeOpacityEnabled(true);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // the child does not cascade
  child->setCascadeOpacityEnabled(true);
  child->setOpacity(128);
  // The displayed value multiplies down the chain: 128 × 128 / 255 is about 64.
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);

  parent->setCascadeColorEnabled(true);
  parent->setColor(Color3B(255, 0, 0));
  EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 0));
  // The cascade changes only what is displayed; the child's own colour stays as it was set.
  EXPECT_EQ(child->getColor(), Color3B::WHITE);

  // A child added later takes the cascaded values at once.
  Node* late = Node::create();
  parent->addChild(late);
  EXPECT_EQ(late->getDisplayedOpacity(), 128);
  EXPECT_EQ(late->getDisplayedColor(), Color3B(255, 0, 0));
}

TEST_F(NodeTest, CameraMaskReachesChildrenOnlyWhenAsked) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  // False keeps the change to the node itself, so the child still has the default mask 1. Without
  // the argument the call below reaches the children too.
  parent->setCameraMask(2, false);
  EXPECT_EQ(child->getCameraMask(), 1);
  parent->setCameraMask(2);
  EXPECT_EQ(child->getCameraMask(), 2);
}

TEST_F(NodeTest, NodesRunWhileInTheRunningScene) {
  Scene* scene = runScene();
  Node* outside = Node::create();
  Node* inner = Node::create();
  outside->addChild(inner);
  EXPECT_FALSE(inner->isRunning());
  scene->addChild(outside);
  EXPECT_TRUE(outside->isRunning());
  EXPECT_TRUE(inner->isRunning());
  // Leaving the scene ends the running state for the whole subtree even when cleanup is not asked
  // for.
  outside->removeFromParentAndCleanup(false);
  EXPECT_FALSE(inner->isRunning());
}

}  // namespace
}  // namespace engine
