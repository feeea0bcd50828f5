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

// One look at the stacking that would restack the floating windows: the
// program's windows bottom-most first (1, 2 floating, 10 and up document
// windows), when, and whether they are put above again.
struct Look {
    QVector<quintptr> stacking;
    qint64 at;
    bool restacks;
    bool userActedBefore = false;
};

struct AnswersCase {
    const char* name;
    std::vector<Look> looks;
};

void PrintTo(const AnswersCase& c, std::ostream* os) { *os << c.name; }

class FloatingRestackAnswersTest : public ::testing::TestWithParam<AnswersCase> {};

} // namespace

// A window manager that puts the floating windows back below each time is
// left alone after a few tries, until the user activates a window; a user
// who raises an editor window again, or a new editor window that comes
// where a closed one stood, is no such answer.
TEST_P(FloatingRestackAnswersTest, TellTheWindowManagersAnswerFromTheUser)
{
    FloatingRestackAnswers answers;
    const std::vector<Look>& looks = GetParam().looks;
    for (size_t i = 0; i < looks.size(); ++i) {
        if (looks[i].userActedBefore)
            answers.userActed();
        EXPECT_EQ(answers.restackNow(looks[i].stacking, looks[i].at), looks[i].restacks) << "look " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, FloatingRestackAnswersTest,
    ::testing::Values(
        AnswersCase{"ANewEditorWhereTheClosedOneStood",
                    {{{1, 2, 10}, 5000, true}, {{1, 2, 11}, 5400, true}}},
        AnswersCase{"AnEditorRaisedTwiceInASecond",
                    {{{1, 2, 10}, 5000, true}, {{1, 2, 10}, 5300, true}}},
        AnswersCase{"TheSameStackingLater", {{{1, 2, 10}, 5000, true}, {{1, 2, 10}, 7000, true},
                                             {{1, 2, 10}, 9000, true}, {{1, 2, 10}, 11000, true}}},
        AnswersCase{"AWindowManagerThatPutsThemBack",
                    {{{1, 2, 10}, 5000, true},
                     {{1, 2, 10}, 5020, true},
                     {{1, 2, 10}, 5040, true},
                     {{1, 2, 10}, 5060, false},
                     {{1, 2, 10}, 9000, false},
                     {{1, 2, 10}, 9100, true, true}}}),
    [](const ::testing::TestParamInfo<AnswersCase>& i) { return std::string(i.param.name); });
