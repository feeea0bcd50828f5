/*
 * Checks the values an App holds straight after the fixture builds it: scalar start values and
 * prefixes, the drawing colours, the consistency of the built-in turret flags with the team order
 * string, four separate empty placement records, and how gmAskUser maps answers onto its result
 * and gYesNoCancel.
 */
#include "support/AppFixture.h"

#include "prefs/WindowPrefsClass.h"

#include <QCoreApplication>
#include <set>

using AppStartValues = AppFixture;

TEST_F(AppStartValues, EveryPropertyHasItsStartValue)
{
    App& a = app();
    EXPECT_EQ(a.gTeamsCount, 0);
    EXPECT_EQ(a.gVehiclesCount, 0);
    // -1 here means no edit mode has been chosen yet.
    EXPECT_EQ(a.gEditMode, -1);
    EXPECT_TRUE(a.gWriteChangesToDiscAtOnce);
    EXPECT_EQ(a.gEditPenSize, 1);
    EXPECT_EQ(a.gEditBrushWidth, 3);
    EXPECT_EQ(a.gEditBrushOrientation, 0);
    EXPECT_EQ(a.gYesNoCancel, App::YesNoCancelCancel);
    EXPECT_EQ(a.gCC2InstallationFolder, "Close Combat");
    EXPECT_TRUE(a.gCC2InstallationIsMac);
    EXPECT_EQ(a.gEditMaxValueBrushWidth, 55);
    EXPECT_EQ(a.gEditMaxValuePenSize, 29);
    EXPECT_TRUE(a.gPreferCC2Editing);
    EXPECT_EQ(a.gColorShadow, 0x4EE0);
    EXPECT_EQ(a.gColorTransparency, 0x7FFF);
    EXPECT_EQ(a.gColorFillarea, 0x7D91);
    EXPECT_EQ(a.gColor2ndShadow, 0x7FE1);
    EXPECT_TRUE(a.gPreferencesFileAbsolutePath.isEmpty());
    EXPECT_EQ(a.gPrefixCC2Texture, "Txtr");
    EXPECT_EQ(a.gPrefixCC2TextureInsideEXE, "Txtr");
    EXPECT_EQ(a.gPrefixCC2VehB, "VehB");
    EXPECT_EQ(a.gPrefixCC2VehS, "VehS");
    EXPECT_EQ(a.gInfixCC5Hull, "hull");
    EXPECT_EQ(a.gInfixCC5Turret, "turr");
    EXPECT_EQ(a.gEditWindowCount, 0);
    EXPECT_EQ(a.gEditMaxValueBorderWidth, 500);
    EXPECT_EQ(a.gUndoCircleSize, 10);
    EXPECT_EQ(a.gCC2ExeFilename, "A Bridge Too Far");
    EXPECT_EQ(a.gCC2ExeSearchMode, 0);
    EXPECT_TRUE(a.gExportWithHotpointInFilename);
    EXPECT_EQ(a.gAppVersion, QCoreApplication::applicationVersion());
}

TEST_F(AppStartValues, DrawingColoursComeFromTheShadowAndTransparencyColours)
{
    EXPECT_EQ(app().gEditForeColor, QColor(152, 184, 0));
    EXPECT_EQ(app().gEditBackColor, QColor(248, 248, 248));
}

TEST_F(AppStartValues, TurretFlagsMatchTheRisingTeamOrder)
{
    const QString turrets = app().gTurretCC2YesNo;
    const QString order = app().gOrderCC2VehTeams;
    // The order string holds 55 three-digit team numbers, one for each turret flag.
    ASSERT_EQ(turrets.size(), 55);
    ASSERT_EQ(order.size(), 165);
    EXPECT_EQ(turrets.count(QLatin1Char('1')), 22);
    EXPECT_EQ(turrets.count(QLatin1Char('0')), 33);
    int last = -1;
    for (int i = 0; i < 55; ++i) {
        bool ok = false;
        // Position i reads characters 3i..3i+2, so position 0 reads "006"; each number must be
        // strictly greater than the one before it.
        const int team = order.mid(i * 3, 3).toInt(&ok);
        ASSERT_TRUE(ok);
        EXPECT_GT(team, last) << "at position " << i;
        last = team;
    }
    EXPECT_EQ(order.left(3), "006");
    EXPECT_EQ(order.right(3), "132");
}

TEST_F(AppStartValues, FourSeparateEmptyPlacementRecords)
{
    const std::shared_ptr<WindowPrefsClass> records[] = {app().gStoreCoordsTools, app().gStoreCoordsVehicles,
                                                         app().gStoreCoordsHotTable, app().gStoreCoordsEditing};
    std::set<WindowPrefsClass*> distinct;
    for (const auto& r : records) {
        ASSERT_TRUE(r);
        distinct.insert(r.get());
        EXPECT_EQ(r->Top, 0);
        EXPECT_EQ(r->Left, 0);
        EXPECT_EQ(r->Width, 0);
        EXPECT_EQ(r->Height, 0);
        EXPECT_EQ(r->FontSize, 0);
        EXPECT_FALSE(r->holdsPlacement());
    }
    // A set size of 4 proves that no two records share one object.
    EXPECT_EQ(distinct.size(), 4u);
}

TEST_F(AppStartValues, AskUserKeepsTheThreeWayAnswer)
{
    struct Case {
        int answer;
        bool result;
        int stored;
    } const cases[] = {{1, true, 1}, {0, false, 0}, {-1, false, -1}, {7, false, -1}};
    for (const Case& c : cases) {
        ui->answers.push_back(c.answer);
        EXPECT_EQ(app().gmAskUser(QStringLiteral("Save?"), true), c.result) << c.answer;
        EXPECT_EQ(app().gYesNoCancel, c.stored) << c.answer;
    }
    // Four questions prove that each call asked exactly once, and the true passed to gmAskUser
    // shows up as a question offering Cancel.
    ASSERT_EQ(ui->questions.size(), 4);
    EXPECT_EQ(ui->questions.first(), "Save?");
    EXPECT_TRUE(ui->questionsOfferedCancel.front());
}
