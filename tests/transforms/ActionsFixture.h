#pragma once

#include "app/MenuBar1.h"
#include "editor/window/WindowEditingFixture.h"

#include <functional>

// An editor window whose vehicle set has shadows of a game kind, for the
// commands of the Actions menu and their dialogs. Dialogs are answered by
// scripted modal runs.
class ActionsTest : public WindowEditingTest {
public:
    static constexpr uint16_t Transparent = 0x7FFF;
    static constexpr uint16_t BackValue = 31;  // gEditBackColor (0, 0, 248)

    // The value that marks the picture first put into slot i of a view.
    static uint16_t tagOf(int slot) { return uint16_t(0x0100 + slot); }

protected:
    using VG = VehicleGraphicClass;
    using VT = VehicleTeamClass;

    void SetUp() override
    {
        WindowEditingTest::SetUp();
        app().gEditBackColor = QColor(0, 0, 248);
        MenuBar1::instance().setFrontWindow(window);
    }
    // Fills a shadow view: hull directions in slots 0.., then turret
    // directions; w x h pictures, transparent around a dark block with the
    // slot's tag at (1, 1); hotpoint (w/2, h/2), second anchor (100w + i,
    // 200w + i), so that the views' anchors differ.
    static void fillView(VG& g, int hull, int turret, int w, int h)
    {
        const int count = hull + turret;
        for (int i = 0; i < count; ++i) {
            auto p = makePicture(w, h);
            p->fill(Transparent);
            p->fillRect(1, 1, w / 2, h / 2, 0x0000);
            p->set(1, 1, tagOf(i));
            g.Pic[size_t(i)] = p;
            g.HotX[size_t(i)] = w / 2;
            g.HotY[size_t(i)] = h / 2;
            g.HotA[size_t(i)] = 100 * w + i;
            g.HotB[size_t(i)] = 200 * w + i;
        }
        for (int d = 0; d < hull; ++d)
            g.AnimSeq[VG::AnimPartHull][size_t(d)] = d;
        for (int d = 0; d < turret; ++d)
            g.AnimSeq[VG::AnimPartTurret][size_t(d)] = hull + d;
        g.PicCount = count;
        g.AnimCount = {hull, turret};
    }

    // The window's set in a game kind's usual layout: CC2 with 32 hull and 32
    // turret directions in both views, CC3 with 64 directions in both views,
    // CC4 with 64 NORMAL directions.
    void giveKind(int spriteType)
    {
        VT& v = *window->wVehicle;
        v.SpriteType = spriteType;
        v.ShortName = QStringLiteral("Tiger");
        v.versionIDspr = 7;
        if (spriteType == VT::SpriteTypeCC2) {
            v.HasTurret = true;
            v.RotationCycles = 32;
            fillView(*v.ShadowS, 32, 32, 12, 10);
            fillView(*v.ShadowB, 32, 32, 24, 20);
        } else {
            v.HasTurret = spriteType == VT::SpriteTypeCC3;
            v.RotationCycles = 64;
            fillView(*v.ShadowS, 64, 0, 12, 10);
            if (spriteType == VT::SpriteTypeCC3)
                fillView(*v.ShadowB, 64, 0, 24, 20);
        }
        window->AdjustHotpointTables();
        window->Canvas1_Paint();
    }

    // Answers the next modal run: the dialog, cast to its class, is handed
    // to act (which presses its buttons).
    template <class Dialog>
    void answer(std::function<void(Dialog&)> act)
    {
        ui->modalHandlers.push_back([act](QObject* object) {
            auto* dialog = qobject_cast<Dialog*>(object);
            EXPECT_NE(dialog, nullptr);
            if (dialog)
                act(*dialog);
            return 0;
        });
    }

    // Runs a menu item as a choice of it would, in the front window.
    bool choose(const char* item) { return MenuBar1::instance().dispatch(QString::fromLatin1(item)); }
    QString caption(const char* item) const { return MenuBar1::instance().item(QString::fromLatin1(item))->text(); }
    bool undo() { return window->undoPending() && (window->_EditUndo_Action(), true); }

    VG& shadowS() { return *window->wVehicle->ShadowS; }
    VG& shadowB() { return *window->wVehicle->ShadowB; }
};

// Everything of a shadow view that a command may change or Undo give back;
// pictures compared by object.
inline ::testing::AssertionResult sameView(const VehicleGraphicClass& a, const VehicleGraphicClass& b)
{
    if (a.PicCount != b.PicCount)
        return ::testing::AssertionFailure() << "PicCount " << a.PicCount << " vs " << b.PicCount;
    if (a.AnimCount != b.AnimCount)
        return ::testing::AssertionFailure() << "AnimCount differs";
    for (int i = 0; i < VehicleGraphicClass::SlotCount; ++i) {
        const size_t s = size_t(i);
        if (a.Pic[s] != b.Pic[s])
            return ::testing::AssertionFailure() << "picture of slot " << i;
        if (a.HotX[s] != b.HotX[s] || a.HotY[s] != b.HotY[s] || a.HotA[s] != b.HotA[s] || a.HotB[s] != b.HotB[s])
            return ::testing::AssertionFailure() << "hotpoints of slot " << i;
        for (int part = 0; part < VehicleGraphicClass::AnimPartCount; ++part)
            if (a.AnimSeq[size_t(part)][s] != b.AnimSeq[size_t(part)][s])
                return ::testing::AssertionFailure() << "AnimSeq " << part << " entry " << i;
    }
    return ::testing::AssertionSuccess();
}
