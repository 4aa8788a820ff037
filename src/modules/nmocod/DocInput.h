#pragma once
// The input-document object of the HTML viewer: the document it is about to request.
#include "IHTML.h"
#include "Nmocod.h"

#include <QUrl>

class NMOCOD_EXPORT DocInput final : public IDocInput {
public:
    explicit DocInput(const QUrl& url);

    QString URL() const override;

private:
    QUrl FUrl;
};
