#pragma once
// The picture of an image control. The decoder is chosen by the file's extension alone, never by
// the content: "bmp", "ico", "jpg" and "jpeg", in any letter case. Loading reads the file into
// memory, no more than the size it had when opened (256 MiB at most), and reads the picture's
// header, so the size is known at once; the picture is decoded the first time it is asked for
// (when it is first shown). Copies share the loaded data and the decoded picture, so a copy
// costs nothing and is decoded once.
#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>

class TPicture {
public:
    // Replaces the picture with the file's. Raises
    // - EInvalidGraphic "拡張子 .%s の画像形式は処理できません" for any other extension, the
    //   extension as written (".gif" included; the file is not opened then);
    // - EFOpenError "ﾌｧｲﾙ %s は開けません" for a file that is missing or cannot be read;
    // - EInvalidGraphic "<kind> イメージは有効ではありません" for a file whose header the decoder
    //   refuses (kind: ビットマップ, アイコン, JPEG), for a JPEG of more than 100 scans, whose
    //   decoding would hold the thread for seconds or minutes, and for a file of more than
    //   256 MiB, which is not read at all: the largest real photographs are far below that, and
    //   Qt's image allocation limit refuses the full decode of anything near it.
    // After an error the picture holds what it held before. The name is the file system's own
    // bytes, so a name that is not UTF-8 opens too; the texts show it decoded. Only a regular
    // file is read (a FIFO or device named *.jpg is a file that cannot be opened).
    void LoadFromFile(const QByteArray& fileName);
    // The same for a name the program made itself, in the file system's encoding.
    void LoadFromFile(const QString& fileName);
    void Clear();

    bool Empty() const { return !FGraphic; }
    int Width() const { return FGraphic ? FSize.width() : 0; }
    int Height() const { return FGraphic ? FSize.height() : 0; }

    // The decoded picture; the first call decodes it. Raises EInvalidGraphic when the decoder
    // refuses the data (again on every later call). A null image when the picture is empty.
    const QImage& Image() const;

    // The whole picture scaled to size, its proportions not kept, decoded at that size where
    // the decoder can: a JPEG through libjpeg's scaled decode (1/8 to 8/8) and a smooth scaling
    // of that, so the picture never exists at its full size. A null image for an empty picture
    // or an empty size. Raises EInvalidGraphic when the decoder refuses the data. Nothing is
    // kept: each call decodes anew, from the bytes read at the load (or from the decoded
    // picture when Image() has made it), so the file is never read again.
    QImage ScaledImage(const QSize& size) const;
    // The part of the picture inside rect (cut to the picture) at its own size, decoded alone
    // where the decoder can: a JPEG is decoded only down to the part's last row. A null image
    // when no pixel of the picture is inside. Errors and keeping as ScaledImage.
    QImage RegionImage(const QRect& rect) const;

private:
    struct TGraphic;
    std::shared_ptr<TGraphic> FGraphic;
    QSize FSize;
};
