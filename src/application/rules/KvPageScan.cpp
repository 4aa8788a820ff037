#include "KvPageScan.h"

#include "KvTag.h"

void ExtractPageLinks(QByteArrayView page, const PageLinkHandlers& handlers)
{
    QByteArrayView source = page;
    QByteArrayView tag;
    GetNextTag(source, tag);
    while (!tag.isEmpty() || !source.isEmpty()) {
        QByteArrayView value;
        if (GetAttribute("href", tag, value)) {
            if (handlers.IsWantedImage(value))
                handlers.AddImageUrl(value);
            else
                handlers.AddLink(value);
        }
        if (GetAttribute("src", tag, value) && handlers.IsWantedImage(value))
            handlers.AddImageUrl(value);
        GetNextTag(source, tag);
    }
}
