#pragma once
// The fit of the result list's preview panel to its picture. The panel takes the fit box,
// 273 wide and 288 high; with stretch and keep-ratio both on it takes the picture's proportions
// instead: landscape pictures keep the width 273, portrait and square ones the height 288 (and
// may grow up to 288 wide). The picture's box follows the fitted panel inside its 1-pixel
// margin, so a stretched picture is drawn in its own proportions and an unstretched one shows
// as much as the panel holds.
#include <QRect>

inline constexpr int PreviewFitWidth = 273;
inline constexpr int PreviewFitHeight = 288;

struct TPreviewFit {
    int PanelWidth;
    int PanelHeight;
    // False when the labels keep their texts: a picture of width or height 0 fitted by ratio.
    bool ShowSize;
    // The picture's box in the panel.
    QRect ImageBox;
};

// The fit for a picture of width x height pixels.
TPreviewFit FitPreview(bool stretch, bool keepRatio, int width, int height);
