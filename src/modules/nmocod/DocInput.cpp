/*
 * Keeps the address the HTML viewer is about to request and gives it back as text.
 */
#include "DocInput.h"

DocInput::DocInput(const QUrl& url) : FUrl(url) {}

QString DocInput::URL() const
{
    return FUrl.toString();
}
