#include "transforms/ShadowSetFixture.h"

#include <functional>

// The picture range rule and its progress, through every operation that
// takes a first and a last slot.

namespace {

struct RangeOperation {
    const char* name;
    const char* title;
    std::function<void(VehicleGraphicClass&, int, int)> run;
};

void PrintTo(const RangeOperation& op, std::ostream* os) { *os << op.name; }

struct RangeCase {
    int picCount;
    int first;
    int last;
    int visitedFirst;  // slots visitedFirst..visitedLast; none when last < first
    int visitedLast;
    bool progress;     // a progress window with maximum visitedLast - visitedFirst
};

const RangeCase RangeCases[] = {
    {10, 0, 10, 0, 9, true},      // the callers pass PicCount as last
    {10, -1, -1, 0, 9, true},
    {10, -3, 4, 0, 4, true},
    {10, 6, -1, 6, 6, false},
    {10, 4, 4, 4, 4, false},
    {10, 2, 500, 2, 9, true},
    {10, 8, 3, 8, 3, true},       // nothing visited, the window opens and closes
    {10, 12, 15, 12, 9, true},
    {1, 0, 1, 0, 0, false},
    {0, 0, 0, 0, -1, true},
    {200, -1, -1, 0, 128, true},  // never past the last slot
};

class PictureRange : public ShadowSetTest, public ::testing::WithParamInterface<RangeOperation> {};

} // namespace

TEST_P(PictureRange, VisitsTheSlotsOfTheRuleWithItsProgress)
{
    const RangeOperation& op = GetParam();
    for (const RangeCase& c : RangeCases) {
        SCOPED_TRACE(testing::Message() << "PicCount " << c.picCount << " (" << c.first << ", " << c.last << ")");
        ui->progress.clear();
        // Every slot holds a picture but slot 3, which is still visited.
        for (int i = 0; i < VG::SlotCount; ++i)
            g.Pic[size_t(i)] = i == 3 ? nullptr : picture(3, 2, 0x0000, 0, 0, tagOf(i));
        g.PicCount = c.picCount;
        const auto before = g.Pic;

        op.run(g, c.first, c.last);

        std::vector<int> expected;
        for (int i = c.visitedFirst; i <= c.visitedLast; ++i)
            if (i != 3)
                expected.push_back(i);
        EXPECT_EQ(changedSlots(before), expected);
        EXPECT_EQ(g.Pic[3], nullptr);
        const QStringList log = c.progress ? progressOf(QString::fromLatin1(op.title), c.visitedLast - c.visitedFirst,
                                                        0, c.visitedLast - c.visitedFirst)
                                           : QStringList{};
        EXPECT_EQ(progressLog(), log);
        EXPECT_EQ(g.PicCount, c.picCount);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Operations, PictureRange,
    ::testing::Values(
        RangeOperation{"ClearPic", "Clearing...", [](VehicleGraphicClass& g, int f, int l) { g.ClearPic(f, l); }},
        RangeOperation{"SetSolidColorToShadow", "All solid colors to shadow...",
                       [](VehicleGraphicClass& g, int f, int l) { g.SetSolidColorToShadow(f, l); }},
        RangeOperation{"ChangePicSize", "Changing size...",
                       [](VehicleGraphicClass& g, int f, int l) { g.ChangePicSize(2, f, l, true, true); }},
        RangeOperation{"Rotate", "Rotating...",
                       [](VehicleGraphicClass& g, int f, int l) {
                           g.Rotate(f, l, true, VehicleGraphicClass::RotateOpFlipH);
                       }}),
    [](const ::testing::TestParamInfo<RangeOperation>& info) { return std::string(info.param.name); });
