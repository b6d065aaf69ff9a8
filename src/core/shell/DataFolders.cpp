#include "DataFolders.h"

#include "state/Folders.h"

#include <QTemporaryFile>

namespace {

// Trying is the only sure test: permissions, read-only mounts and a file in the folder's
// place all show the same way.
bool TakesFiles(const QString& folder)
{
    QTemporaryFile probe(folder + QStringLiteral("/.verbolith-probe-XXXXXX"));
    return probe.open();
}

} // namespace

QString UnwritableDataFolder(const Folders& folders)
{
    for (const QString& folder : {folders.DataRoot, folders.Languages()})
        if (!TakesFiles(folder))
            return folder;
    return QString();
}
