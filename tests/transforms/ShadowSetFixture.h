#pragma once

#include "model/VehicleGraphicClass.h"
#include "support/AppFixture.h"

#include <QStringList>
#include <array>
#include <vector>

// A NORMAL shadow set with the App at its start values and scripted
// dialogs, for the tests of the whole-set shadow operations.
class ShadowSetTest : public AppFixture {
protected:
    using VG = VehicleGraphicClass;

    void SetUp() override
    {
        AppFixture::SetUp();
        g.InitNormalView();
    }

    // The value that marks the picture first put into slot i.
    static uint16_t tagOf(int slot) { return uint16_t(0x0100 + slot); }

    // A w x h picture of `fill` with `mark` at (markX, markY).
    static PicturePtr picture(int w, int h, uint16_t fill, int markX = -1, int markY = -1, uint16_t mark = 0)
    {
        auto p = makePicture(w, h);
        p->fill(fill);
        p->setPixel(markX, markY, mark);
        return p;
    }

    // count pictures of 2 x 2 with hotpoint (1, 1), picture i showing
    // tagOf(i) under its hotpoint and black elsewhere; direction d shows
    // slot d.
    void fillDirections(int count)
    {
        for (int i = 0; i < count; ++i) {
            const size_t s = size_t(i);
            g.Pic[s] = picture(2, 2, 0x0000, 1, 1, tagOf(i));
            g.HotX[s] = 1;
            g.HotY[s] = 1;
            g.HotA[s] = 1000 + i;
            g.HotB[s] = 2000 + i;
            g.AnimSeq[VG::AnimPartHull][s] = i;
        }
        g.PicCount = count;
        g.AnimCount = {count, 0};
    }

    // The pixel under the hotpoint of a slot: the tag of the picture a
    // direction shows, wherever the pictures were redrawn.
    int tagUnderHotpoint(int slot) const
    {
        const PicturePtr& p = g.Pic[size_t(slot)];
        return p ? p->pixel(g.HotX[size_t(slot)], g.HotY[size_t(slot)]) : -1;
    }

    // The progress events as text: "init 9 Clearing...", "stage 0", "stop".
    QStringList progressLog() const
    {
        QStringList log;
        for (const auto& e : ui->progress) {
            switch (e.kind) {
            case ScriptedUiServices::ProgressEvent::Init:
                log << QStringLiteral("init %1 %2").arg(e.value).arg(e.title);
                break;
            case ScriptedUiServices::ProgressEvent::Stage: log << QStringLiteral("stage %1").arg(e.value); break;
            case ScriptedUiServices::ProgressEvent::Stop: log << QStringLiteral("stop"); break;
            }
        }
        return log;
    }

    // init with the maximum and title, the stages from..to, stop.
    static QStringList progressOf(const QString& title, int maximum, int from, int to)
    {
        QStringList log{QStringLiteral("init %1 %2").arg(maximum).arg(title)};
        for (int v = from; v <= to; ++v)
            log << QStringLiteral("stage %1").arg(v);
        return log << QStringLiteral("stop");
    }

    // The slots whose picture object differs from the one they held.
    std::vector<int> changedSlots(const std::array<PicturePtr, VG::SlotCount>& before) const
    {
        std::vector<int> changed;
        for (int i = 0; i < VG::SlotCount; ++i)
            if (g.Pic[size_t(i)] != before[size_t(i)])
                changed.push_back(i);
        return changed;
    }

    VG g;
};
