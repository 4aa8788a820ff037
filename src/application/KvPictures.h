#pragma once
// The pictures of the main window's two picture lists and the program's icon, drawn in code.
// Each icon holds a 16 x 16 and a 32 x 32 rendering (the program's icon also 48 x 48), so tool
// buttons stay crisp on screens with a device pixel ratio of 2.
#include <QIcon>
#include <QList>

// The 12 pictures of ImageList1: 0 folder, 1 binoculars, 2 landscape picture, 3 stacked
// pictures, 4 funnel, 5 camera, 6 arrow left, 7 arrow right, 8 red stop sign, 9 grey stop
// sign, 10 grid of small pictures, 11 raised hand in a red ring.
QList<QIcon> KvImageList1();

// The 4 pictures of ImageList2: 0 letter W, 1 disk drive, 2 binoculars, 3 lightning flash.
QList<QIcon> KvImageList2();

// The program's icon: a landscape picture under a magnifier in front of a globe.
QIcon KvProgramIcon();
