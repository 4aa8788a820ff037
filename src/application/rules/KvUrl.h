#pragma once
// URL handling of the page scan, on code-page 932 bytes: which values are wanted images and
// page links, how a link found in a page becomes an absolute URL, and the normal form in which
// the tables keep URLs. Every routine here is linear in the length of its input.
#include <QByteArray>
#include <QByteArrayView>

// The switched-on image types: true when the URL's extension, folded to lower case, is ".jpg"
// with jpeg on, ".gif" with gif on or ".bmp" with bmp on. The extension runs from the last ".",
// "\" or ":" (when that one is a ".") to the end; the second byte of a double-byte character is
// never one of the three, and "/" does not end the search.
bool IsWantedImage(QByteArrayView url, bool jpeg, bool gif, bool bmp);

// A link worth crawling: its last byte is "/", or it ends in "htm" or "html" in any case.
bool IsPageLink(QByteArrayView link);

// What the links of one page are completed against: the host for links that begin with "/" or
// "~", and the page's directory (GetUrlDirectory of its URL) for the other relative ones. Made
// once per page: the directory costs a pass over the page's URL, which may be long.
struct PageBase {
    QByteArray Host;
    QByteArray Directory;
};
PageBase MakePageBase(const QByteArray& host, QByteArrayView pageUrl);

// The absolute, normalised URL of a link found on the page: a link that begins with "http"
// stays as it is, one that begins with "/" or "~" goes below the host, any other below the
// page's directory.
QByteArray MakeAbsoluteUrl(const PageBase& page, QByteArrayView link);
// The same for one link of the page pageUrl read from host.
QByteArray MakeAbsoluteUrl(const QByteArray& host, QByteArrayView pageUrl, QByteArrayView link);

// The URL with the default port ":80" removed from its host and every "/../" and "/./" of its
// path resolved; a URL that is already so comes back shared, without a copy.
QByteArray NormalizeUrl(QByteArray url);
