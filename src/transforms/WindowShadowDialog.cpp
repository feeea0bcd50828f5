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
    QPointer<WindowShadowDialog> self(this);
    App::instance().ui().runModal(this);
    if (self && !self->isFinished())
        self->finish(QDialog::Rejected);
}

void WindowShadowDialog::finish(int result)
{
    if (finished_)
        return;
    finished_ = true;
    done(result);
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
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(left, top, width, height);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setPixelTextSize(label, size);
    return label;
}

QLineEdit* WindowShadowDialog::addField(const char* name, int left, int top, int width, int height)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(left, top, width, height);
    setPixelTextSize(field, 12);
    return field;
}

QPushButton* WindowShadowDialog::addButton(const char* name, int left, int top, const QString& caption, bool isDefault)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, top, 69, 20);
    button->setDefault(isDefault);
    button->setAutoDefault(isDefault);
    setPixelTextSize(button, 12);
    return button;
}

QRadioButton* WindowShadowDialog::addRadio(const char* name, int left, int top, int width, const QString& caption)
{
    auto* radio = new QRadioButton(caption, this);
    radio->setObjectName(QString::fromLatin1(name));
    radio->setGeometry(left, top, width, 20);
    setPixelTextSize(radio, 10);
    return radio;
}

QCheckBox* WindowShadowDialog::addCheckBox(const char* name, int left, int top, int width, const QString& caption,
                                           bool checked)
{
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(left, top, width, 20);
    box->setChecked(checked);
    setPixelTextSize(box, 10);
    return box;
}

void WindowShadowDialog::addScopeChoice(std::array<QRadioButton*, 2>& buttons, int left, int top, int width,
                                        const QString& allCaption)
{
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

VehicleGraphicClass::SlotRange WindowShadowDialog::scopeRange(const VehicleGraphicClass& g, bool onlyVisible,
                                                              int picture)
{
    if (onlyVisible && picture >= 0 && picture < g.PicCount)
        return {picture, picture};
    return {0, g.PicCount - 1};
}
