#pragma once
// URL handling of the page scan, on code-page 932 bytes: which values are wanted images and
// page links, how a link found in a page becomes an absolute URL, and the normal form in which
// the tables keep URLs. Every routine here is linear in the length of its input.
#include <QByteArray>
#include <QByteArrayView>

// The extension of a URL as it is spelled: from its last ".", "\" or ":" to the end when that
// one is a ".", else empty. The second byte of a double-byte character is never one of the
// three, and "/" does not end the search.
QByteArrayView UrlExtension(QByteArrayView url);

// The switched-on image types: true when the URL's extension, folded to lower case, is ".jpg"
// with jpeg on, ".gif" with gif on or ".bmp" with bmp on.
bool IsWantedImage(QByteArrayView url, bool jpeg, bool gif, bool bmp);

// A URL that the view commands fetch for viewing: its last four bytes, folded to lower case,
// are ".jpg" (so ".jpeg" and anything after ".jpg" are not).
bool IsViewableUrl(QByteArrayView url);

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
