#pragma once
// The scan of a fetched page: every tag is looked at, whatever its name, for an "href" and then
// a "src" value. An "href" names either a wanted image or a link; a "src" counts only when it
// names a wanted image. The scan never stops on malformed markup and is linear in the page size.
#include <QByteArrayView>

#include <functional>

struct PageLinkHandlers {
    // Whether a value names an image of a switched-on type, asked at each value.
    std::function<bool(QByteArrayView value)> IsWantedImage;
    std::function<void(QByteArrayView value)> AddImageUrl;
    std::function<void(QByteArrayView value)> AddLink;
};

// Scans page tag by tag and hands each value, in page order, to the handlers. The values view
// into page.
void ExtractPageLinks(QByteArrayView page, const PageLinkHandlers& handlers);

// The same scan in parts: from the start of source, tag by tag, until nothing remains or, after
// a tag, at least maxBytes of source have been passed or maxValues values handed out; source
// is then what remains, and a scan of it goes on exactly where this one stopped. True when
// nothing remains.
bool ScanPageLinks(QByteArrayView& source, const PageLinkHandlers& handlers, qsizetype maxBytes, qsizetype maxValues);
