#pragma once
// Where the multi-image window's 60 cells stand: a cell is a picture with its title below it.
// From the cell height S, the cell width W (S plus the width offset; 0 or negative allowed),
// the title band T and the columns, the cells are placed in order, column by column, a new row
// after every cols cells: cell i of a grid with cols >= 1 stands at left (i mod cols) x W with
// its picture at top (i div cols) x (S + T) and its title at that top + S. With cols of 0 or
// less every cell begins a new row, the first one too. Rows enter only the 60-cell test.
#include <array>

inline constexpr int MultiCellCount = 60;

struct TCellPlace {
    int Left;
    int PictureTop;
    int TitleTop;
};

using TCellPlaces = std::array<TCellPlace, MultiCellCount>;

// Whether rows x cols cells fit in the window: a product of at most 60. The product is taken
// without overflow, so 65536 x 65536 does not pass as 0.
bool MultiGridFits(int rows, int cols);

// The places of the 60 cells for cell height size, cell width width, title band band and cols
// columns.
TCellPlaces ArrangeMultiCells(int size, int width, int band, int cols);
