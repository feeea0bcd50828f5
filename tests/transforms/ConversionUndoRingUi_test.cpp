// Undo, pressed until the set is back where it began, brings no undone
// conversion back.

#include "transforms/ActionsFixture.h"

class ConversionUndoRing : public ActionsTest, public ::testing::WithParamInterface<int> {};

TEST_P(ConversionUndoRing, UndoAtTheStartBringsNoUndoneConversionBack)
{
    app().gUndoCircleSize = GetParam();
    window->InitUndoCircle();
    giveKind(VT::SpriteTypeCC2);
    const VG original = shadowS();

    // As many conversions as the ring has elements, CC2 -> CC4 and back.
    const int steps = GetParam() + 1;
    for (int i = 0; i < steps; ++i)
        ASSERT_FALSE(i % 2 == 0 ? window->_ActionsConvertCC2CC4_Action() : window->_ActionsConvertCC4CC2_Action());
    int undone = 0;
    while (window->wVehicle->SpriteType != VT::SpriteTypeCC2 || !sameView(shadowS(), original)) {
        ASSERT_LT(undone, steps) << "the set never came back";
        ASSERT_TRUE(undo());
        ++undone;
    }
    ASSERT_TRUE(sameView(shadowS(), original));

    // Back at the start: a further Undo leaves the set as it began.
    undo();
    EXPECT_TRUE(sameView(shadowS(), original)) << "after " << undone << " undos a further Undo changed the set";
    EXPECT_EQ(window->wVehicle->SpriteType, VT::SpriteTypeCC2);
}

INSTANTIATE_TEST_SUITE_P(RingSizes, ConversionUndoRing, ::testing::Values(1, 2, 10));
