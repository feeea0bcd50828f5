/*
 * Provides the shared base for the fixed-size modal shadow dialogs: helpers that place labelled
 * controls at pixel positions with pixel text sizes, a scope choice and the range it selects, and
 * a single exit through finish(). Cancel, the close box and the end of ShowModal's run all lead to
 * finish, which closes the dialog once and schedules its deletion. The header's empty reject()
 * keeps Escape from closing it.
 */
#include "transforms/WindowShadowDialog.h"

#include "app/App.h"
#include "app/PixelTextUi.h"
#include "platform/UiServices.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

// With no parent it is a top-level window, and the flags leave only a title bar and a close box.
WindowShadowDialog::WindowShadowDialog(const QString& title, int width, int height)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    // No menu bar: no command runs beneath a modal dialog.
    setWindowTitle(title);
    setModal(true);
    setFixedSize(width, height);
}

void WindowShadowDialog::ShowModal()
{
    // finish() may delete the dialog while runModal is still running, so the check after it goes
    // through a guarded pointer.
    QPointer<WindowShadowDialog> self(this);
    App::instance().ui().runModal(this);
    if (self && !self->isFinished())
        self->finish(QDialog::Rejected);
}

void WindowShadowDialog::finish(int result)
{
    // Repeated calls, such as a close event after a button has already finished the dialog, must
    // not run done or deleteLater a second time.
    if (finished_)
        return;
    finished_ = true;
    done(result);
    // Deletion is deferred because finish is called from the dialog's own slots and event
    // handlers.
    deleteLater();
}

void WindowShadowDialog::closeEvent(QCloseEvent* event)
{
    // The close box: as "Cancel".
    finish(QDialog::Rejected);
    event->accept();
}

QLabel* WindowShadowDialog::addLabel(const char* name, int left, int top, int width, int height, const QString& text,
                                     int size)
{
    auto* label = placeControl<QLabel>(this, QString::fromLatin1(name), QRect(left, top, width, height), size, text);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLineEdit* WindowShadowDialog::addField(const char* name, int left, int top, int width, int height)
{
    return placeControl<QLineEdit>(this, QString::fromLatin1(name), QRect(left, top, width, height), 12);
}

QPushButton* WindowShadowDialog::addButton(const char* name, int left, int top, const QString& caption, bool isDefault)
{
    auto* button = placeControl<QPushButton>(this, QString::fromLatin1(name), QRect(left, top, 69, 20), 12, caption);
    // Turning autoDefault off for non-default buttons stops Return from pressing Cancel when
    // Cancel has the focus.
    button->setDefault(isDefault);
    button->setAutoDefault(isDefault);
    return button;
}

QRadioButton* WindowShadowDialog::addRadio(const char* name, int left, int top, int width, const QString& caption)
{
    return placeControl<QRadioButton>(this, QString::fromLatin1(name), QRect(left, top, width, 20), 10, caption);
}

QCheckBox* WindowShadowDialog::addCheckBox(const char* name, int left, int top, int width, const QString& caption,
                                           bool checked)
{
    auto* box = placeControl<QCheckBox>(this, QString::fromLatin1(name), QRect(left, top, width, 20), 10, caption);
    box->setChecked(checked);
    return box;
}

void WindowShadowDialog::addScopeChoice(std::array<QRadioButton*, 2>& buttons, int left, int top, int width,
                                        const QString& allCaption)
{
    // The group makes the two buttons exclusive and, being parented to the dialog, is deleted
    // along with it.
    auto* scope = new QButtonGroup(this);
    buttons[0] = addRadio("RadioButtonOnlyOne0", left, top, width, QStringLiteral("only the visible shadow graphic"));
    buttons[1] = addRadio("RadioButtonOnlyOne1", left, top + 20, width, allCaption);
    scope->addButton(buttons[0], 0);
    scope->addButton(buttons[1], 1);
    buttons[1]->setChecked(true);
}

void WindowShadowDialog::addHotpointChoices(std::array<QCheckBox*, 2>& boxes, int left, int top, int width)
{
    boxes[0] = addCheckBox("CheckBoxCorrectHotpoint0", left, top, width, QStringLiteral("correct Hot-X accordingly"), true);
    boxes[1] =
        addCheckBox("CheckBoxCorrectHotpoint1", left, top + 20, width, QStringLiteral("correct Hot-Y accordingly"), true);
}

void WindowShadowDialog::refuse(QLineEdit* field)
{
    // The beep sounds even when there is no field to focus.
    App::instance().ui().beep();
    if (!field)
        return;
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

VehicleGraphicClass::SlotRange WindowShadowDialog::scopeRange(const VehicleGraphicClass& g, bool onlyVisible,
                                                              int picture)
{
    // With PicCount 8, picture 3 and onlyVisible set, this gives {3,3}; picture -1 or 8 gives
    // {0,7}; PicCount 0 gives {0,-1}.
    if (onlyVisible && picture >= 0 && picture < g.PicCount)
        return {picture, picture};
    return {0, g.PicCount - 1};
}
