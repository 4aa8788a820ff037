// The link table (MemoLink), the image table (ImageLink) and the two logs. Every line is CP932
// bytes: the line number, the state word and the URL, read back by byte position. Each table
// keeps an index of its URLs beside it, so that whether a URL is already there costs no walk
// over the lines; the index changes with every add and every emptying of its table, and only
// then, since lines are never removed one at a time and a mark keeps the URL.
#include "KvMainKr.h"

#include "CodePage.h"
#include "Exceptions.h"
#include "KvTableLine.h"
#include "KvTag.h"
#include "TLineMemo.h"
#include "TListBox.h"
#include "TStatusBar.h"

namespace {

// The word of a state code; EListError for a code that has none.
const QByteArray& StatusWord(const std::array<QByteArray, 4>& words, int code)
{
    if (code < 0 || code >= int(words.size()))
        throw EListError::IndexOutOfBounds(code);
    return words[code];
}

bool IsLine(int index, int count)
{
    return index >= 0 && index < count;
}

// The URL as a table stores it: normalised, then trimmed of leading and trailing bytes of value
// 0x20 or less.
QByteArray StoredUrl(const TFormMain& form, const QByteArray& url)
{
    QByteArray stored = form.NormalizeUrl(url);
    const QByteArrayView trimmed = TrimBytes(stored);
    if (trimmed.size() != stored.size())
        stored = trimmed.toByteArray();
    return stored;
}

} // namespace

bool TFormMain::UpdateLinkTable(int index, int operation, const QByteArray& url, int code)
{
    if (url.isEmpty())
        return false;
    if (operation == TableAdd) {
        const QByteArray stored = StoredUrl(*this, url);
        if (LinkTableContains(stored))
            return false;
        MemoLink->Add(FormatLinkLine(MemoLink->Count(), stored, StatusWord(FStatusWords, code)));
        FLinkIndex.Add(stored);
        return true;
    }
    if (operation == TableMark && IsLine(index, MemoLink->Count()))
        MemoLink->SetStrings(index, MarkTableLine(MemoLink->Strings(index), StatusWord(FStatusWords, code)));
    return true;
}

bool TFormMain::UpdateImageTable(int index, int operation, const QByteArray& url, int code)
{
    if (url.isEmpty())
        return false;
    if (operation == TableAdd) {
        const QByteArray stored = StoredUrl(*this, url);
        if (ImageTableContains(stored))
            return false;
        ImageLink->Add(FormatImageLine(ImageLink->Count() + 1, stored, StatusWord(FStatusWords, code)));
        FImageIndex.Add(stored);
        return true;
    }
    if (operation == TableMark && IsLine(index, ImageLink->Count())) {
        // Taking the line out and putting the new one in its place deselects it and leaves
        // every other selection, so that a slot that picks selected lines never takes it again.
        const QByteArray marked = MarkTableLine(ImageLink->Strings(index), StatusWord(FStatusWords, code));
        ImageLink->SetStrings(index, marked);
        AddLog(marked);
    }
    return true;
}

bool TFormMain::LinkTableContains(const QByteArray& url) const
{
    return FLinkIndex.Contains(url);
}

bool TFormMain::ImageTableContains(const QByteArray& url) const
{
    return FImageIndex.Contains(url);
}

QByteArray TFormMain::FormatLinkLine(int number, const QByteArray& url, const QByteArray& word) const
{
    return FormatTableLine(number, word, url);
}

QByteArray TFormMain::FormatImageLine(int number, const QByteArray& url, const QByteArray& word) const
{
    return FormatTableLine(number, word, url);
}

int TFormMain::ParseLinkLine(int index, QByteArray& url)
{
    if (!IsLine(index, MemoLink->Count()))
        return -1;
    ShowReadLine(MemoLink->Strings(index));
    return ReadLinkLine(index, url);
}

int TFormMain::ParseImageLine(int index, QByteArray& url)
{
    if (!IsLine(index, ImageLink->Count()))
        return -1;
    ShowReadLine(ImageLink->Strings(index));
    return ReadImageLine(index, url);
}

int TFormMain::ReadLinkLine(int index, QByteArray& url) const
{
    return IsLine(index, MemoLink->Count()) ? ParseTableLine(MemoLink->Strings(index), FStatusWords, url) : -1;
}

int TFormMain::ReadImageLine(int index, QByteArray& url) const
{
    return IsLine(index, ImageLink->Count()) ? ParseTableLine(ImageLink->Strings(index), FStatusWords, url) : -1;
}

void TFormMain::ShowReadLine(const QByteArray& line)
{
    STA->Panels(5)->SetText(CodePage::ToText(line));
}

void TFormMain::AddLog(const QByteArray& text)
{
    MemoLog->Add(text);
}

void TFormMain::AddErrorLog(const QByteArray& text)
{
    MemoError->Add(text);
}

void TFormMain::ClearTables()
{
    MemoLink->Clear();
    FLinkIndex.Clear();
    ImageLink->Clear();
    FImageIndex.Clear();
}
