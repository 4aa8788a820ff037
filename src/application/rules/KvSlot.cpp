#include "KvSlot.h"

#include "CodePage.h"
#include "IntConv.h"
#include "KvUrl.h"

#include <algorithm>

bool CutOffPassed(int ticks, const QString& limitText)
{
    const qint64 seconds = qint64(ticks) * SlotStepPeriod / 1000;
    return seconds > TryStrToInt(limitText).value_or(DefaultCutOffSeconds);
}

namespace {

// Past this size a page gets room for the whole bound at once: grown by doubling, it would be
// copied whole at every step, each copy holding the window the longer the larger the page. The
// room costs memory only where it is written.
constexpr qsizetype WholeRoomFrom = qsizetype(1) << 20;

} // namespace

bool GatherPage(QByteArray& page, QByteArrayView data)
{
    const qsizetype kept = std::clamp<qsizetype>(PageBound - page.size(), 0, data.size());
    const qsizetype size = page.size() + kept;
    if (size > page.capacity() && size > WholeRoomFrom)
        page.reserve(PageBound);
    page.append(data.first(kept));
    return kept == data.size();
}

bool UrlLimitReached(int found, const QString& limitText)
{
    return found >= TryStrToInt(limitText).value_or(-1);
}

bool ImageLimitReached(int saved, const QString& limitText)
{
    const std::optional<int> limit = TryStrToInt(limitText);
    return limit && saved >= *limit;
}

QString SlotFileName(const QString& directory, int lineNumber, QByteArrayView url)
{
    return directory + u'/' + QStringLiteral("%1").arg(lineNumber, 4, 10, QLatin1Char('0'))
        + CodePage::ToText(UrlExtension(url).toByteArray());
}

bool IsFetchableUrl(QByteArrayView url)
{
    return url.startsWith("http://");
}
