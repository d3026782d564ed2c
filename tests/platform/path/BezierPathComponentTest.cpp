/*
 * Checks that a component's path follows its control points whichever way they arrive: through the
 * setter, through the field list, or by instantiating a copy of the object. Each test sets points
 * on a straight line, so the expected length is plain subtraction, and allows an error of a
 * thousandth of it. The last test feeds in too few points and looks at the log instead.
 */
#include "platform/path/BezierPathComponent.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace scurry {
namespace {

// Writes a list of control points into the field named "controlPoints", as the data loader does.
class ControlPointWriter : public FieldVisitor {
  public:
    explicit ControlPointWriter(std::vector<Vec3> controlPoints)
        : points(std::move(controlPoints)) {}
    // Sizes the list first, since the element pointers are only good for slots that exist, then
    // overwrites each slot in place. The cast holds only while the list's elements are Vec3.
    void Field(std::string_view name, const FieldRef& field) override {
        if (name != "controlPoints" || field.kind != FieldKind::List) return;
        field.List().resize(field.value, points.size());
        for (std::size_t i = 0; i < points.size(); ++i)
            *static_cast<Vec3*>(field.List().element(field.value, i).value) = points[i];
        found = true;
    }
    std::vector<Vec3> points;
    bool found = false;
};

class BezierPathComponentTest : public ::testing::Test {
  protected:
    // Declared first because the two references below are initialised from it, in this order.
    World world;
    GameObject& lane = world.ActiveScene().CreateObject("Road Car n°1");
    BezierPathComponent& component = lane.AddComponent<BezierPathComponent>();
};

TEST_F(BezierPathComponentTest, ControlPointsSetAtRunTimeRebuildThePath) {
    component.SetControlPoints({{0, 0, 10}, {0, 0, 0}, {0, 0, -10}});
    EXPECT_NEAR(component.Path().Length(), 20.0f, 0.02f);
    // A shorter second list: a path left over from the first call would still measure 20.
    component.SetControlPoints({{0, 0, 0}, {0, 0, 4}});
    EXPECT_NEAR(component.Path().Length(), 4.0f, 0.004f);
}

TEST_F(BezierPathComponentTest, ControlPointsWrittenThroughTheFieldListReachThePath) {
    // Gives the component a path of length 1 beforehand, so a path not rebuilt after the write
    // shows up as 1 instead of 9.
    component.SetControlPoints({{0, 0, 0}, {0, 0, 1}});
    ControlPointWriter writer({{5, 0, 0}, {5, 0, 3}, {5, 0, 9}});
    component.Fields(writer);
    ASSERT_TRUE(writer.found);
    EXPECT_NEAR(component.Path().Length(), 9.0f, 0.009f);
    EXPECT_EQ(component.Path().PointAtFraction(0.0f, EndOfPathInstruction::Stop), Vec3(5, 0, 0));
}

TEST_F(BezierPathComponentTest, TemplateCopiesCarryTheControlPoints) {
    component.SetControlPoints({{1, 0, 0}, {1, 0, 6}});
    GameObject& copy = world.ActiveScene().Instantiate(lane);
    auto* copied = copy.GetComponent<BezierPathComponent>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->ControlPoints(), component.ControlPoints());
    EXPECT_NEAR(copied->Path().Length(), 6.0f, 0.006f);
}

TEST_F(BezierPathComponentTest, PointsThatMakeNoPathAreReportedWithTheObjectName) {
    LogCapture log;
    component.SetControlPoints({{2, 0, 2}});
    EXPECT_TRUE(log.Contains("Road Car n°1"));
    EXPECT_TRUE(log.Contains("at least two distinct control points"));
    EXPECT_EQ(component.Path().Length(), 0.0f);
    // Counted last, after the Path() call above has had its chance to log.
    EXPECT_EQ(log.Lines().size(), 1u);  // queries do not report it again
}

}  // namespace
}  // namespace scurry
