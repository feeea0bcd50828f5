/*
 * Checks the open, save and folder dialogs of QtUiServices as they appear on screen. It checks
 * that each one carries the request's title and shows the prompt once, wrapped and fully visible
 * above the file list, with no stray empty or wrapped labels. It also checks that a dialog starts
 * in the folder of the file last chosen. The fixture's run starts a zero-interval timer and then
 * calls the blocking chooser. The timer fires inside the dialog's modal loop, where look records
 * what the dialog shows and an action closes it. QtWarningLog collects any Qt warnings, and each
 * test expects none.
 */
#include "platform/QtUiServices.h"
#include "support/QtWarningLog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

namespace {

using Choose = QString (QtUiServices::*)(const FileDialogRequest&);

// Pairs a name used in failure messages with the chooser to call, so each test can loop over every
// kind of dialog.
struct DialogKind {
    const char* name;
    Choose choose;
};

// The last test relies on this order: Kinds[0] is the open dialog and Kinds[1] the save dialog.
const DialogKind Kinds[] = {
    {"open", &QtUiServices::chooseOpenFile},
    {"save", &QtUiServices::chooseSaveFile},
    {"folder", &QtUiServices::chooseFolder},
};

// What a dialog showed while it ran.
struct Seen {
    QString title;
    int promptLabels = 0;       // visible labels holding the whole prompt
    bool wrapped = false;       // the prompt label wraps its text
    bool fitsItsBox = false;    // the wrapped prompt has the height it needs
    bool aboveTheList = false;  // the prompt's bottom lies above the file list's top
    QStringList emptyOrWrappedOthers;  // other visible labels that are empty or wrap
    QString folder;
};

// Reads the live widgets of a dialog that is still open. If neither view is visible, list stays
// null and aboveTheList stays false.
Seen look(QFileDialog& dialog, const QString& prompt)
{
    Seen seen;
    seen.title = dialog.windowTitle();
    seen.folder = dialog.directory().absolutePath();
    // The file list: the list or the detail view, whichever is shown.
    const QAbstractItemView* list = nullptr;
    for (const char* name : {"listView", "treeView"})
        if (const auto* view = dialog.findChild<QAbstractItemView*>(QString::fromLatin1(name));
            view && view->isVisible())
            list = view;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->isVisible())
            continue;
        // An empty prompt never matches, so with no prompt any visible empty label is counted in
        // emptyOrWrappedOthers.
        if (!prompt.isEmpty() && label->text() == prompt) {
            ++seen.promptLabels;
            // If several labels match, promptLabels counts them all but the other fields keep the
            // last one's values.
            seen.wrapped = label->wordWrap();
            // heightForWidth at the label's current width gives the height the wrapped text needs;
            // the label fits when it is at least that tall.
            seen.fitsItsBox = label->heightForWidth(label->width()) <= label->height();
            // Compares the label's bottom edge with the list's top edge in dialog coordinates;
            // touching edges still count as above.
            seen.aboveTheList = list && label->mapTo(&dialog, QPoint(0, label->height())).y()
                                            <= list->mapTo(&dialog, QPoint()).y();
        } else if (label->text().isEmpty() || label->wordWrap()) {
            seen.emptyOrWrappedOthers << label->objectName();
        }
    }
    return seen;
}

class QtUiServicesFileDialogsTest : public ::testing::Test {
protected:
    // Asks for a dialog of the kind; once it runs modally, found as the
    // user's desktop would show it, as the active modal window, what it shows
    // goes to seen and act answers it.
    QString run(const DialogKind& kind, const FileDialogRequest& request, Seen* seen,
                const std::function<void(QFileDialog&)>& act = [](QFileDialog& d) { d.reject(); })
    {
        // The timer keeps firing on every pass of the event loop. found makes sure only the first
        // dialog seen is recorded and answered, even while it is closing.
        bool found = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || found)
                return;
            found = true;
            *seen = look(*dialog, request.prompt);
            act(*dialog);
        });
        // It fires first before the dialog exists, when activeModalWidget is null and the slot
        // returns. It fires again once the chooser's modal loop is running.
        watch.start(0);
        // Blocks until act closes the dialog. The default act rejects it, so the result is then
        // empty.
        const QString chosen = (ui.*kind.choose)(request);
        EXPECT_TRUE(found) << kind.name << ": no file dialog came up";
        return chosen;
    }

    QtUiServices ui;
    QtWarningLog warnings;
};

} // namespace

TEST_F(QtUiServicesFileDialogsTest, ThePromptStandsWholeAboveTheFileListAndTheTitleIsTheRequestsOwn)
{
    FileDialogRequest request;
    request.title = QStringLiteral("Select CC4/CC5/RtB-*.azp-Folder for Input");
    request.prompt = QStringLiteral("select a folder with the graphical content for re-building new 'Vehicles.azp' "
                                    "file; every file of the folder becomes a member of the archive.");
    request.buttonCaption = QStringLiteral("Choose");
    for (const DialogKind& kind : Kinds) {
        Seen seen;
        EXPECT_TRUE(run(kind, request, &seen).isEmpty()) << kind.name;
        EXPECT_EQ(seen.title.toStdString(), request.title.toStdString()) << kind.name;
        EXPECT_EQ(seen.promptLabels, 1) << kind.name;
        EXPECT_TRUE(seen.wrapped) << kind.name;
        EXPECT_TRUE(seen.fitsItsBox) << kind.name;
        EXPECT_TRUE(seen.aboveTheList) << kind.name;
        EXPECT_TRUE(seen.emptyOrWrappedOthers.isEmpty())
            << kind.name << ": " << seen.emptyOrWrappedOthers.join(", ").toStdString();
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join("\n").toStdString();
}

TEST_F(QtUiServicesFileDialogsTest, WithoutAPromptOrWithOneThatRepeatsTheTitleNoLabelIsAdded)
{
    for (const bool repeated : {false, true}) {
        FileDialogRequest request;
        request.title = QStringLiteral("Select the CC2 installation folder");
        request.prompt = repeated ? request.title : QString();
        for (const DialogKind& kind : Kinds) {
            Seen seen;
            run(kind, request, &seen);
            EXPECT_EQ(seen.title.toStdString(), request.title.toStdString()) << kind.name;
            EXPECT_EQ(seen.promptLabels, 0) << kind.name << repeated;
            EXPECT_TRUE(seen.emptyOrWrappedOthers.isEmpty()) << kind.name << repeated;
        }
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join("\n").toStdString();
}

TEST_F(QtUiServicesFileDialogsTest, ADialogOpensWhereTheLastChosenFileLay)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("tanks")));
    const QString file = root.filePath(QStringLiteral("tanks/Tiger.spr"));
    QFile created(file);
    ASSERT_TRUE(created.open(QIODevice::WriteOnly));
    created.close();
    // Sets the folder the next dialog opens in; the first dialog is expected to start at root.
    ui.setDialogFolder(root.path());

    FileDialogRequest request;
    request.title = QStringLiteral("Select a sprite file");
    request.prompt = QStringLiteral("select sprite-file 'Tiger.spr' for loading NORMAL shadows");
    Seen first;
    const QString chosen = run(Kinds[0], request, &first, [&file](QFileDialog& dialog) {
        dialog.selectFile(file);
        // QDialog::accept is virtual, so the call through QDialog& still reaches the file dialog's
        // own accept and returns the selected file.
        static_cast<QDialog&>(dialog).accept();  // as the accept button does
    });
    EXPECT_EQ(first.folder.toStdString(), QDir(root.path()).absolutePath().toStdString());
    EXPECT_EQ(chosen.toStdString(), file.toStdString());
    Seen second;
    // No folder is set here, so starting in "tanks" shows that accepting Tiger.spr moved the
    // remembered folder to that file's folder.
    run(Kinds[1], request, &second);
    EXPECT_EQ(second.folder.toStdString(), QDir(root.filePath(QStringLiteral("tanks"))).absolutePath().toStdString());
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join("\n").toStdString();
}
