#include "KvPreviewFit.h"

#include <algorithm>

namespace {

// The product first, then the truncating division; 64 bits so that no picture size overflows.
int Scaled(int value, int by, int over)
{
    return int(qint64(value) * by / over);
}

} // namespace

TPreviewFit FitPreview(bool stretch, bool keepRatio, int width, int height)
{
    TPreviewFit fit{PreviewFitWidth, PreviewFitHeight, true, {}};
    if (stretch && keepRatio) {
        if (width == 0 || height == 0)
            fit.ShowSize = false;
        else if (width > height)
            fit.PanelHeight = Scaled(height, fit.PanelWidth, width);
        else
            fit.PanelWidth = Scaled(width, fit.PanelHeight, height);
    }
    fit.ImageBox = QRect(1, 1, std::max(0, fit.PanelWidth - 2), std::max(0, fit.PanelHeight - 2));
    return fit;
}
