/*
 * Tests App::gmCreateCorrespondingTurretFilename, which turns a hull texture path into its turret
 * path by replacing the App's hull infix with its turret infix in the file name only; an empty
 * string means no turret name could be made. The infixes are globals on the shared App singleton,
 * so they are saved first and restored at the end.
 */
#include "app/App.h"

#include <gtest/gtest.h>

TEST(TurretFileName, InfixReplacedInTheFileNameOnly)
{
    App& app = App::instance();
    const QString hull = app.gInfixCC5Hull;
    const QString turret = app.gInfixCC5Turret;
    app.gInfixCC5Hull = "hull";
    app.gInfixCC5Turret = "turr";
    struct Case { const char* in; const char* out; };
    // Empty input gives empty. A folder holding the infix but a file name without it gives empty.
    // Matching ignores case, but the turret infix goes in as written. Only the first match
    // changes, so "a_hull_hull" becomes "a_turr_hull". A path ending in a slash has no file name
    // and gives empty.
    const Case cases[] = {
        {"", ""},
        {"/disk/hull/tank.tex", ""},
        {"/disk/hull/tank_hull.tex", "/disk/hull/tank_turr.tex"},
        {"TANK_HULL.TEX", "TANK_turr.TEX"},
        {"/a/a_hull_hull.tex", "/a/a_turr_hull.tex"},
        {"/disk/tank_hull/", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app.gmCreateCorrespondingTurretFilename(c.in), QString(c.out)) << c.in;
    // An infix with a leading underscore works the same way: "tank_h.tex" has "_h" before the
    // extension, which becomes "_t".
    app.gInfixCC5Hull = "_h";
    app.gInfixCC5Turret = "_t";
    EXPECT_EQ(app.gmCreateCorrespondingTurretFilename("/disk/tank_h.tex"), "/disk/tank_t.tex");
    app.gInfixCC5Hull = hull;
    app.gInfixCC5Turret = turret;
}
