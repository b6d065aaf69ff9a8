/*
 * Loads shared libraries on demand and looks up entries in them. ProgramModuleEntry keeps the
 * result of Load() per file name, so a failed load is remembered with its reason and not tried
 * again, while the symbol is looked up on every call.
 */
#include "ProgramModule.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <dlfcn.h>

namespace {

struct LoadedModule {
    void* handle = nullptr;
    QString failure;
};

LoadedModule Load(const QString& fileName)
{
    LoadedModule m;
    const QString dir = QCoreApplication::applicationDirPath();
    QStringList places = {dir + QLatin1Char('/') + fileName, dir + QStringLiteral("/" VERBOLITH_MODULE_DIR "/") + fileName};
    // (only a program that lives in the build tree looks into it)
    const QString build = QStringLiteral(VERBOLITH_BUILD_DIR);
    // The added slash keeps a sibling folder that merely starts with the same name from matching.
    if (dir.startsWith(build + QLatin1Char('/')))
        places.append(QStringLiteral(VERBOLITH_BUILD_MODULES "/") + fileName);
    for (const QString& place : places) {
        if (!QFileInfo::exists(place))
            continue;
        // The first file that exists decides, even if it fails to load. RTLD_NOW makes unresolved
        // functions fail here, not at a later call.
        m.handle = dlopen(QFile::encodeName(place).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!m.handle)
            m.failure = QString::fromLocal8Bit(dlerror());
        return m;
    }
    m.failure = QStringLiteral("the module %1 was not found beside the program").arg(fileName);
    return m;
}

} // namespace

void* ProgramModuleEntry(const QString& fileName, const char* symbol, QString* failure)
{
    static QHash<QString, LoadedModule> modules;
    auto it = modules.find(fileName);
    if (it == modules.end())
        it = modules.insert(fileName, Load(fileName));
    void* entry = nullptr;
    QString reason = it->failure;
    if (it->handle) {
        entry = dlsym(it->handle, symbol);
        if (!entry)
            reason = QString::fromLocal8Bit(dlerror());
    }
    if (failure)
        *failure = reason;
    return entry;
}
