// The closed pop-ups of the preferences dialog and the shadow dialogs: each
// shows its chosen row readable, whole or cut short with an ellipsis and the
// whole row as its tool tip, in Qt's default font.
#include "prefs/WindowPreferences.h"
#include "support/AppFixture.h"
#include "transforms/WindowRescaleShadow.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QProxyStyle>
#include <QTabWidget>
#include <memory>
#include <vector>

namespace {

// The application's style, keeping each text it draws with the box it
// draws it into and the width the text takes in the painter's font.
class TextRecordingStyle : public QProxyStyle {
public:
    // One call of drawItemText: the text, its width in the painter's font and the box it went
    // into, so the test can tell whether the text fits.
    struct Drawn {
        QString text;
        int width;
        QRect box;
    };

    // Built on the style the application already uses, taken by name, so the recorded texts are
    // laid out as the user would see them.
    TextRecordingStyle() : QProxyStyle(QApplication::style()->name()) {}

    void drawItemText(QPainter* painter, const QRect& box, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole role) const override
    {
        // The width is measured with the painter's own font metrics before the call is passed on
        // to draw unchanged.
        drawn.push_back({text, painter->fontMetrics().horizontalAdvance(text), box});
        QProxyStyle::drawItemText(painter, box, flags, palette, enabled, text, role);
    }

    // Mutable because drawItemText is const; the test clears it before each grab.
    mutable std::vector<Drawn> drawn;
};

struct PopupCase {
    const char* dialog;
    const char* popup;
};

// Each pop-up is found in its dialog by object name through findChild.
const PopupCase Popups[] = {
    {"WindowPreferences", "PopupMenuGeneralCC2SearchMode"},
    {"WindowPreferences", "PopupMenuGeneralPenSize"},
    {"WindowPreferences", "PopupMenuBrushWidth"},
    {"WindowPreferences", "PopupMenuBorderWidth"},
    {"WindowRescaleShadow", "PopupMenuScale"},
};

class PopupMenuTest : public AppFixture {
protected:
    void TearDown() override
    {
        closeDialogs();
        AppFixture::TearDown();
    }

    // The dialog as the user first meets it.
    QWidget* open(const QString& dialog)
    {
        // The preferences dialog is opened through the application's menu action and fetched as
        // the existing instance; any other name opens the rescale shadow dialog with fixed fields,
        // kept in rescale so closeDialogs can finish it.
        if (dialog == "WindowPreferences") {
            app()._FilePreferences_Action();
            return WindowPreferences::existing();
        }
        rescale = WindowRescaleShadow::instance();
        rescale->InitFields(nullptr, false, QStringLiteral("Tiger"), 0);
        rescale->show();
        return rescale;
    }
    void closeDialogs()
    {
        delete WindowPreferences::existing();
        if (rescale)
            rescale->finish(0);
        // Sending the posted DeferredDelete events runs deletions queued with deleteLater now,
        // before the next case opens a dialog again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A QPointer turns null once the dialog is deleted, so closeDialogs then skips it.
    QPointer<WindowRescaleShadow> rescale;
};

} // namespace

TEST_F(PopupMenuTest, EachClosedPopUpShowsItsRowWholeOrCutShortWithTheWholeRowAsToolTip)
{
    for (const PopupCase& c : Popups) {
        QWidget* dialog = open(QString::fromLatin1(c.dialog));
        ASSERT_TRUE(dialog) << c.dialog;
        auto* popup = dialog->findChild<QComboBox*>(QString::fromLatin1(c.popup));
        ASSERT_TRUE(popup) << c.popup;
        ASSERT_GT(popup->count(), 0) << c.popup;
        // The style must outlive its use by the pop-up; setStyle(nullptr) at the end of the pass
        // puts the application style back before the unique_ptr frees this one.
        const auto style = std::make_unique<TextRecordingStyle>();
        popup->setStyle(style.get());
        for (int row = 0; row < popup->count(); ++row) {
            const QString text = popup->itemText(row);
            const std::string where = std::string(c.popup) + " row " + std::to_string(row);
            popup->setCurrentIndex(row);
            style->drawn.clear();
            // Grabbing renders the closed pop-up off screen, drawing its current row through the
            // recording style; exactly one drawn text is expected, so none or an extra label
            // counts as a failure.
            popup->grab();
            if (style->drawn.size() != 1) {
                ADD_FAILURE() << where << ": " << style->drawn.size() << " texts drawn";
                continue;
            }
            const TextRecordingStyle::Drawn& shown = style->drawn.front();
            EXPECT_LE(shown.width, shown.box.width()) << where << ": '" << shown.text.toStdString() << "'";
            if (shown.text == text) {
                // A tool tip, if any, names no other row.
                EXPECT_TRUE(popup->toolTip().isEmpty() || popup->toolTip() == text) << where;
                continue;
            }
            // A cut row ends in the ellipsis character and shows a start of the row before it, at
            // least one character long, with the whole row as its tool tip.
            EXPECT_TRUE(shown.text.endsWith(QChar(0x2026))) << where << ": '" << shown.text.toStdString() << "'";
            EXPECT_TRUE(text.startsWith(shown.text.chopped(1))) << where;
            EXPECT_GT(shown.text.size(), 1) << where;
            EXPECT_EQ(popup->toolTip().toStdString(), text.toStdString()) << where;
        }
        popup->setStyle(nullptr);
        closeDialogs();
    }
}

TEST_F(PopupMenuTest, TheSearchModePopUpTakesTheRoomItsRowsNeedWithinItsPage)
{
    // The pop-up must lie inside the visible preferences page, overlap no other visible direct
    // child of the client besides the tab panel, and sit at x 240 with a height of 18.
    auto* dialog = static_cast<WindowPreferences*>(open(QStringLiteral("WindowPreferences")));
    QComboBox* popup = dialog->PopupMenuGeneralCC2SearchMode;
    const QWidget* page = dialog->TabPanelPrefs->currentWidget();
    const QRect pageArea(page->mapTo(dialog->client(), QPoint()), page->size());
    const QRect box = popup->geometry();
    EXPECT_TRUE(pageArea.contains(box)) << box.right() << " " << pageArea.right();
    for (QWidget* other : dialog->client()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other != popup && other != dialog->TabPanelPrefs && other->isVisible()) {
            EXPECT_FALSE(other->geometry().intersects(box)) << other->objectName().toStdString();
        }
    }
    EXPECT_EQ(box.left(), 240);
    EXPECT_EQ(box.height(), 18);
    // As wide as its longest row needs, or up to the page's edge.
    bool everyRowWhole = true;
    for (int row = 0; row < popup->count(); ++row) {
        popup->setCurrentIndex(row);
        // An empty tool tip on every row means every row fits whole; otherwise the box must reach
        // to within 4 pixels of the page's right edge.
        everyRowWhole = everyRowWhole && popup->toolTip().isEmpty();
    }
    EXPECT_TRUE(everyRowWhole || box.right() >= pageArea.right() - 4) << box.right() << " " << pageArea.right();
}
