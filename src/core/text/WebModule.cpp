#include "WebModule.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <dlfcn.h>

WebModuleFetch LoadWebModule(QString* missing)
{
    static WebModuleFetch entry = nullptr;
    static QString failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        const QString name = QStringLiteral("libverbolith-web.so");
        const QString dir = QCoreApplication::applicationDirPath();
        QStringList places = {dir + QLatin1Char('/') + name, dir + QStringLiteral("/" VERBOLITH_MODULE_DIR "/") + name};
        // (only a program that lives in the build tree looks into it)
        const QString build = QStringLiteral(VERBOLITH_BUILD_DIR);
        if (dir.startsWith(build + QLatin1Char('/')))
            places.append(QStringLiteral(VERBOLITH_WEB_MODULE));
        for (const QString& place : places) {
            if (!QFileInfo::exists(place))
                continue;
            void* module = dlopen(QFile::encodeName(place).constData(), RTLD_NOW | RTLD_LOCAL);
            if (!module) {
                failure = QString::fromLocal8Bit(dlerror());
                break;
            }
            entry = reinterpret_cast<WebModuleFetch>(dlsym(module, "verbolith_fetch_web_page"));
            if (!entry)
                failure = QString::fromLocal8Bit(dlerror());
            break;
        }
        if (!entry && failure.isEmpty())
            failure = QStringLiteral("the web module %1 was not found beside the program").arg(name);
    }
    if (missing)
        *missing = failure;
    return entry;
}
