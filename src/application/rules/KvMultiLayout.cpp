/*
 * Checks the multi-image grid against the cell count and lays the cells out from their sizes.
 */
#include "KvMultiLayout.h"

#include <QtGlobal>

bool MultiGridFits(int rows, int cols)
{
    return qint64(rows) * qint64(cols) <= MultiCellCount;
}

TCellPlaces ArrangeMultiCells(int size, int width, int band, int cols)
{
    TCellPlaces places{};
    // x begins at -width so that the first step puts the first cell at left 0.
    int x = -width;
    int y = 0;
    int n = 0;
    for (TCellPlace& place : places) {
        ++n;
        x += width;
        if (n > cols) {
            x = 0;
            y += size + band;
            n = 1;
        }
        place = {x, y, y + size};
    }
    return places;
}
