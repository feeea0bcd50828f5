/*
 * Keeps at most one progress window, reached through a guarded pointer: instance builds a hidden
 * one when none exists, InitProgress shows it with a title and a range starting at 0,
 * StageProgress moves the bar and redraws at once, and StopProgress hides it, forgets it and
 * closes it. Closing deletes the window (WA_DeleteOnClose), so the next instance call builds a new
 * one. closeEvent refuses every close except the one StopProgress makes and those while the
 * application quits.
 */
#include "app/WindowProgress.h"

#include "app/AppStartupUi.h"
#include "resources/BuiltInImages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>

namespace {
// Becomes null by itself once the window is deleted, so instance never hands out a deleted window.
QPointer<WindowProgress> theWindow;
}

WindowProgress* WindowProgress::instance()
{
    if (!theWindow)
        theWindow = new WindowProgress();
    return theWindow;
}

bool WindowProgress::exists()
{
    return !theWindow.isNull();
}

WindowProgress::WindowProgress()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Umbrak - Progress"));
    setFixedSize(400, 74);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(80, 32, 300, 12);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);

    CanvasIcon = new QLabel(this);
    CanvasIcon->setObjectName(QStringLiteral("CanvasIcon"));
    CanvasIcon->setGeometry(5, 5, 64, 64);
    CanvasIcon->setFocusPolicy(Qt::NoFocus);
    if (const PicturePtr sign = imageClocksign())
        CanvasIcon->setPixmap(pixmapOf(*sign));
}

void WindowProgress::InitProgress(int maximum, const QString& title)
{
    show();
    raise();
    setWindowTitle(title);
    // The bar keeps its active look whether or not the window is in front.
    QPalette palette = ProgressBar1->palette();
    for (const auto role : {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Highlight,
                            QPalette::HighlightedText, QPalette::Button, QPalette::Text})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    ProgressBar1->setPalette(palette);
    ProgressBar1->setVisible(true);
    // A maximum of 0 gives QProgressBar the range 0 to 0, which it draws as a busy indicator
    // rather than as a fraction.
    ProgressBar1->setRange(0, maximum);
    ProgressBar1->setValue(0);
}

void WindowProgress::StageProgress(int value)
{
    ProgressBar1->setValue(value);
    // repaint draws at once, without waiting for the event loop as update would.
    repaint();
}

void WindowProgress::StopProgress()
{
    hide();
    // The pointer is cleared and stopping_ set before close, so closeEvent accepts this close and
    // a call to instance during or after it builds a fresh window.
    if (theWindow == this)
        theWindow = nullptr;
    stopping_ = true;
    close();
}

void WindowProgress::closeEvent(QCloseEvent* event)
{
    // The user cannot close the window; only StopProgress and quitting do.
    if (stopping_ || applicationIsQuitting())
        event->accept();
    else
        event->ignore();
}
