#include "app/FloatingWindowsUi.h"
#include "app/X11WindowsUi.h"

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

// The changes of the frames of the program's document windows that the X
// server tells of, in turn: the frame, where it stands then, the window
// right below it (0: the bottom of the screen), and whether it was a
// restack.
struct Notice {
    quintptr frame;
    QRect bounds;
    quintptr below;
    bool restacked;
};

struct NoticesCase {
    const char* name;
    std::vector<Notice> notices;
};

void PrintTo(const NoticesCase& c, std::ostream* os) { *os << c.name; }

class RestackNoticesTest : public ::testing::TestWithParam<NoticesCase> {};

const QRect At(100, 100, 400, 300);
const QRect Moved(120, 110, 400, 300);
const QRect Resized(100, 100, 500, 300);

} // namespace

// A document window raised over the others is a restack each time, also
// when it ends right above the same window as before (other windows moved
// meanwhile); moved across the screen (a drag sends a change at every
// motion) or resized, it is none, so the program does nothing while the
// user drags. A frame first heard of counts as shown anew.
TEST_P(RestackNoticesTest, TellRestacksFromMoves)
{
    X11Windows::RestackNotices notices;
    int i = 0;
    for (const Notice& n : GetParam().notices) {
        SCOPED_TRACE(i++);
        EXPECT_EQ(notices.configured(n.frame, n.bounds, n.below), n.restacked);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, RestackNoticesTest,
    ::testing::Values(
        NoticesCase{"FirstNoticeOfAFrame", {{10, At, 50, true}}},
        NoticesCase{"DraggedAcrossTheScreen", {{10, At, 50, true}, {10, Moved, 50, false}, {10, At, 50, false}}},
        NoticesCase{"Resized", {{10, At, 50, true}, {10, Resized, 50, false}}},
        NoticesCase{"RaisedOverAnotherWindowThenMoved", {{10, At, 50, true}, {10, At, 60, true}, {10, Moved, 60, false}}},
        NoticesCase{"RaisedAgainAboveTheSameWindow", {{10, At, 50, true}, {10, At, 50, true}, {10, At, 50, true}}},
        NoticesCase{"MovedAndRaisedAtOnce", {{10, At, 50, true}, {10, Moved, 60, true}}},
        NoticesCase{"TwoFramesKeptApart",
                    {{10, At, 50, true}, {11, Moved, 50, true}, {10, Moved, 50, false}, {11, Moved, 10, true}}},
        NoticesCase{"LoweredToTheBottom", {{10, At, 50, true}, {10, At, 0, true}}}),
    [](const ::testing::TestParamInfo<NoticesCase>& i) { return std::string(i.param.name); });

// A frame the window manager gave up and made anew may come back with the
// same number: its first notice then counts again.
TEST(RestackNoticesTest, AFrameForgottenCountsAnewWhenItComesBack)
{
    X11Windows::RestackNotices notices;
    EXPECT_TRUE(notices.configured(10, At, 50));
    EXPECT_FALSE(notices.configured(10, Moved, 50));
    notices.forget(10);
    EXPECT_TRUE(notices.configured(10, At, 50));
}

// The user raising windows at a human pace is followed every time, also
// with the second raise fluxbox makes of each; a window manager that
// answers each restack at once is left to it after a few rounds, and once
// it has stopped the next raise is followed again.
TEST(RestackRoundsTest, FollowsTheUserAndLeavesAWindowManagerThatAnswersEveryRestack)
{
    RestackRounds rounds;
    // Two rounds a raise, a raise every 600 ms, for a minute.
    for (qint64 t = 0; t < 60000; t += 600) {
        EXPECT_TRUE(rounds.mayRestack(t)) << t;
        EXPECT_TRUE(rounds.mayRestack(t + 250)) << t + 250;
    }

    // The window manager raises the document window again 40 ms after each
    // restack, until the program leaves it.
    RestackRounds pingPong;
    qint64 t = 100000;
    int followed = 0;
    while (followed < 100 && pingPong.mayRestack(t)) {
        ++followed;
        t += 40;
    }
    EXPECT_EQ(followed, RestackRounds::Most);
    EXPECT_TRUE(pingPong.mayRestack(t + RestackRounds::Milliseconds));
}
