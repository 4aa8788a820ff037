// The scan of a page that a slot has received: its "href" and "src" values become absolute URLs
// in the image table (wanted images) and the link table (page links). The cutting is done by the
// free routines of KvTag, KvUrl and KvPageScan; here they meet the slot's fields, the settings
// dialog's type switches, the tables, the logs and the status bar.
#include "KvMainKr.h"

#include "CodePage.h"
#include "KvPageScan.h"
#include "KvSettin.h"
#include "KvTag.h"
#include "KvUrl.h"
#include "TStatusBar.h"

#include <QCheckBox>
#include <QScopeGuard>
#include <QStringBuilder>

#include <limits>

void TFormMain::ExtractPageLinks(int s)
{
    constexpr qsizetype All = std::numeric_limits<qsizetype>::max();
    ScanPageSlice(s, All, All);
}

bool TFormMain::ScanPageSlice(int s, qsizetype maxBytes, qsizetype maxValues)
{
    if (FSlotScanAt[s] == 0) {
        if (FSlotBuffer[s].isEmpty()) {
            AddLog(CodePage::FromText(QStringLiteral("HTML ソース無し ")) + QByteArray::number(s));
            STB->Panels(0)->SetText(QStringLiteral("HTML ソース無し"));
            return true;
        }
        if (FSlotHost[s].isEmpty() || FSlotUrl[s].isEmpty()) {
            AddErrorLog("Error grHost or grURL");
            return true;
        }
    }
    // The values handed out view into this copy of the page, which nothing else touches while
    // the part is scanned.
    const QByteArray page = FSlotBuffer[s];
    QByteArrayView rest = QByteArrayView(page).sliced(FSlotScanAt[s]);
    // The page's directory is worked out once for all the links of a part.
    FScanBase = MakePageBase(FSlotHost[s], FSlotUrl[s]);
    FScanSlot = s;
    const auto done = qScopeGuard([this] {
        FScanSlot = -1;
        FScanBase = {};
    });
    const bool whole = ScanPageLinks(rest, {
        .IsWantedImage = [this](QByteArrayView value) { return IsWantedImage(value); },
        .AddImageUrl = [this, s](QByteArrayView value) { AddImageUrl(s, value); },
        .AddLink = [this, s](QByteArrayView value) { AddLink(s, value); },
    }, maxBytes, maxValues);
    // A page scanned to its end is consumed.
    if (whole)
        FreeSlotPage(s);
    else
        FSlotScanAt[s] = page.size() - rest.size();
    return whole;
}

bool TFormMain::IsWantedImage(QByteArrayView url) const
{
    return ::IsWantedImage(url, FormSetting->CheckJPEG->isChecked(), FormSetting->CheckGIF->isChecked(),
                           FormSetting->CheckBMP->isChecked());
}

QByteArray TFormMain::MakeAbsoluteUrl(int s, QByteArrayView link) const
{
    if (s == FScanSlot)
        return ::MakeAbsoluteUrl(FScanBase, link);
    return ::MakeAbsoluteUrl(FSlotHost[s], FSlotUrl[s], link);
}

QByteArray TFormMain::NormalizeUrl(const QByteArray& url) const
{
    return ::NormalizeUrl(url);
}

void TFormMain::AddLink(int s, QByteArrayView link)
{
    if (!IsPageLink(link))
        return;
    const QByteArray absolute = MakeAbsoluteUrl(s, link);
    if (GetUrlHost(absolute).isEmpty())
        AddErrorLog(QByteArray("Error newHost ").append(link));
    if (UpdateLinkTable(FSlotItem[s], TableAdd, absolute, 0)) {
        ++FFoundCount;
        // Built in one piece rather than formatted with arg(): this runs for every link found.
        STB->Panels(1)->SetText(QStringLiteral("リンク : ") % QString::number(FFoundCount) % u'件');
    }
}

void TFormMain::AddImageUrl(int s, QByteArrayView link)
{
    UpdateImageTable(FSlotItem[s], TableAdd, MakeAbsoluteUrl(s, link), 0);
}
