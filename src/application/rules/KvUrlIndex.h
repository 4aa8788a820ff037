#pragma once
// The URLs a table holds, kept beside it so that asking whether a URL is there costs no walk
// over the table's lines. The owner adds every URL it adds to the table and empties the index
// with the table; the URLs are the normalised, trimmed ones that the lines carry.
#include <QByteArray>
#include <QSet>

class KvUrlIndex {
public:
    bool Contains(const QByteArray& url) const { return FUrls.contains(url); }
    void Add(const QByteArray& url) { FUrls.insert(url); }
    void Clear() { FUrls.clear(); }
    qsizetype Count() const { return FUrls.size(); }

private:
    QSet<QByteArray> FUrls;
};
