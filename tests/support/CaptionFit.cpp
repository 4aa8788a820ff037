/*
 * Lists the buttons under a widget whose caption cannot be shown whole, each with a reason from
 * CutWhy. CutWhy first checks that the button lies inside its parent. It then measures push
 * buttons against the style's content rectangle, and check boxes or radio buttons against their
 * size hint. Other button types are only checked against the parent, and buttons without text are
 * skipped.
 */
#include "CaptionFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// A push button's caption as drawn: the mnemonic marks go, "&&" stays one "&".
QString Drawn(const QString& caption)
{
    QString text = caption;
    // "&&" is parked on \x01 so that removing the mnemonic marks keeps it: "Save && &Quit" draws
    // as "Save & Quit".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

QString CutWhy(const QAbstractButton& button)
{
    const QWidget* parent = button.parentWidget();
    if (parent && !parent->rect().contains(button.geometry()))
        return QStringLiteral("reaches past its parent");
    if (auto* push = qobject_cast<const QPushButton*>(&button)) {
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = push->text();
        // The option is filled as the button paints itself, auto-default flag included, so the
        // style reserves the same margins when it reports the contents rectangle.
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        const QRect contents = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
        const int needed = push->fontMetrics().horizontalAdvance(Drawn(push->text())) + 2;
        if (contents.width() < needed)
            return QStringLiteral("caption needs %1, has %2").arg(needed).arg(contents.width());
    } else if (qobject_cast<const QCheckBox*>(&button) || qobject_cast<const QRadioButton*>(&button)) {
        if (button.width() < button.sizeHint().width())
            return QStringLiteral("needs %1, is %2").arg(button.sizeHint().width()).arg(button.width());
    }
    return {};
}

} // namespace

QStringList CutCaptions(const QWidget& top)
{
    QStringList cut;
    for (const QAbstractButton* button : top.findChildren<QAbstractButton*>()) {
        if (button->text().isEmpty())
            continue;
        const QString why = CutWhy(*button);
        if (!why.isEmpty())
            cut << button->objectName() + QStringLiteral(" \"") + button->text() + QStringLiteral("\": ") + why;
    }
    return cut;
}
