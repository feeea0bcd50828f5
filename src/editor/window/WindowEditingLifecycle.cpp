// The editor window's lifecycle: Open, Activate, the unsaved-changes
// question, Close; and the two routines that dress its controls, the labels
// and the rows of the border pop-up.

#include "editor/window/WindowEditing.h"

#include "app/App.h"
#include "app/AppStartupUi.h"
#include "app/WindowPlacementUi.h"
#include "editor/canvas/EditorCanvas.h"

#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>

void WindowEditing::Event_Open()
{
    InitUndoCircle();
    InitBorderWidthMenu();
    wRichtung = 0;
    wNeigung = 0;
    wScale = 1;
    wBorder = 0;
    wBorderColor = 0;
    wVehicle = std::make_shared<VehicleTeamClass>();
    wVehicle->Init();
    wTurret = CheckBoxTurret->isChecked();
    wHull = CheckBoxHull->isChecked();
    wZoomed = VehicleGraphicClass::ScaleTypeNormal;
    wStartX = -1;
    wStartY = -1;
    wCutout = nullptr;
    wCutoutX = 0;
    wCutoutY = 0;
    wCutoutDragX = 0;
    wCutoutDragY = 0;
    for (QToolButton* b : BevelButtonRotate)
        b->setEnabled(false);
    for (QToolButton* b : BevelButtonRoll)
        b->setEnabled(false);
    UpdateStaticTexts(StaticTextsAll);
    UpdateListBoxesHeight();
    RadioButtonBigOrSmall[1]->setEnabled(false);
    wLoadedSingleFile = false;
    wActualCursor = cursor();
    wSavedCursor = cursor();
}

void WindowEditing::Event_Activate()
{
    if (wVehicle)
        showKindOnToolPalette(QStringLiteral("CC") + QString::number(wVehicle->SpriteType));
}

bool WindowEditing::Event_CancelClose(bool /*appQuitting*/)
{
    return !settleUnsavedChanges();
}

bool WindowEditing::settleUnsavedChanges()
{
    if (!wVehicle)
        return true;
    // A value still in a list's cell editor is part of the changes.
    closeCellEditor();
    const bool graphics = wVehicle->changedGraphics;
    const bool shadows = wVehicle->changedShadows || cutoutWaitsToBePlaced();
    if (!graphics && !shadows)
        return true;
    QString subject;
    if (graphics && shadows)
        subject = QStringLiteral("Unsaved shadow and texture graphics");
    else if (graphics)
        subject = QStringLiteral("Unsaved texture graphics");
    else
        subject = QStringLiteral("Unsaved shadow graphics");
    App& app = App::instance();
    showForItsQuestion(this);
    if (app.gmAskUser(subject + QStringLiteral(" present. Do you want to save your changes?"), true, this)) {
        // A save that failed or was cancelled keeps the changes, and the
        // window open.
        return Saving(false);
    }
    return app.gYesNoCancel >= 0;
}

void WindowEditing::Event_Close()
{
    App& app = App::instance();
    releaseTeamLink();
    // Only a window that App::CheckForEditingWindowPosition counted is taken
    // off the count again.
    if (countedInEditWindowCount) {
        countedInEditWindowCount = false;
        app.gEditWindowCount -= 1;
    }
}

void WindowEditing::closeEvent(QCloseEvent* event)
{
    if (closed_) {
        event->accept();
        return;
    }
    if (!quitQuestionsAnswered() && Event_CancelClose(applicationIsQuitting())) {
        event->ignore();
        return;
    }
    closed_ = true;
    Event_Close();
    event->accept();
}

void WindowEditing::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || closed_)
        return;
    if (isActiveWindow()) {
        Event_Activate();
    } else if (Canvas1 && Canvas1->gestureActive()) {
        // Another window took over in the middle of a gesture: it ends
        // without a figure.
        Canvas1->cancelGesture();
        InactivateLineDrawingStartingPoint();
    }
}

void WindowEditing::UpdateStaticTexts(int which)
{
    if (which <= 0)
        StaticTextZoomPercentage->setText(QString::number(wScale * 100) + QStringLiteral("%"));
    if (!wVehicle) {
        StaticTextActualDegree->setText(QString());
        StaticTextActualTxtf->setText(QString());
        return;
    }
    if (which == StaticTextsDegree || which < 0) {
        StaticTextActualDegree->setText(QStringLiteral("#") + QString::number(wRichtung) + QStringLiteral(" of ") +
                                        QString::number(wVehicle->RotationCycles));
    }
    if (which == StaticTextsTxtf || which < 0) {
        StaticTextActualTxtf->setText(QStringLiteral("#") + QString::number(wNeigung) + QStringLiteral(" of ") +
                                      QString::number(wVehicle->RollingCycles));
    }
}

void WindowEditing::InitBorderWidthMenu()
{
    // Refilling the rows changes neither wBorder nor the chosen row.
    const QSignalBlocker blocker(PopupMenuBorder);
    PopupMenuBorder->clear();
    const int maximum = std::min(App::instance().gEditMaxValueBorderWidth, BorderWidthLimit);
    for (int n = 0; n <= maximum; n += 10)
        PopupMenuBorder->addItem(QString::number(n));
    PopupMenuBorder->setCurrentIndex(-1);
}
