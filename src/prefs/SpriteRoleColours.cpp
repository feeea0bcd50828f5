/*
 * Keeps App's four sprite role colours and moves pixels from one colour to another. property maps
 * a role number to its App member, and valueOf reads or writes it, on which roleUsing and
 * takeGivenColours build. takeGivenColours settles the colours a settings file gives, so that no
 * two roles share one. carry rewrites pixel values after colours change, meetsPlainPixels tells
 * whether a change would land on pixels that already have its new colour, and the two add
 * functions gather the shadow pictures to pass to them.
 */
#include "prefs/SpriteRoleColours.h"

#include "app/App.h"
#include "cc2/installation/TeamClass.h"
#include "model/VehicleTeamClass.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <unordered_set>

namespace SpriteRoleColours {

namespace {
constexpr int LargestValue = 0x7FFF;

int App::*property(int role)
{
    static constexpr std::array<int App::*, RoleCount> properties = {
        &App::gColorTransparency, &App::gColorShadow, &App::gColorFillarea, &App::gColor2ndShadow};
    // A role outside 0..RoleCount-1 throws std::out_of_range rather than indexing past the array.
    if (role < 0 || role >= RoleCount)
        throw std::out_of_range("no such sprite colour role");
    return properties[size_t(role)];
}
} // namespace

int& valueOf(App& app, int role)
{
    return app.*property(role);
}

int valueOf(const App& app, int role)
{
    return app.*property(role);
}

// Gives the lowest-numbered role other than exceptRole that holds the value, or -1 when there is
// none; an exceptRole of -1 checks every role.
int roleUsing(const App& app, int value, int exceptRole)
{
    for (int role = 0; role < RoleCount; ++role)
        if (role != exceptRole && valueOf(app, role) == value)
            return role;
    return -1;
}

void takeGivenColours(App& app, const std::vector<GivenColour>& given)
{
    // A later line for a role replaces the earlier one: shadow A, fill B, shadow C leaves fill B,
    // shadow C.
    std::vector<GivenColour> wanted;  // one a role, in the order of its last line
    for (const GivenColour& g : given) {
        if (g.role < 0 || g.role >= RoleCount)
            continue;
        wanted.erase(std::remove_if(wanted.begin(), wanted.end(),
                                    [&](const GivenColour& w) { return w.role == g.role; }),
                     wanted.end());
        wanted.push_back(g);
    }
    // Each value passed over leaves its role at its colour, which the values
    // taken so far must not hold: so the values are looked at again until
    // none is passed over.
    std::array<bool, RoleCount> passedOver{};
    // Roles that change do not count their old colours as held. Example: with T=1, S=2, F=3, 2S=4
    // and wanted S=3, F=1, the first round takes S=3 and passes over F=1, which T holds. F stays
    // 3, so the second round passes over S=3, and nothing changes. Each round passes over one more
    // role at most, so the loop ends.
    for (bool again = true; again;) {
        again = false;
        std::array<bool, RoleCount> changes{};
        for (const GivenColour& w : wanted)
            changes[size_t(w.role)] = !passedOver[size_t(w.role)];
        std::vector<int> held;
        for (int role = 0; role < RoleCount; ++role)
            if (!changes[size_t(role)])
                held.push_back(valueOf(app, role));
        for (const GivenColour& w : wanted) {
            if (passedOver[size_t(w.role)])
                continue;
            if (std::find(held.begin(), held.end(), w.value) != held.end()) {
                passedOver[size_t(w.role)] = true;
                again = true;
                break;
            }
            held.push_back(w.value);
        }
    }
    // Colours are written only after the loop, so a value passed over never touches App.
    for (const GivenColour& w : wanted)
        if (!passedOver[size_t(w.role)])
            valueOf(app, w.role) = w.value;
}

void carry(const std::vector<PicturePtr>& pictures, const std::vector<Change>& changes)
{
    // A table over every 15-bit value: what it becomes.
    std::vector<uint16_t> becomes(LargestValue + 1);
    bool anyChange = false;
    // The table starts as the identity map; a later change with the same from overrides an earlier
    // one.
    for (int v = 0; v <= LargestValue; ++v)
        becomes[size_t(v)] = uint16_t(v);
    for (const Change& c : changes) {
        if (c.from < 0 || c.from > LargestValue || c.to < 0 || c.to > LargestValue || c.from == c.to)
            continue;
        becomes[size_t(c.from)] = uint16_t(c.to);
        anyChange = true;
    }
    // With no valid change the pictures are not touched at all.
    if (!anyChange)
        return;
    std::unordered_set<const Picture*> done;
    for (const PicturePtr& picture : pictures) {
        // Each picture is rewritten once even when listed several times, so a change from A to B
        // followed by B to C never chains to C.
        if (!picture || picture->isEmpty() || !done.insert(picture.get()).second)
            continue;
        for (int y = 0; y < picture->height(); ++y) {
            uint16_t* row = picture->row(y);
            for (int x = 0; x < picture->width(); ++x) {
                // The lookup ignores the top bit; a changed pixel is written without that bit, and
                // an unchanged pixel keeps it.
                const uint16_t value = row[x] & LargestValue;
                if (becomes[value] != value)
                    row[x] = becomes[value];
            }
        }
    }
}

bool meetsPlainPixels(const std::vector<PicturePtr>& pictures, const std::vector<Change>& changes)
{
    std::vector<bool> taken(LargestValue + 1);
    bool any = false;
    for (const Change& c : changes) {
        if (c.to < 0 || c.to > LargestValue || c.from == c.to)
            continue;
        // A target that another change moves away is not counted: with A to B and B to C, existing
        // B pixels leave, so only C is looked for.
        const bool carriedAway = std::any_of(changes.begin(), changes.end(), [&](const Change& o) { return o.from == c.to; });
        if (!carriedAway)
            taken[size_t(c.to)] = any = true;
    }
    if (!any)
        return false;
    // The undo ring's whole-set steps share the pictures of the set: each
    // picture is looked at once.
    std::unordered_set<const Picture*> seen;
    for (const PicturePtr& picture : pictures) {
        // A picture listed several times is searched once; the first pixel holding a counted
        // colour ends the search.
        if (!picture || picture->isEmpty() || !seen.insert(picture.get()).second)
            continue;
        for (int y = 0; y < picture->height(); ++y) {
            const uint16_t* row = picture->row(y);
            for (int x = 0; x < picture->width(); ++x)
                if (taken[row[x] & LargestValue])
                    return true;
        }
    }
    return false;
}

void addShadowPictures(const VehicleTeamClass* set, std::vector<PicturePtr>& pictures)
{
    if (!set)
        return;
    // Both shadow graphics are added, skipping any that is null; a picture may then appear twice,
    // which carry and meetsPlainPixels skip.
    for (const VehicleGraphicPtr& shadows : {set->ShadowS, set->ShadowB})
        if (shadows)
            pictures.insert(pictures.end(), shadows->Pic.begin(), shadows->Pic.end());
}

void addTeamShadowPictures(const App& app, std::vector<PicturePtr>& pictures)
{
    // Teams that are null are skipped, and addShadowPictures skips teams with no vehicle set.
    for (const auto& team : app.gTeams)
        if (team)
            addShadowPictures(team->Vehicle.get(), pictures);
}

} // namespace SpriteRoleColours
