// A conversion saved, taken back by Undo and saved again leaves the game
// files as they were before the conversion.

#include "editor/files/GameFilesFixture.h"

#include "app/MenuBar1.h"

namespace {

// Names a conversion and points to the WindowEditing action that performs it, called on the test
// window through the member pointer.
struct UndoCase {
    const char* name;
    bool (WindowEditing::*convert)();
};

void PrintTo(const UndoCase& c, std::ostream* os) { *os << c.name; }

} // namespace

class ConversionUndoSave : public GameFilesTest, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(ConversionUndoSave, UndoThenSaveWritesTheFilesBack)
{
    // The bytes after loading are what the save after Undo must write back; messages are cleared
    // so the final check sees only what the conversion, Undo and saves reported.
    loadCC3Vehicle();
    const QByteArray nsd = bytesOf(tempPath("tank.NSD")), zsd = bytesOf(tempPath("tank.ZSD"));
    ASSERT_FALSE(nsd.isEmpty());
    ui->messages.clear();

    (window->*GetParam().convert)();
    // The first save must change tank.NSD, so the later equality shows that Undo restored the
    // data.
    window->Saving(false);
    EXPECT_NE(bytesOf(tempPath("tank.NSD")), nsd);
    ASSERT_TRUE(window->undoPending());
    window->_EditUndo_Action();
    // Undo must set the sprite type back to CC3 before the second save.
    EXPECT_EQ(window->wVehicle->SpriteType, VehicleTeamClass::SpriteTypeCC3);
    window->Saving(false);
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("|").toStdString();
    EXPECT_EQ(bytesOf(tempPath("tank.NSD")), nsd);
    EXPECT_EQ(bytesOf(tempPath("tank.ZSD")), zsd);
}

// Each test name ends with the case's name, CC3toCC4 or CC3toCC2.
INSTANTIATE_TEST_SUITE_P(Conversions, ConversionUndoSave,
                         ::testing::Values(UndoCase{"CC3toCC4", &WindowEditing::_ActionsConvertCC3CC4_Action},
                                           UndoCase{"CC3toCC2", &WindowEditing::_ActionsConvertCC3CC2_Action}),
                         [](const ::testing::TestParamInfo<UndoCase>& i) { return std::string(i.param.name); });
