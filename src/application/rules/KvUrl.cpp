#include "KvUrl.h"

#include "CodePage.h"
#include "KvTag.h"

#include <string>
#include <vector>

namespace {

// Removes ":80" from the end of the URL's host, the text between its first "//" and the next
// "/" (or the end).
void RemoveDefaultPort(QByteArray& url)
{
    const qsizetype authority = FindBytes(url, "//");
    if (authority < 0)
        return;
    const qsizetype hostStart = authority + 2;
    qsizetype hostEnd = url.indexOf('/', hostStart);
    if (hostEnd < 0)
        hostEnd = url.size();
    if (hostEnd - hostStart >= 3 && QByteArrayView(url).sliced(hostEnd - 3, 3) == QByteArrayView(":80"))
        url.remove(hostEnd - 3, 3);
}

// Resolves "/../" as often as the URL holds one: at the first one, the URL becomes the directory
// (GetUrlDirectory) of the text before it, "/" and the text after it. Done in one pass: no
// "/../" can start before the point where the directory ends, so the bytes are appended to the
// result one at a time and a "/../" is resolved as soon as the result ends in one. The
// directory of the text before it is found from the first "//" and the positions of the "/"
// of the result, both kept up to date. The result grows in a std::string, whose appends of one
// byte are inline.
QByteArray ResolveParentSegments(QByteArrayView url)
{
    std::string out;
    out.reserve(size_t(url.size()));
    std::vector<qsizetype> slashes;
    qsizetype authority = -1;
    for (const char c : url) {
        out.push_back(c);
        if (c != '/')
            continue;
        const qsizetype length = qsizetype(out.size());
        slashes.push_back(length - 1);
        if (authority < 0 && length >= 2 && out[length - 2] == '/')
            authority = length - 2;
        if (length < 4 || out[length - 2] != '.' || out[length - 3] != '.' || out[length - 4] != '/')
            continue;
        const qsizetype headLength = length - 4;
        slashes.pop_back();
        slashes.pop_back();
        out.resize(size_t(headLength));
        if (authority >= 0 && authority + 2 <= headLength) {
            // The directory of the head: up to its last "/" when that one follows the "//";
            // a head without a path is its own directory.
            if (!slashes.empty() && slashes.back() >= authority + 2) {
                out.resize(size_t(slashes.back()));
                slashes.pop_back();
            }
        } else {
            // A head without "//" has the directory head followed by "//".
            out.append("//");
            slashes.push_back(qsizetype(out.size()) - 2);
            slashes.push_back(qsizetype(out.size()) - 1);
            authority = headLength > 0 && out[headLength - 1] == '/' ? headLength - 1 : headLength;
        }
        out.push_back('/');
        slashes.push_back(qsizetype(out.size()) - 1);
    }
    return QByteArray(out.data(), qsizetype(out.size()));
}

// Resolves "/./" as often as the URL holds one: the first one becomes "/". None can start
// before that "/", so one pass that drops the "./" after a "/" does the same.
QByteArray ResolveCurrentSegments(QByteArrayView url)
{
    std::string out;
    out.reserve(size_t(url.size()));
    const qsizetype size = url.size();
    qsizetype i = 0;
    while (i < size) {
        if (url[i] == '/' && i + 2 < size && url[i + 1] == '.' && url[i + 2] == '/') {
            i += 2;
            continue;
        }
        out.push_back(url[i]);
        ++i;
    }
    return QByteArray(out.data(), qsizetype(out.size()));
}

constexpr char FoldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Whether text equals lower, a lower-case ASCII text, with the letters of text folded.
bool EqualsNoCase(QByteArrayView text, QByteArrayView lower)
{
    if (text.size() != lower.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (FoldAscii(text[i]) != lower[i])
            return false;
    return true;
}

bool EndsWithNoCase(QByteArrayView text, QByteArrayView lowerSuffix)
{
    return text.size() >= lowerSuffix.size() && EqualsNoCase(text.last(lowerSuffix.size()), lowerSuffix);
}

// NormalizeUrl on a URL of the caller's own, without a copy when nothing changes.
void Normalize(QByteArray& url)
{
    RemoveDefaultPort(url);
    // Both segments begin with "/.", which most URLs lack: those are searched only once.
    if (FindBytes(url, "/.") < 0)
        return;
    if (FindBytes(url, "/../") >= 0)
        url = ResolveParentSegments(url);
    if (FindBytes(url, "/./") >= 0)
        url = ResolveCurrentSegments(url);
}

} // namespace

QByteArrayView UrlExtension(QByteArrayView url)
{
    qsizetype delimiter = -1;
    const qsizetype size = url.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = url[i];
        if (CodePage::IsLeadByte(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '.' || c == '\\' || c == ':')
            delimiter = i;
    }
    if (delimiter < 0 || url[delimiter] != '.')
        return {};
    return url.sliced(delimiter);
}

bool IsWantedImage(QByteArrayView url, bool jpeg, bool gif, bool bmp)
{
    const QByteArrayView extension = UrlExtension(url);
    return (jpeg && EqualsNoCase(extension, ".jpg")) || (gif && EqualsNoCase(extension, ".gif"))
        || (bmp && EqualsNoCase(extension, ".bmp"));
}

bool IsViewableUrl(QByteArrayView url)
{
    return EndsWithNoCase(url, ".jpg");
}

bool IsPageLink(QByteArrayView link)
{
    return link.endsWith('/') || EndsWithNoCase(link, "htm") || EndsWithNoCase(link, "html");
}

PageBase MakePageBase(const QByteArray& host, QByteArrayView pageUrl)
{
    return {host, GetUrlDirectory(pageUrl)};
}

QByteArray MakeAbsoluteUrl(const PageBase& page, QByteArrayView link)
{
    QByteArray url;
    if (link.startsWith("http")) {
        url = link.toByteArray();
    } else if (link.startsWith('/')) {
        url.reserve(7 + page.Host.size() + link.size());
        url.append("http://").append(page.Host).append(link);
    } else if (link.startsWith('~')) {
        url.reserve(8 + page.Host.size() + link.size());
        url.append("http://").append(page.Host).append('/').append(link);
    } else {
        url.reserve(page.Directory.size() + 1 + link.size());
        url.append(page.Directory).append('/').append(link);
    }
    Normalize(url);
    return url;
}

QByteArray MakeAbsoluteUrl(const QByteArray& host, QByteArrayView pageUrl, QByteArrayView link)
{
    return MakeAbsoluteUrl(MakePageBase(host, pageUrl), link);
}

QByteArray NormalizeUrl(QByteArray url)
{
    Normalize(url);
    return url;
}
