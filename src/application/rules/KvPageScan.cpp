/*
 * Runs the tag-by-tag link scan over a page, either whole or in bounded steps that each resume
 * where the last stopped; ExtractPageLinks is the unbounded case of ScanPageLinks.
 */
#include "KvPageScan.h"

#include "KvTag.h"

#include <limits>

void ExtractPageLinks(QByteArrayView page, const PageLinkHandlers& handlers)
{
    // Both limits are the largest qsizetype, which no value count or byte total of a page reaches.
    constexpr qsizetype All = std::numeric_limits<qsizetype>::max();
    ScanPageLinks(page, handlers, All, All);
}

bool ScanPageLinks(QByteArrayView& source, const PageLinkHandlers& handlers, qsizetype maxBytes, qsizetype maxValues)
{
    // The bytes passed are measured as how far source has shrunk from this size.
    const qsizetype start = source.size();
    qsizetype values = 0;
    while (!source.isEmpty()) {
        QByteArrayView tag;
        GetNextTag(source, tag);
        QByteArrayView value;
        if (GetAttribute("href", tag, value)) {
            ++values;
            if (handlers.IsWantedImage(value))
                handlers.AddImageUrl(value);
            else
                handlers.AddLink(value);
        }
        if (GetAttribute("src", tag, value) && handlers.IsWantedImage(value)) {
            ++values;
            handlers.AddImageUrl(value);
        }
        // Limits are tested only after a whole tag, so a step can pass them by one tag's bytes and
        // up to two values.
        if (values >= maxValues || start - source.size() >= maxBytes)
            break;
    }
    return source.isEmpty();
}
