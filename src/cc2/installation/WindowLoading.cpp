#include "cc2/installation/WindowLoading.h"

#include "app/App.h"
#include "app/PixelTextUi.h"
#include "cc2/hottable/Cc2HotpointTable.h"
#include "cc2/hottable/WindowHotTable.h"
#include "cc2/installation/TeamClass.h"
#include "cc2/installation/WindowVehicles.h"
#include "model/VehicleTeamClass.h"
#include "platform/FileIO.h"
#include "platform/PathResolver.h"

#include <QCloseEvent>
#include <QDir>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <array>
#include <vector>

namespace {

QPointer<WindowLoading> theWindow;

QString fileText(const QString& name)
{
    return QStringLiteral("Loading:  CC2 file '") + name + QStringLiteral("'...");
}

// The width and height of a texture read, for its row of the hotpoint table.
struct TextureSize {
    int row;
    int width;
    int height;
};

// The window's background: its colour and RoundRectangle1, the box the text
// stands in; drawn once, copied at every repaint.
const QImage& background()
{
    static const QImage image = [] {
        QImage out(WindowLoading::FormWidth, WindowLoading::FormHeight, QImage::Format_RGB32);
        out.fill(QColor(WindowLoading::BackgroundColor));
        QPainter g(&out);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(WindowLoading::BoxColor));
        g.drawRoundedRect(QRectF(5, 4, 316, 28), 8, 8);
        return out;
    }();
    return image;
}

// The background within area (window coordinates), drawn at target.
void paintBackground(QPainter& g, const QPoint& target, const QRect& area)
{
    g.fillRect(QRect(target, area.size()), QColor(WindowLoading::BackgroundColor));
    g.drawImage(target, background(), area);
}

} // namespace

LoadingText::LoadingText(QWidget* parent)
    : QWidget(parent)
{
    // It paints its whole area itself: a repaint needs nothing beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LoadingText::setText(const QString& text)
{
    text_ = text;
}

void LoadingText::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    paintBackground(g, QPoint(0, 0), geometry());
    g.setPen(QColor(WindowLoading::TextColor));
    // A text of one line is set glyph by glyph, without the shaping a
    // progress text has no use for; a longer one is wrapped.
    if (!rawFont_.isValid())
        rawFont_ = QRawFont::fromFont(font());
    const QList<quint32> glyphs = rawFont_.glyphIndexesForString(text_);
    const QList<QPointF> advances = rawFont_.advancesForGlyphIndexes(glyphs);
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    qreal x = 0;
    for (const QPointF& a : advances) {
        positions.append(QPointF(x, 0));
        x += a.x();
    }
    if (x <= width() && !glyphs.contains(0u)) {
        QGlyphRun run;
        run.setRawFont(rawFont_);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        g.drawGlyphRun(QPointF((width() - x) / 2, rawFont_.ascent()), run);
    } else {
        g.drawText(rect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text_);
    }
}

WindowLoading* WindowLoading::instance()
{
    if (!theWindow)
        theWindow = new WindowLoading();
    return theWindow;
}

WindowLoading* WindowLoading::existing()
{
    return theWindow;
}

WindowLoading::WindowLoading()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // It takes the focus from no window: the others stay as they are.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Umbrak - loading file"));
    setMinimumSize(64, 32);
    resize(FormWidth, FormHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    StaticText1 = new LoadingText(this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(20, 10, 286, 32);
    setPixelTextSize(StaticText1, 12, true);
    Event_Open();
}

void WindowLoading::Event_Open()
{
}

void WindowLoading::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    paintBackground(g, QPoint(0, 0), rect());
}

void WindowLoading::closeEvent(QCloseEvent* event)
{
    // Closing releases the window: the next load makes a new one.
    if (theWindow == this)
        theWindow = nullptr;
    QWidget::closeEvent(event);
}

void WindowLoading::showText(const QString& text)
{
    textsShown_ << text;
    StaticText1->setText(text);
    StaticText1->repaint();
}

namespace {

// The texture graphics of a team in the order they are read.
std::array<VehicleGraphicPtr, 4> texturesOf(const VehicleTeamClass& v)
{
    return {v.GraphicHullB, v.GraphicTurretB, v.GraphicHullS, v.GraphicTurretS};
}

// What a read of the Teams list changes. A load that ends before its Vehicles
// list is read puts it back: the loaded installation stays as it was, and no
// team list mixes one installation's teams with another's vehicle types and
// graphics.
class TeamsListState {
public:
    explicit TeamsListState(const App& app)
        : count_(app.gTeamsCount), folder_(app.gCC2InstallationFolder), isMac_(app.gCC2InstallationIsMac)
    {
        for (const auto& t : app.gTeams)
            teams_.push_back(t ? Team{t->ShortName, t->ShortDescription, t->LongName, t->Nationality, t->Value,
                                      t->Style, t->ReqType, t->MemberCount,
                                      t->Vehicle ? t->Vehicle->TeamIndex : -1,
                                      t->Vehicle ? t->Vehicle->VehicleIndex : -1}
                               : Team{});
    }
    void restore(App& app) const
    {
        app.gTeamsCount = count_;
        app.gCC2InstallationFolder = folder_;
        app.gCC2InstallationIsMac = isMac_;
        for (size_t i = 0; i < teams_.size(); ++i) {
            TeamClass* t = app.gTeams[i].get();
            if (!t)
                continue;
            const Team& s = teams_[i];
            t->ShortName = s.shortName;
            t->ShortDescription = s.shortDescription;
            t->LongName = s.longName;
            t->Nationality = s.nationality;
            t->Value = s.value;
            t->Style = s.style;
            t->ReqType = s.reqType;
            t->MemberCount = s.memberCount;
            if (t->Vehicle) {
                t->Vehicle->TeamIndex = s.teamIndex;
                t->Vehicle->VehicleIndex = s.vehicleIndex;
            }
        }
    }

private:
    struct Team {
        QString shortName, shortDescription, longName, nationality;
        int value = 0, style = 0, reqType = 0, memberCount = 0, teamIndex = -1, vehicleIndex = -1;
    };
    std::vector<Team> teams_;
    int count_;
    QString folder_;
    bool isMac_;
};

} // namespace

void WindowLoading::MakeLoadings()
{
    App& app = App::instance();
    // The installation's folders are listed once for the whole run, and its
    // files are read one after the other into one buffer.
    PathResolver::ListingScope listings;
    FileIO::ReadBufferScope readBuffer;

    showText(QStringLiteral("Loading:  CC2 files 'Teams'..."));
    const TeamsListState before(app);
    if (!app.LoadCC2FileTeams()) {
        showText(QStringLiteral("Aborted."));
        return;
    }
    showText(QStringLiteral("Loading:  CC2 file 'Vehicles'..."));
    if (!app.LoadCC2FileVehicles()) {
        before.restore(app);
        showText(QStringLiteral("Aborted."));
        return;
    }
    app.InitCC2TurretOrNot();
    app.InitCC2TxtfAndShadowPaths();

    std::vector<TextureSize> sizes;
    for (int slot = 0; slot < app.gTeamsCount && slot < App::TeamSlots; ++slot) {
        if (!app.isValidCC2TeamSlot(slot))
            continue;
        VehicleTeamClass& v = *app.gTeams[size_t(slot)]->Vehicle;
        for (const VehicleGraphicPtr& g : texturesOf(v)) {
            if (!g || g->Name.isEmpty())
                continue;
            showText(fileText(g->Name));
            // The reader may name the file it read; the texture keeps its path.
            QString path = g->FullPath;
            g->Pic[0] = app.LoadCC2Txtf(path);
            if (g == v.GraphicHullB)
                v.TextureType = VehicleTeamClass::TextureTypeCC2;
            if (const PicturePtr& picture = g->Pic[0]) {
                const int row = cc2HotpointRowOfName(g->Name);
                if (row >= 0 && row < Cc2HotpointSource::HotTableVehicleRows)
                    sizes.push_back({row, picture->width(), picture->height()});
                g->PicCount = 1;
                v.RollingCycles = 1;
            }
        }
        for (const auto& [g, zoomed] : {std::pair{v.ShadowS, false}, std::pair{v.ShadowB, true}}) {
            if (!g || g->Name.isEmpty())
                continue;
            showText(fileText(g->Name));
            v.LoadShadowSprites(zoomed, true);
        }
    }

    // The hotpoint table of the game application.
    const QString name = app.gCC2ExeFilename;
    const auto present = [&app, &name] {
        const QString path = app.gmGetCC2FolderFilename(name);
        return QDir::isAbsolutePath(path) && App::gmDoesFileExists(path);
    };
    const auto load = [this, &app, &name](const QString& path) {
        showText(QStringLiteral("Loading:  CC2 application '") + name + QStringLiteral("'..."));
        WindowHotTable::instance()->LoadABTF(path);
    };
    const QString found = QStringLiteral("'") + name
        + QStringLiteral("' application file found. Do you want to load the internal hotpoint table from this file?");
    const int mode = app.gCC2ExeSearchMode;
    if (mode == App::CC2ExeSearchAskOrSearch) {
        if (present()) {
            if (app.gmAskUser(found, false))
                load(app.gmGetCC2FolderFilename(name));
        } else if (app.gmAskUser(QStringLiteral("Do you want to search for a '") + name
                                     + QStringLiteral("' application file to load the internal hotpoint table "
                                                      "from this file?"),
                                 false)) {
            load(QString());
        }
    } else if (mode >= App::CC2ExeSearchLoadIfPresent) {
        if (present())
            load(app.gmGetCC2FolderFilename(name));
    } else if (mode != App::CC2ExeSearchNever && present() && app.gmAskUser(found, false)) {
        // CC2ExeSearchAskIfPresent, and a negative mode alike.
        load(app.gmGetCC2FolderFilename(name));
    }

    // A table loaded from the application holds no texture sizes: the sizes
    // of the textures read go in afterwards, so they are there in any case.
    if (Cc2HotpointSource* table = cc2HotpointSource()) {
        for (const TextureSize& s : sizes) {
            table->setCell(s.row, Cc2HotpointSource::HotTableColumnWidth, QString::number(s.width));
            table->setCell(s.row, Cc2HotpointSource::HotTableColumnHeight, QString::number(s.height));
        }
    }
    showText(QStringLiteral("Done."));
}

void App::LoadCC2EntirePackage()
{
    QPointer<WindowLoading> loading = WindowLoading::instance();
    loading->show();
    loading->MakeLoadings();
    if (loading)
        loading->close();
    // Also after an aborted run: the list shows what the records now hold.
    WindowVehicles::instance()->FillListBoxFromGlobals();
}
