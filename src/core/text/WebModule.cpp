/*
 * Looks up the page fetch by name; the cast relies on matching signatures.
 */
#include "WebModule.h"

#include "support/ProgramModule.h"

WebModuleFetch LoadWebModule(QString* missing)
{
    return reinterpret_cast<WebModuleFetch>(ProgramModuleEntry(QStringLiteral("libverbolith-web.so"), "verbolith_fetch_web_page", missing));
}
