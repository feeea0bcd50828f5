/*
 * An information window lists the shadow and texture picture sets of one vehicle set in an
 * eight-column tree. The window is kept in a guarded pointer and deletes itself when closed, so
 * instance() builds a new one on the next call and existing() returns null in between. The
 * constructor sets up the menu bar, the list and the close handler, and instance() then fixes the
 * column alignments. showEntriesFor clears the list, gets the rows from the static entriesFor,
 * which needs no widget, and appends each through AddEntry.
 */
#include "editor/files/WindowInformation.h"

#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/WindowPlacementUi.h"
#include "model/VehicleTeamClass.h"

#include <QHeaderView>
#include <QPointer>
#include <QTreeWidget>

namespace {

// QPointer turns null once the window is deleted on close, which is what lets instance() tell that
// a new window is needed.
QPointer<WindowInformation> theWindow;

const char* const Headings[WindowInformation::ColumnCount] = {
    "Type", "View", "CC-HeaderID", "Animations", "Animationlength", "Pictures", "Filename", "Full Path"};
const int ColumnWidths[WindowInformation::ColumnCount] = {90, 60, 100, 100, 120, 100, 200, 450};

// Pads the magnitude to at least four digits and puts the sign in front, so -7 gives "-0007" and
// 12345 stays "12345". The widening to qint64 keeps qAbs of the lowest int from overflowing.
QString fourDigits(int value)
{
    QString digits = QString::number(qAbs(qint64(value))).rightJustified(4, QLatin1Char('0'));
    return value < 0 ? QStringLiteral("-") + digits : digits;
}

} // namespace

WindowInformation* WindowInformation::instance()
{
    if (!theWindow) {
        theWindow = new WindowInformation();
        // Must run before any row is added, because AddEntry copies these alignments into each row
        // it creates.
        theWindow->ListBoxInfo_Open();
    }
    return theWindow;
}

WindowInformation* WindowInformation::existing()
{
    return theWindow;
}

WindowInformation::WindowInformation()
    : QMainWindow(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    AddMenuHandlers();
}

void WindowInformation::Layout()
{
    MenuBar1::instance().installOn(this);
    setWindowTitle(QStringLiteral("Information"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
}

void WindowInformation::CreateControls()
{
    _CreateControls0();
}

void WindowInformation::_CreateControls0()
{
    ListBoxInfo = new QTreeWidget(this);
    ListBoxInfo->setObjectName(QStringLiteral("ListBoxInfo"));
    ListBoxInfo->setColumnCount(ColumnCount);
    QStringList headings;
    for (const char* h : Headings)
        headings << QString::fromLatin1(h);
    ListBoxInfo->setHeaderLabels(headings);
    for (int c = 0; c < ColumnCount; ++c)
        ListBoxInfo->setColumnWidth(c, ColumnWidths[c]);
    QFont font = ListBoxInfo->font();
    font.setPixelSize(12);  // form text sizes are pixel sizes, as in every window
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    ListBoxInfo->setFont(font);
    ListBoxInfo->setRootIsDecorated(false);
    ListBoxInfo->setItemsExpandable(false);
    ListBoxInfo->setSortingEnabled(false);
    ListBoxInfo->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBoxInfo->setDragDropMode(QAbstractItemView::NoDragDrop);
    ListBoxInfo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBoxInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ListBoxInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ListBoxInfo->header()->setSectionsMovable(false);
    ListBoxInfo->header()->setSectionResizeMode(QHeaderView::Interactive);
    ListBoxInfo->header()->setStretchLastSection(false);
    ListBoxInfo->setFixedSize(ListWidth, ListHeight);
    setCentralWidget(ListBoxInfo);
    // The list fills the window, which the user cannot resize.
    adjustSize();
    setFixedSize(sizeHint());
}

void WindowInformation::ListBoxInfo_Open()
{
    for (int c = 0; c < ColumnCount; ++c)
        columnAlignment_[c] = Qt::AlignLeft | Qt::AlignVCenter;
    // ColumnCount - 3 is 5, so columns 0 to 5 are centred and only Filename and Full Path stay
    // left-aligned.
    for (int c = 0; c <= ColumnCount - 3; ++c) {
        columnAlignment_[c] = Qt::AlignCenter;
        ListBoxInfo->headerItem()->setTextAlignment(c, Qt::AlignCenter);
    }
    ListBoxInfo->clear();
}

void WindowInformation::AddMenuHandlers()
{
    MenuBar1::instance().AddMenuHandler(this, QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
}

bool WindowInformation::_FileClose_Action()
{
    close();
    return false;
}

void WindowInformation::AddEntry(int ccVersion, int isTexture, int view, const QString& headerId, int animations,
                                 int animationLength, int pictures, const QString& fullPath)
{
    auto* row = new QTreeWidgetItem(ListBoxInfo);
    // An isTexture of 1 is labelled as a texture, and any other value as a shadow.
    row->setText(0, QStringLiteral("CC") + QString::number(ccVersion)
                        + (isTexture == 1 ? QStringLiteral(" Texture") : QStringLiteral(" Shadow")));
    // A view other than 1 or 2 leaves the View column blank.
    if (view == 1)
        row->setText(1, QStringLiteral("normal"));
    else if (view == 2)
        row->setText(1, QStringLiteral("zoomed"));
    row->setText(2, headerId);
    // Texture rows leave both animation columns blank.
    if (isTexture == 0) {
        row->setText(3, QString::number(animations));
        row->setText(4, QString::number(animationLength));
    }
    row->setText(5, QString::number(pictures));
    row->setText(6, App::gmGetFileNameFromPath(fullPath));
    row->setText(7, fullPath);
    for (int c = 0; c < ColumnCount; ++c)
        row->setTextAlignment(c, columnAlignment_[c]);
}

std::vector<WindowInformation::Entry> WindowInformation::entriesFor(const VehicleTeamClass* v)
{
    std::vector<Entry> out;
    if (!v)
        return out;
    // CC2 and CC3 sprite types get "SPRI", and every other sprite type gets "IRPS".
    const bool bigEndianSprites = v->SpriteType == VehicleTeamClass::SpriteTypeCC2
        || v->SpriteType == VehicleTeamClass::SpriteTypeCC3;
    const QString shadowHeader = bigEndianSprites ? QStringLiteral("SPRI") : QStringLiteral("IRPS");

    for (const VehicleGraphicPtr& g : {v->ShadowS, v->ShadowB}) {
        if (!g || g->PicCount <= 0)
            continue;
        const int hullFrames = g->AnimCount[VehicleGraphicClass::AnimPartHull];
        // Gives 2 when a turret sequence exists, 1 when only the hull has frames, else 0. For
        // example, turret count 0 and hull count 8 give animations 1 and length 8.
        const int animations = g->AnimCount[VehicleGraphicClass::AnimPartTurret] > 0 ? 2 : hullFrames > 0 ? 1 : 0;
        out.push_back({v->SpriteType, 0, g->ScaleType, shadowHeader, animations, hullFrames, g->PicCount, g->FullPath});
    }
    // Rows come in this order: NORMAL shadow, ZOOMED shadow, then NORMAL hull and turret, then
    // ZOOMED hull and turret. Missing sets and sets without pictures are skipped.
    for (const VehicleGraphicPtr& g : {v->GraphicHullS, v->GraphicTurretS, v->GraphicHullB, v->GraphicTurretB}) {
        if (!g || g->PicCount <= 0)
            continue;
        QString header;
        // A CC3 set with one picture came from a txtf file. Other CC3 sets and CC4 sets show
        // versionIDtex in four digits, so 3 becomes "0003". An unknown texture type leaves the
        // header empty.
        if (v->TextureType == VehicleTeamClass::TextureTypeCC2)
            header = QStringLiteral("txtf");
        else if (v->TextureType == VehicleTeamClass::TextureTypeCC3 && g->PicCount == 1)
            header = QStringLiteral("txtf");
        else if (v->TextureType == VehicleTeamClass::TextureTypeCC3 || v->TextureType == VehicleTeamClass::TextureTypeCC4)
            header = fourDigits(g->versionIDtex);
        out.push_back({v->TextureType, 1, g->ScaleType, header, 0, 0, g->PicCount, g->FullPath});
    }
    return out;
}

void WindowInformation::showEntriesFor(const VehicleTeamClass* vehicle)
{
    // The window is brought forward and made the menu bar's front window before the old rows are
    // dropped, so the list becomes a fresh snapshot of the given set.
    showRestored(this);
    MenuBar1::instance().setFrontWindow(this);
    ListBoxInfo->clear();
    for (const Entry& e : entriesFor(vehicle))
        AddEntry(e);
}
