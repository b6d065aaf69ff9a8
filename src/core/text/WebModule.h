#pragma once
// The web module (libverbolith-web.so) holds the network code of the web page source: it is
// loaded at the first fetch, so that a start without a web page never loads Qt's network
// library and the many libraries it needs.

#include "text/WebPage.h"

class QUrl;

using WebModuleFetch = void (*)(const QUrl* url, const WebFetchLimits* limits, WebFetchResult* result);

// The module's fetch, or null with the reason in `missing` (see ProgramModuleEntry).
WebModuleFetch LoadWebModule(QString* missing);
