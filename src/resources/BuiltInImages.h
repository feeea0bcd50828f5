#pragma once

#include "platform/Picture.h"

#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <memory>

// The program's built-in pictures (tool and button icons, dialog signs, the
// program icon, colour swatches) and the drawing-tool mouse cursors, each
// known by its resource number. They are drawn by this program itself
// (BuiltInPainting.cpp).
//
// Picture accessors load their picture on first use, mark it transparent
// (white shows the background; not the four colour swatches) and hand the
// same object to every caller for the rest of the run. Cursor accessors make
// a new cursor on every call and keep nothing.

// ---- the resources by number: pictures 168..185 and 188..207, cursors
// 168..172 and 174..176. A null image / no cursor for any other number.
QImage builtInPictureResource(int number);
std::unique_ptr<QCursor> builtInCursorResource(int number);

// ---- picture accessors, in resource order (168 ... 207)
PicturePtr imageEraser();          // 168
PicturePtr imagePencil();          // 169
PicturePtr imageArrowDown();       // 170
PicturePtr imageArrowLeft();       // 171
PicturePtr imageArrowRight();      // 172
PicturePtr imageArrowUp();         // 173
PicturePtr imageRotateLeft();      // 174
PicturePtr imageRotateRight();     // 175
PicturePtr imageGrowSmall();       // 176
PicturePtr imageGrowBig();         // 177
PicturePtr imageLine();            // 178
PicturePtr imageFill();            // 179
PicturePtr imageKeilFilled();      // 180
PicturePtr imageKeilOpen();        // 181
PicturePtr imageRauteFilled();     // 182
PicturePtr imageRauteOpen();       // 183
PicturePtr imageRectFilled();      // 184
PicturePtr imageRectOpen();        // 185
PicturePtr imageExchange();        // 188
PicturePtr imageBrush();           // 189
PicturePtr imageCutOutRect();      // 190
PicturePtr imagePipette();         // 191
PicturePtr imageDragging();        // 192
PicturePtr imageParalelloFilled(); // 193
PicturePtr imageParalelloOpen();   // 194
PicturePtr imageTrapezoFilled();   // 195
PicturePtr imageTrapezoOpen();     // 196
PicturePtr imageScrollLeft();      // 197
PicturePtr imageScrollRight();     // 198
PicturePtr imageFlipHoriz();       // 199
PicturePtr imageFlipVert();        // 200
PicturePtr imageMyIcon128();       // 201
PicturePtr imageCallsign();        // 202
PicturePtr imageClocksign();       // 203
PicturePtr imageShadowColor();     // 204, not made transparent
PicturePtr imageTransparencyColor(); // 205, not made transparent
PicturePtr imageShadow2ndColor();  // 206, not made transparent
PicturePtr imageFillareaColor();   // 207, not made transparent

// The 38 picture numbers in resource order (also the order of release).
constexpr int BuiltInPictureCount = 38;
int builtInPictureNumber(int index);
// The picture of a number through its accessor's slot; nothing for a number
// no accessor loads.
PicturePtr builtInPicture(int number);
// Empties every picture slot, in resource order (end of the run).
void releaseBuiltInPictures();

// ---- cursor accessors: a new cursor each call
std::unique_ptr<QCursor> cursor135(); // 168, paint pixel
std::unique_ptr<QCursor> cursor137(); // 169, brush
std::unique_ptr<QCursor> cursor149(); // 170, erase pixel
std::unique_ptr<QCursor> cursor154(); // 171, line
std::unique_ptr<QCursor> cursor134(); // 172, pipette
std::unique_ptr<QCursor> cursor151(); // 174, flood fill
std::unique_ptr<QCursor> cursor170(); // 175, drag the cut-out
std::unique_ptr<QCursor> cursor171(); // 176, define the cut-out and every shape tool

// The cursor of a drawing tool (App.gEditMode); nothing for a value without
// one (EditModeNone among them): the window then shows the standard arrow.
// No cursor accessor runs for those values.
std::unique_ptr<QCursor> cursorForEditMode(int editMode);

// A picture as a pixmap for a button face or a backdrop: when the picture is
// transparent its white pixels become fully transparent.
QPixmap pixmapOf(const Picture& picture);
