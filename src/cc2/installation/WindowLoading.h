#pragma once

#include <QRawFont>
#include <QStringList>
#include <QWidget>

// The text of the loading window: centred, bold, wrapped onto a second line
// when it is too long for one.
class LoadingText : public QWidget {
public:
    explicit LoadingText(QWidget* parent);
    const QString& text() const { return text_; }
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QRawFont rawFont_;
};

// The small box that names the file being read while a CC2 installation is
// loaded (App::LoadCC2EntirePackage). Its one line of text is replaced and
// the box repainted at once before every file: the load keeps the program
// busy and gives the event loop no turn, so only such a forced repaint
// reaches the screen. It has no cancel. Every load makes a new one and
// closes it at the end.
class WindowLoading : public QWidget {
    Q_OBJECT
public:
    static constexpr int FormWidth = 326;
    static constexpr int FormHeight = 36;
    static constexpr QRgb BackgroundColor = 0x5C671A;
    static constexpr QRgb BoxColor = 0x4F6423;
    static constexpr QRgb TextColor = 0xFFEF04;

    // The window: the existing one, else a new, hidden one.
    static WindowLoading* instance();
    static WindowLoading* existing();

    LoadingText* StaticText1 = nullptr;

    // The run: the Teams and Vehicles lists, the turret flags and file names,
    // every valid team's textures and shadows, the texture sizes in the CC2
    // hotpoint table and, as App::gCC2ExeSearchMode says, the table from the
    // game application. A Teams or Vehicles list that is not read ends it
    // with "Aborted.".
    void MakeLoadings();

    // The texts this window has shown, in order.
    const QStringList& textsShown() const { return textsShown_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    WindowLoading();
    void Event_Open();
    // Replaces the text and repaints the window at once.
    void showText(const QString& text);

    QStringList textsShown_;
};
