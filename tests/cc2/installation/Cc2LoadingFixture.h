#pragma once

#include "cc2/hottable/WindowHotTable.h"
#include "cc2/installation/Cc2InstallationFixture.h"
#include "cc2/installation/WindowLoading.h"
#include "cc2/installation/WindowVehicles.h"
#include "editor/window/WindowEditing.h"
#include "support/EditorWindowsCleanup.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTableWidget>

// An installation test with the windows of a load: a fresh hotpoint table
// window holding the default table (hidden, as after start-up) and no team
// list; every window is gone at the end.
class Cc2LoadingTest : public Cc2InstallationTest {
protected:
    void SetUp() override
    {
        Cc2InstallationTest::SetUp();
        closeWindows();
        table = WindowHotTable::instance();
        table->hide();
    }
    void TearDown() override
    {
        closeWindows();
        Cc2InstallationTest::TearDown();
    }

    static void closeWindows()
    {
        closeEditorWindowsUnsaved();
        delete WindowVehicles::existing();
        delete WindowLoading::existing();
        delete WindowHotTable::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The texts of a run on a new loading window.
    QStringList run()
    {
        QPointer<WindowLoading> loading = WindowLoading::instance();
        loading->MakeLoadings();
        const QStringList texts = loading->textsShown();
        loading->close();
        return texts;
    }

    // The texts of the team list, row by row, cells joined by "|".
    static QStringList rows()
    {
        QStringList out;
        const QTableWidget* list = WindowVehicles::existing() ? WindowVehicles::existing()->ListBoxVehTeams : nullptr;
        for (int r = 0; list && r < list->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c)
                cells << (list->item(r, c) ? list->item(r, c)->text() : QString());
            out << cells.join('|');
        }
        return out;
    }

    // Two teams: slot 6, turreted (vehicle type 0), and slot 10, hull-only
    // (vehicle type 1); listed slot 8 is not in the Teams file but keeps its
    // texture numbers 4 to 7. Texture n is (20 + n) x (10 + n) pixels.
    void writeTwoTeams(const Cc2InstallationBuilder& cc2) const
    {
        Cc2InstallationBuilder::Team six;
        six.slot = 6;
        six.shortName = "Sherman";
        six.vehicleIndex = 0;
        Cc2InstallationBuilder::Team ten;
        ten.slot = 10;
        ten.shortName = "Jeep";
        ten.vehicleIndex = 1;
        cc2.writeTeams({Cc2InstallationBuilder::teamLine(six), Cc2InstallationBuilder::teamLine(ten)});
        cc2.writeVehicles({Cc2InstallationBuilder::vehicleLine({0, "M4", true}),
                           Cc2InstallationBuilder::vehicleLine({1, "Willys", false})});
        for (int n : {0, 1, 2, 3, 8, 9})
            cc2.writeTexture(QString("Txtr%1").arg(n, 3, 10, QChar('0')), 20 + n, 10 + n, uint16_t(0x0200 + n));
        cc2.writeShadows("VehB006", 8, 24, true, 1);
        cc2.writeShadows("VehS006", 8, 12, true, 2);
        cc2.writeShadows("VehB010", 8, 24, false, 3);
        cc2.writeShadows("VehS010", 8, 12, false, 4);
    }

    QPointer<WindowHotTable> table;
};
