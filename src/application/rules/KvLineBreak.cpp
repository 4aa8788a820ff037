#include "KvLineBreak.h"

QByteArray CrLfLineBreaks(QByteArrayView text)
{
    QByteArray result;
    // Most sources break their lines with LF alone: one more byte per line.
    result.reserve(text.size() + text.size() / 16 + 2);
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        // The run up to the next break is copied in one piece.
        const char* q = p;
        while (q < end && *q != '\r' && *q != '\n')
            ++q;
        result.append(p, q - p);
        if (q == end)
            break;
        result.append("\r\n", 2);
        p = (*q == '\r' && q + 1 < end && q[1] == '\n') ? q + 2 : q + 1;
    }
    return result;
}

qsizetype LineSliceEnd(QByteArrayView text, qsizetype from, qsizetype size)
{
    const qsizetype end = text.size();
    if (size >= end - from)
        return end;
    for (qsizetype p = from + qMax<qsizetype>(size, 1) - 1; p < end; ++p) {
        const char c = text[p];
        if (c == '\n' || (c == '\r' && (p + 1 == end || text[p + 1] != '\n')))
            return p + 1;
    }
    return end;
}
