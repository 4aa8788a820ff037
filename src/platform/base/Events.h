#pragma once
// Event properties: a handler the owner assigns, called with the object that raised it.
#include <functional>

class QObject;
using TNotifyEvent = std::function<void(QObject* Sender)>;
