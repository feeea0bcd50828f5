#pragma once

#include "app/MenuBar1.h"
#include "cc2/hottable/HotTableTestBytes.h"
#include "cc2/hottable/WindowEXEVersion.h"
#include "cc2/hottable/WindowHotTable.h"
#include "editor/window/WindowEditing.h"
#include "support/EditorWindowsCleanup.h"
#include "platform/FileIO.h"
#include "support/AppFixture.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

// A test with a new hotpoint table window in front, on a fresh App state with
// scripted dialogs and a temporary folder; every window is gone at the end.
class HotTableWindowTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        delete WindowHotTable::existing();
        table = WindowHotTable::instance();
        MenuBar1::instance().setFrontWindow(table);
    }
    void TearDown() override
    {
        closeEditorWindowsUnsaved();
        delete WindowHotTable::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppFixture::TearDown();
    }

    // ---- files
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = tempPath(name);
        EXPECT_TRUE(FileIO::writeFileAtomically(path, bytes)) << name.toStdString();
        return QFileInfo(path).absoluteFilePath();
    }
    static QByteArray bytesOf(const QString& path) { return FileIO::readWholeFile(path).value_or(QByteArray()); }
    // A generated game executable or table file of a kind code.
    QString writeKind(const QString& name, int code, const std::vector<Cc2HotTableFile::Hotpoint>& entries)
    {
        using namespace HotTableTestBytes;
        const auto kind = *Cc2HotTableFile::kindOf(code);
        return writeFile(name, code >= Cc2HotTableFile::ABTFversionTableFilePC ? tableFile(kind.encoding, entries)
                                                                                : executable(code, entries));
    }

    // ---- the list
    QStringList rowCells(int row) const
    {
        QStringList cells;
        for (int c = 0; c < Cc2HotpointSource::HotTableColumnCount; ++c)
            cells << table->cell(row, c);
        return cells;
    }
    // Types a text into a cell as the user does: the list's editor opens on
    // the cell, takes the text and is closed with Return.
    void typeIntoCell(int row, int column, const QString& text)
    {
        QTableWidget* list = table->ListBoxHotPoints;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // editors closed before
        QTableWidgetItem* item = list->item(row, column);
        ASSERT_TRUE(item);
        list->setCurrentItem(item);
        list->editItem(item);
        auto* editor = list->viewport()->findChild<QLineEdit*>();
        ASSERT_TRUE(editor) << "no editor opened on the cell";
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();  // the list commits a Return edit from its event queue
    }

    // ---- menu items (the table window in front)
    bool choose(const char* item) { return MenuBar1::instance().dispatch(QString::fromLatin1(item)); }
    bool enabled(const char* item)
    {
        MenuBar1::instance().EnableMenuItems();
        return MenuBar1::instance().item(QString::fromLatin1(item))->isEnabled();
    }

    // ---- the encoding dialog's answer, queued for the next modal run
    void answerEncoding(bool mac)
    {
        ui->modalHandlers.push_back([mac](QObject* dialog) {
            auto* d = qobject_cast<WindowEXEVersion*>(dialog);
            d->RadioButtonEncoding[mac ? 1 : 0]->setChecked(true);
            d->PushButtonSave->click();
            return 1;
        });
    }
    void cancelEncoding()
    {
        ui->modalHandlers.push_back([](QObject* dialog) {
            qobject_cast<WindowEXEVersion*>(dialog)->PushButtonCancel->click();
            return 0;
        });
    }

    QPointer<WindowHotTable> table;
};
