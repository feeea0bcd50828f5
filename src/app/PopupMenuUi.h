#pragma once

#include <QComboBox>
#include <QString>

// A pop-up menu of the program's forms. Its closed box shows the chosen row
// whole; where the box is too narrow for the row, the row is cut short with
// an ellipsis, and the whole row is the box's tool tip for as long as it is
// the chosen one. The open list shows every row whole.
class PopupMenu : public QComboBox {
    Q_OBJECT
public:
    explicit PopupMenu(QWidget* parent = nullptr);

    // What the closed box shows of the chosen row.
    QString shownText() const;
    // Widens the box, never narrowing it, until its longest row shows whole
    // or its right edge reaches rightEdge (in its parent's pixels).
    void widenForRows(int rightEdge);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The width the box has for the text of a row.
    int textRoom() const;
    void updateToolTip();
};
