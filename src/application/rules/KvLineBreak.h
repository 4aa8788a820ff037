#pragma once
// Line breaks of a received page source made CR LF, as the source box shows them, and the
// cutting of a long source into slices that can be converted one at a time.
#include <QByteArray>
#include <QByteArrayView>

// The text with every line break as CR LF: a CR LF stays one break, a lone CR and a lone LF
// each become CR LF (so LF followed by CR makes two breaks). Every other byte is copied as it
// is; CR and LF are never the second byte of a double-byte CP932 character, so those characters
// pass unchanged.
QByteArray CrLfLineBreaks(QByteArrayView text);

// Where a slice of text that begins at from and takes at least size bytes ends: right after
// the first line break at or beyond from + size, never between a CR and its LF, or at the end
// of the text. Slices cut there and converted one by one (CrLfLineBreaks, then the code page)
// give what the whole text gives.
qsizetype LineSliceEnd(QByteArrayView text, qsizetype from, qsizetype size);
