#include "app/FloatingWindowsUi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A stacking of windows at the root, bottom-most first: "F0", "F1" floating
// windows, "D0", "D1" document windows, anything else another program's.
using Stack = std::vector<std::string>;

QVector<int> placesOf(const Stack& stack, char kind, int count)
{
    QVector<int> places(count, -1);
    for (int i = 0; i < int(stack.size()); ++i)
        if (stack[size_t(i)].size() == 2 && stack[size_t(i)][0] == kind)
            places[stack[size_t(i)][1] - '0'] = i;
    return places;
}

// What the X server makes of the restack: each floating window given goes
// right above the top-most document window, in turn.
Stack restacked(Stack stack, const QVector<int>& floating, int documents)
{
    const QVector<int> docs = placesOf(stack, 'D', documents);
    const std::string top = "D" + std::to_string(int(std::max_element(docs.begin(), docs.end()) - docs.begin()));
    for (const int f : floating) {
        const std::string name = "F" + std::to_string(f);
        stack.erase(std::find(stack.begin(), stack.end(), name));
        stack.insert(std::find(stack.begin(), stack.end(), top) + 1, name);
    }
    return stack;
}

struct RestackCase {
    const char* name;
    Stack before;
    int floating;
    int documents;
    bool restacks;
    Stack after;  // when it restacks
};

void PrintTo(const RestackCase& c, std::ostream* os) { *os << c.name; }

class FloatingRestack : public ::testing::TestWithParam<RestackCase> {};

} // namespace

// Only a document window above a floating one restacks them: all of them
// go right above the top-most document window, keeping their order and
// staying under whatever another program put above it. Once done, the
// same rule finds nothing more to do: a restack never provokes another.
TEST_P(FloatingRestack, PutsThemRightAboveTheTopDocumentOnce)
{
    const RestackCase& c = GetParam();
    const QVector<int> restack =
        floatingWindowsToRestack(placesOf(c.before, 'F', c.floating), placesOf(c.before, 'D', c.documents));
    EXPECT_EQ(!restack.isEmpty(), c.restacks);
    if (!c.restacks)
        return;
    const Stack after = restacked(c.before, restack, c.documents);
    EXPECT_EQ(after, c.after);
    EXPECT_TRUE(floatingWindowsToRestack(placesOf(after, 'F', c.floating), placesOf(after, 'D', c.documents))
                    .isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Stackings, FloatingRestack,
    ::testing::Values(
        RestackCase{"AlreadyAbove", {"D0", "D1", "F0", "F1"}, 2, 2, false, {}},
        RestackCase{"AboveWithAnotherProgramBetween", {"D0", "XT", "F1", "F0"}, 2, 1, false, {}},
        RestackCase{"EditorClickedOverBoth", {"F0", "F1", "D0"}, 2, 1, true, {"D0", "F0", "F1"}},
        RestackCase{"OneCovered", {"D1", "F1", "D0", "F0"}, 2, 2, true, {"D1", "D0", "F1", "F0"}},
        RestackCase{"UnderAnotherProgramItStays",
                    {"F0", "F1", "D0", "XT"}, 2, 1, true, {"D0", "F0", "F1", "XT"}},
        RestackCase{"AHiddenOneIsLeft", {"F0", "D0"}, 2, 1, true, {"D0", "F0"}},
        RestackCase{"NoDocumentWindow", {"F0", "F1", "XT"}, 2, 0, false, {}}),
    [](const ::testing::TestParamInfo<RestackCase>& i) { return std::string(i.param.name); });

namespace {

// The windows at the root that moved since the last look (frames 1 and 2
// hold the floating windows, 10 and up document windows, 50 another
// program's window), and whether that was the user.
struct MovedCase {
    const char* name;
    QVector<quintptr> moved;
    bool byTheUser;
};

void PrintTo(const MovedCase& c, std::ostream* os) { *os << c.name; }

class FloatingMovedTest : public ::testing::TestWithParam<MovedCase> {};

} // namespace

// A user who raises an editor window, again and again and however fast, or
// opens a new one, is followed each time; a window manager that answers the
// restack by moving the floating windows back is not answered in turn, so
// the two never restack against each other.
TEST_P(FloatingMovedTest, TellTheUsersRaisesFromTheWindowManagersAnswer)
{
    const QVector<quintptr> floating = {1, 2};
    EXPECT_EQ(movedByTheUser(GetParam().moved, floating), GetParam().byTheUser);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, FloatingMovedTest,
    ::testing::Values(MovedCase{"AnEditorRaised", {10}, true},
                      MovedCase{"ANewEditorShown", {11}, true},
                      MovedCase{"AnotherProgramsWindowRaised", {50}, true},
                      MovedCase{"TheFloatingWindowsPutAbove", {2, 1}, false},
                      MovedCase{"TheFloatingWindowsPutBackBelow", {1}, false},
                      MovedCase{"AnEditorRaisedWhileTheyMoved", {1, 10, 2}, true},
                      MovedCase{"Nothing", {}, false}),
    [](const ::testing::TestParamInfo<MovedCase>& i) { return std::string(i.param.name); });
