// The preview of the result list's focus line and its fit to the preview panel.
#include "KvMainKr.h"

#include "CodePage.h"
#include "KvPreviewFit.h"
#include "TImage.h"
#include "TListBox.h"
#include "TStatusBar.h"

#include <QCheckBox>
#include <QLabel>

void TFormMain::ListImageClick(QObject*)
{
    const QByteArray path = GetListPath(ListImage->ItemIndex());
    STB->Panels(4)->SetText(CodePage::FileNameText(path));
    LoadPreviewImage(path);
}

void TFormMain::LoadPreviewImage(const QByteArray& path)
{
    try {
        LoadImagePicture(path);
        FitPreviewImage(CheckStretch->isChecked(), CheckHiritsu->isChecked(), *PanelImage);
    } catch (...) {
        // A file that cannot be shown is skipped without a message.
    }
}

void TFormMain::LoadImagePicture(const QByteArray& path)
{
    TPicture picture;
    picture.LoadFromFile(path);
    // Decoded here, so that a file whose header reads but whose data does not decode leaves
    // the shown picture in place too.
    picture.Image();
    Image->SetPicture(picture);
}

void TFormMain::FitPreviewImage(bool stretch, bool keepRatio, QWidget& panel)
{
    const int width = Image->Picture().Width();
    const int height = Image->Picture().Height();
    Image->SetStretch(stretch);
    const TPreviewFit fit = FitPreview(stretch, keepRatio, width, height);
    panel.resize(fit.PanelWidth, fit.PanelHeight);
    Image->setGeometry(fit.ImageBox);
    if (fit.ShowSize) {
        LabelWidth->setText(QString::number(width));
        LabelHeight->setText(QString::number(height));
    }
}

void TFormMain::CheckStretchClick(QObject*)
{
    FitPreviewImage(CheckStretch->isChecked(), CheckHiritsu->isChecked(), *PanelImage);
}

void TFormMain::CheckHiritsuClick(QObject* Sender)
{
    ListImageClick(Sender);
}
